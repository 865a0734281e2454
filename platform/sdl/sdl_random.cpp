#include "platform/random.h"

#include <random>

// Its own generator, seeded from the clock: the shake it feeds is not part of any replay.
int GetRandomInt(int max) {
    static std::mt19937 engine{std::random_device{}()};
    if (max <= 0) return 0;
    return std::uniform_int_distribution<int>(0, max)(engine);
}
