/*
 * Hands status texts to one process-wide receiver, and drops them while none is installed.
 */
#include "frame/ui/StatusMessage.h"

namespace StatusMessage {

namespace {
Sink &sink()
{
    static Sink s;
    return s;
}
} // namespace

void setSink(Sink s)
{
    sink() = std::move(s);
}

void show(const QString &text)
{
    if (sink())
        sink()(text);
}

} // namespace StatusMessage
