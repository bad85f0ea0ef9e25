#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

// Acts on a modal window as soon as it is shown: a test arms it before the action that opens the
// window (exec() blocks until the window closes, so the test cannot act afterwards). The check runs
// from the event loop every 20 ms, so nothing blocks while the window's own loop runs.
template <typename Window>
void whenShown(std::function<void(Window *)> act, int timeoutMs = 10000)
{
    auto *timer = new QTimer;
    auto elapsed = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, act, elapsed, timeoutMs] {
        *elapsed += 20;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *target = qobject_cast<Window *>(w); target && target->isVisible()) {
                timer->stop();
                timer->deleteLater();
                act(target);
                return;
            }
        }
        if (*elapsed > timeoutMs) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(20);
}
