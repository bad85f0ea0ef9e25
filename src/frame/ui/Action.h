#pragma once

#include <QObject>

#include <functional>
#include <utility>

// Every button and menu action of the program runs through here, so that no exception ever crosses
// Qt's event loop: a required-field stop ends the action silently, every other error goes to the
// application-wide handler (log and error box).
//
// An action that writes, deletes or prints names the right it needs (screen and kind, as the
// rights table has them); the right is checked before anything runs and a refusal tells the user
// what is missing. Actions without a right only show what the window already may show (reloads,
// panels, navigation).
//
// A lost connection to the server is treated by what the action does: a reading action (no right,
// or the view or report right) re-opens the connection and runs once more without a word; a
// writing action (write or delete right) never runs twice and tells the user that nothing was
// saved, with the window and its inputs left as they are.
namespace Action {

// The right an action needs: a screen number and a right kind (Rights::Kind).
struct Needs
{
    int screen = 0;
    int kind = 0;
};

void run(const std::function<void()> &fn);
void run(const Needs &needs, const std::function<void()> &fn);

// Whether an action that needs this right only reads (it may then be repeated after a reconnect).
bool onlyReads(const Needs &needs);

// connect(button, &QPushButton::clicked, window, [=] { ... }) with the action wrapped.
template <typename Sender, typename Signal, typename Fn>
QMetaObject::Connection connect(Sender *sender, Signal signal, QObject *context, Fn &&fn)
{
    return QObject::connect(sender, signal, context, [f = std::forward<Fn>(fn)]() { run(f); });
}

// connect(button, &QPushButton::clicked, window, {Screen, Rights::Write}, [=] { ... }): the right is
// checked on every click before the action runs.
template <typename Sender, typename Signal, typename Fn>
QMetaObject::Connection connect(Sender *sender, Signal signal, QObject *context, Needs needs, Fn &&fn)
{
    return QObject::connect(sender, signal, context, [needs, f = std::forward<Fn>(fn)]() { run(needs, f); });
}

} // namespace Action
