/*
 * Holds the state the fake platform shares: the call log, the scripted answers and the virtual
 * clock. Record adds to the log only while logging is on, and Reset puts everything here back,
 * along with the sounds and the random numbers.
 */
#include "platform/fake/fake_platform.h"

#include <cstring>

namespace fake {

bool logging = false;
std::vector<std::string> calls;
bool questionAnswer = false;
int initResult = 0;
int clearResult = 0;
bool windowClosed = false;
int presentCount = 0;
int libraryEnded = 0;
long long nowMs = 0;
int msPerRead = 0;
long long sleptMs = 0;
unsigned char keys[256];
int padBits = 0;

void Record(const std::string& call) {
    if (logging) calls.push_back(call);
}

// A prefix matches longer names too: "DrawImage" also counts DrawImageMirrored, while "DrawImage "
// with its blank does not.
int CountCalls(const std::string& prefix) {
    int n = 0;
    for (const std::string& c : calls)
        if (c.compare(0, prefix.size(), prefix) == 0) ++n;
    return n;
}

void Reset() {
    logging = false;
    calls.clear();
    questionAnswer = false;
    initResult = 0;
    clearResult = 0;
    windowClosed = false;
    presentCount = 0;
    libraryEnded = 0;
    nowMs = 0;
    msPerRead = 0;
    sleptMs = 0;
    std::memset(keys, 0, sizeof keys);
    padBits = 0;
    ResetSounds();
    ResetRandom();
}

}  // namespace fake
