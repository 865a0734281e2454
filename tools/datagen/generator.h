// The placeholder data generator: each topic registers a writer for its part of the dat tree.
#pragma once
#include <string>

using GeneratorFn = bool (*)(const std::string& datDir);

struct GeneratorRegistration {
    GeneratorRegistration(const char* name, GeneratorFn fn);
};

#define REGISTER_GENERATOR(name, fn) static GeneratorRegistration registration_##fn(name, fn)

// The sample replays, recorded by playing the game on the tree already written; runs last.
bool WriteSampleReplays(const std::string& datDir);

// Writes the whole tree under datDir (created as needed); false when any writer failed.
bool GenerateDataTree(const std::string& datDir);
