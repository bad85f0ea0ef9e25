/*
 * Runs the blocking Mail::send() on a worker thread while the calling window keeps handling
 * events. Both sides meet in a shared State: the worker writes the byte counts, the window sets
 * the cancel flag, and a timer turns the counts into a progress bar. A nested event loop holds the
 * caller until the thread ends.
 */
#include "messaging/ui/MailSending.h"

#include <QEventLoop>
#include <QPointer>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>

namespace MailSending {

Mail::SendResult sendWithProgress(QWidget *parent, const Mail::Server &server, const Mail::Message &message)
{
    // Shared with the thread, which may outlive a window closed meanwhile.
    struct State
    {
        std::atomic<bool> cancel{false};
        std::atomic<qint64> sent{0};
        std::atomic<qint64> total{0};
        // Not atomic: the worker writes it before ending and the caller reads it after
        // thread->wait().
        Mail::SendResult result;
    };
    auto state = std::make_shared<State>();

    QProgressDialog box(QStringLiteral("E-posta gönderiliyor..."), QStringLiteral("Vazgeç"), 0, 0, parent);
    box.setObjectName(QStringLiteral("dlgEPostaGonderiliyor"));
    box.setWindowTitle(QStringLiteral("E-Posta Gönderme"));
    box.setWindowModality(Qt::WindowModal);
    box.setMinimumDuration(300);
    box.setAutoClose(false);
    box.setAutoReset(false);

    QThread *thread = QThread::create([state, server, message] {
        state->result = Mail::send(server, message, [state](qint64 sent, qint64 total) {
            state->sent = sent;
            state->total = total;
            return !state->cancel.load();
        });
    });
    QEventLoop loop;
    QObject::connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
    QObject::connect(&box, &QProgressDialog::canceled, &box, [state, &box] {
        state->cancel = true;
        box.setLabelText(QStringLiteral("Gönderim durduruluyor..."));
    });
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &box, [state, &box] {
        const qint64 total = state->total;
        // Until the first progress callback the range stays 0..0, a busy bar; then 250000 of
        // 1000000 bytes gives 250.
        if (total > 0) {
            box.setMaximum(1000);
            box.setValue(int(state->sent * 1000 / total));
        }
    });
    tick.start(100);
    thread->start();
    // finished() reaches the loop queued, so a thread ending between this test and exec() still
    // quits it.
    if (!thread->isFinished())
        loop.exec();
    thread->wait();
    delete thread;
    return state->result;
}

} // namespace MailSending
