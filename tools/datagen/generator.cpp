/*
 * Collects writers during static initialization, then runs them in name order on one directory and
 * folds their results into one success flag.
 */
#include "tools/datagen/generator.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <utility>
#include <vector>

namespace {
std::vector<std::pair<std::string, GeneratorFn>>& Registry() {
    // Built on the first call, so a registration from another file's static initializer never
    // finds it unconstructed, whatever the initialization order.
    static std::vector<std::pair<std::string, GeneratorFn>> registry;
    return registry;
}
}  // namespace

GeneratorRegistration::GeneratorRegistration(const char* name, GeneratorFn fn) { Registry().emplace_back(name, fn); }

bool GenerateDataTree(const std::string& datDir) {
    std::error_code ec;
    std::filesystem::create_directories(datDir, ec);
    // Registration order follows link order; run by name so the tree comes out the same everywhere.
    auto writers = Registry();
    std::sort(writers.begin(), writers.end());
    bool ok = true;
    for (const auto& [name, fn] : writers) {
        if (!fn(datDir)) {
            std::fprintf(stderr, "tolvarin_datagen: %s failed\n", name.c_str());
            // The loop carries on, so one run reports every writer that fails.
            ok = false;
        }
    }
    // Skipped after any failure, since the replays need the complete tree.
    if (ok && !WriteSampleReplays(datDir)) {
        std::fprintf(stderr, "tolvarin_datagen: replays failed\n");
        ok = false;
    }
    return ok;
}
