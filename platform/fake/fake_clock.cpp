#include "platform/clock.h"

#include "platform/fake/fake_platform.h"

int GetMillisecondCount(int) {
    long long t = fake::nowMs;
    fake::nowMs += fake::msPerRead;
    return static_cast<int>(t & 0x7FFFFFFF);
}

// A zero sleep is a yield; on the virtual clock it lets one millisecond pass, so that a
// polling loop always gets somewhere.
void SleepMilliseconds(int ms) {
    long long step = ms > 0 ? ms : 1;
    fake::nowMs += step;
    fake::sleptMs += step;
}
