#include "frame/ui/Action.h"

#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/ErrorHandler.h"
#include "frame/Rights.h"

namespace Action {

namespace {

using Effect = ErrorHandler::Effect;

// Runs once; true when the action ended because the connection was lost and may be repeated.
bool attempt(const std::function<void()> &fn, Effect effect, bool mayRepeat)
{
    try {
        fn();
    } catch (const AbortAction &) {
        // The user has been told why; nothing more to say.
    } catch (const DbError &e) {
        if (mayRepeat && effect == Effect::Reads && e.connectionLost() && ErrorHandler::instance().reconnectQuietly())
            return true;
        ErrorHandler::instance().handle(e, effect);
    } catch (const std::exception &e) {
        ErrorHandler::instance().handle(e, effect);
    } catch (...) {
        ErrorHandler::instance().handleMessage(QStringLiteral("Beklenmeyen hata"));
    }
    return false;
}

void runAs(const std::function<void()> &fn, Effect effect)
{
    if (attempt(fn, effect, true))
        attempt(fn, effect, false);
}

} // namespace

bool onlyReads(const Needs &needs)
{
    return needs.kind == Rights::View || needs.kind == Rights::Report;
}

void run(const std::function<void()> &fn)
{
    runAs(fn, Effect::Reads);
}

void run(const Needs &needs, const std::function<void()> &fn)
{
    if (!Rights::check(needs.screen, needs.kind))
        return;
    runAs(fn, onlyReads(needs) ? Effect::Reads : Effect::Writes);
}

} // namespace Action
