#include "tests/support/replay_trace.h"

#include <fstream>

std::string ExactDouble(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%a", v);
    return text;
}

std::string FirstTraceDifference(const std::vector<std::string>& expected, const std::vector<std::string>& actual) {
    size_t n = expected.size() < actual.size() ? expected.size() : actual.size();
    for (size_t i = 0; i < n; ++i) {
        if (expected[i] != actual[i])
            return "frame " + std::to_string(i + 1) + " differs:\n  expected " + expected[i] + "\n  actual   " + actual[i];
    }
    if (expected.size() != actual.size())
        return "the traces differ in length: " + std::to_string(expected.size()) + " frames expected, " +
               std::to_string(actual.size()) + " run; the first " + std::to_string(n) + " agree";
    return "";
}

bool WriteTrace(const std::string& path, const std::vector<std::string>& lines) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines) out << line << '\n';
    return static_cast<bool>(out);
}

std::vector<std::string> ReadTrace(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}
