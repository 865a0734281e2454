// A fresh working folder for one test: the game reads and writes relative paths, so each
// test that touches files runs inside its own temporary folder.
#pragma once
#include <string>

class WorkFolder {
public:
    // Makes an empty temporary folder and enters it. With withData, dat/ links to the
    // generated placeholder data; with withFolders, Option/, replay/<word>/ and ScreenShots/ exist.
    explicit WorkFolder(bool withData = false, bool withFolders = true);
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    const std::string& path() const { return path_; }
    // Whole contents of a file under the folder ("" when missing).
    std::string Read(const std::string& relative) const;
    void Write(const std::string& relative, const std::string& contents) const;
    bool Exists(const std::string& relative) const;

private:
    std::string path_;
    std::string previous_;
};

// The generated dat tree of this test run.
std::string GeneratedDataDir();
