/*
 * Judges whether the machine is online from its network interfaces alone, without contacting
 * anything, unless an override has been set.
 */
#include "frame/platform/Network.h"

#include <QNetworkInterface>

namespace Network {

namespace {
int g_override = -1;
}

void setOverride(int available) { g_override = available; }

bool internetAvailable()
{
    // 0 forces "no" and 1 forces "yes"; a negative value asks the system.
    if (g_override >= 0)
        return g_override == 1;
    for (const QNetworkInterface &iface : QNetworkInterface::allInterfaces()) {
        const auto flags = iface.flags();
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning) || (flags & QNetworkInterface::IsLoopBack))
            continue;
        // An interface that has only a link-local address does not count.
        for (const QNetworkAddressEntry &entry : iface.addressEntries())
            if (!entry.ip().isLoopback() && !entry.ip().isLinkLocal())
                return true;
    }
    return false;
}

} // namespace Network
