// Writing whole files for the generator and the tests.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Creates the parent folders as needed; false on any failure.
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);
bool WriteFileText(const std::string& path, const std::string& text);
