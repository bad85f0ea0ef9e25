#pragma once

#include <QObject>

#include <functional>
#include <utility>

// Every button and menu action of the program runs through here, so that no exception ever crosses
// Qt's event loop: a required-field stop ends the action silently, every other error goes to the
// application-wide handler (log and error box, or a silent reconnect).
namespace Action {

void run(const std::function<void()> &fn);

// connect(button, &QPushButton::clicked, window, [=] { ... }) with the action wrapped.
template <typename Sender, typename Signal, typename Fn>
QMetaObject::Connection connect(Sender *sender, Signal signal, QObject *context, Fn &&fn)
{
    return QObject::connect(sender, signal, context, [f = std::forward<Fn>(fn)]() { run(f); });
}

} // namespace Action
