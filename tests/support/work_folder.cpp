/*
 * Gives a test its own temporary working directory for as long as the object lives, then restores
 * the old one. The working directory belongs to the whole process, so the lifetimes of two such
 * objects must nest. File helpers join names to the stored folder path.
 */
#include "tests/support/work_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

std::string GeneratedDataDir() {
    const char* dir = std::getenv("TOLVARIN_TEST_DATA");
    return dir ? dir : "";
}

WorkFolder::WorkFolder(bool withData, bool withFolders) {
    previous_ = fs::current_path().string();
    std::string tmpl = (fs::temp_directory_path() / "tolvarin-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs the string's own writable buffer.
    char* made = mkdtemp(tmpl.data());
    path_ = made ? made : tmpl;
    fs::current_path(path_);
    if (withData && !GeneratedDataDir().empty()) fs::create_directory_symlink(GeneratedDataDir(), "dat");
    if (withFolders) {
        fs::create_directory("Option");
        fs::create_directory("ScreenShots");
        for (const char* word : {"easy", "normal", "hard", "super"}) fs::create_directories(fs::path("replay") / word);
    }
}

WorkFolder::~WorkFolder() {
    std::error_code ec;
    // The folder is left before it is deleted, and errors go to ec because a destructor must not
    // throw. remove_all deletes the dat link itself, not the data it points to.
    fs::current_path(previous_, ec);
    fs::remove_all(path_, ec);
}

std::string WorkFolder::Read(const std::string& relative) const {
    std::ifstream in(fs::path(path_) / relative, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WorkFolder::Write(const std::string& relative, const std::string& contents) const {
    fs::path p = fs::path(path_) / relative;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << contents;
}

bool WorkFolder::Exists(const std::string& relative) const { return fs::exists(fs::path(path_) / relative); }
