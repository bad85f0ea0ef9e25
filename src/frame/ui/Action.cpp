#include "frame/ui/Action.h"

#include "frame/Dialogs.h"
#include "frame/ErrorHandler.h"

namespace Action {

void run(const std::function<void()> &fn)
{
    try {
        fn();
    } catch (const AbortAction &) {
        // The user has been told why; nothing more to say.
    } catch (const std::exception &e) {
        ErrorHandler::instance().handle(e);
    } catch (...) {
        ErrorHandler::instance().handleMessage(QStringLiteral("Beklenmeyen hata"), false);
    }
}

} // namespace Action
