#pragma once

// What the operating system says about the network.
namespace Network {

// Whether an internet connection appears to exist (a network interface that is up and has an
// address other than loopback). False only when none is reported.
bool internetAvailable();

// Tests decide the answer (-1: ask the system again).
void setOverride(int available);

} // namespace Network
