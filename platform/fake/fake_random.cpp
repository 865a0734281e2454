/*
 * Answers random numbers from a list the test fills. The call counter doubles as the position in
 * it, so refilling the list without ResetRandom carries on from the old position.
 */
#include "platform/random.h"

#include "platform/fake/fake_platform.h"

namespace fake {
std::vector<int> randomInts;
int randomCalls = 0;
int lastRandomMax = 0;

void ResetRandom() {
    randomInts.clear();
    randomCalls = 0;
    lastRandomMax = 0;
}
}  // namespace fake

int GetRandomInt(int max) {
    size_t next = static_cast<size_t>(fake::randomCalls);
    ++fake::randomCalls;
    fake::lastRandomMax = max;
    if (next >= fake::randomInts.size()) return 0;
    int value = fake::randomInts[next];
    if (value > max) value = max;
    // The lower bound comes last, so a negative max still answers 0.
    if (value < 0) value = 0;
    return value;
}
