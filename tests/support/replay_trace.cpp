/*
 * Compares runs played by different builds through text traces, one line a frame. A test hands its
 * trace to CompareWithOtherBuild, which, as the environment variables ask, writes it to a folder,
 * checks it against a reference file, or does both.
 */
#include "tests/support/replay_trace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>

// Hexadecimal floating point keeps every bit, so two values that differ only in the last place
// still give different text.
std::string ExactDouble(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%a", v);
    return text;
}

// Returns an empty string when the traces are equal. Frames are numbered from 1, and a difference
// in content is reported before one in length.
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

// Replaces an existing file; with no lines it leaves an empty one, which serves as the marker
// below.
bool WriteTrace(const std::string& path, const std::vector<std::string>& lines) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines) out << line << '\n';
    return static_cast<bool>(out);
}

// A file that can't be opened gives an empty list, just as an empty file does.
std::vector<std::string> ReadTrace(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

namespace {
// Under the preloaded libm nudge every sin result is one unit up; a run that claims to have been
// played under it must see that, or the comparison would prove nothing.
bool LibmLooksNudged() {
    // volatile keeps the compiler from working out the sine itself, so the library's sin is called
    // at run time.
    volatile double half = 0.5;
    double s = std::sin(half);
    return s == std::nextafter(0x1.eaee8744b05fp-2, 1.0);
}
}  // namespace

void CompareWithOtherBuild(const std::string& run, const std::vector<std::string>& trace) {
    ASSERT_FALSE(trace.empty()) << run << ": the run played no frame";
    // Only whether the variable is set counts, not its value.
    if (std::getenv("TOLVARIN_LIBM_NUDGED")) {
        EXPECT_TRUE(LibmLooksNudged()) << "TOLVARIN_LIBM_NUDGED is set but the C library's sin is not nudged";
    }
    // Written before the comparison, so the trace is on disk even when that fails.
    if (const char* out = std::getenv("TOLVARIN_TRACE_OUT")) {
        std::string path = std::string(out) + "/" + run + ".trace";
        EXPECT_TRUE(WriteTrace(path, trace)) << path;
    }
    if (const char* reference = std::getenv("TOLVARIN_TRACE_REFERENCE")) {
        std::string path = std::string(reference) + "/" + run + ".trace";
        std::vector<std::string> other = ReadTrace(path);
        ASSERT_FALSE(other.empty()) << "no reference trace for the run \"" << run << "\" in " << path
                                    << ": the optimised build writes it when its test is named *CrossBuild*";
        // EXPECT rather than ASSERT, so the marker below is written for differing traces too.
        EXPECT_EQ(FirstTraceDifference(other, trace), "") << run << " against " << path;
        // Left beside the reference so that ./test.sh can tell that every reference was compared.
        WriteTrace(path + ".compared", {});
    }
}
