// Every test runs headless: SDL's dummy drivers and its software renderer, whatever display the
// developer has, and with the data and binary of this build.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("TOLVARIN_TEST_DATA", TOLVARIN_TEST_DATA_DIR, 0);
    setenv("TOLVARIN_BINARY", TOLVARIN_BINARY_PATH, 0);
    // Leak detection stays on, for the tests and the game binaries they start, with only the
    // dependencies' own leaks suppressed by name.
    setenv("LSAN_OPTIONS", "suppressions=" TOLVARIN_LSAN_SUPPRESSIONS ":print_suppressions=0", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
