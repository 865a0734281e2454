// Scene scripts read a line at a time. Lines end only at CR LF: the scripts are written that way,
// and a lone LF or CR is part of the text. A line longer than the caller's buffer comes back in
// pieces, never cutting a Shift-JIS character in two.
#include "platform/textfile.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/files.h"

namespace {

// The opening, the ending and the story demo keep one script open each, never together; the
// rest is headroom.
constexpr int kMaxOpenFiles = 8;
// The pieces the game asks for are 64-byte buffers, so at most 63 bytes and the terminator.
constexpr int kMaxPieceBytes = 63;
constexpr int kReadChunk = 4096;

struct ReadFile {
    std::FILE* file;
    unsigned char buffer[kReadChunk];
    int start;
    int end;
};

ReadFile openFiles[kMaxOpenFiles] = {};

ReadFile* FileOf(int handle) {
    if (handle < 1 || handle > kMaxOpenFiles) return nullptr;
    ReadFile* f = &openFiles[handle - 1];
    return f->file ? f : nullptr;
}

// The byte `ahead` places past the read position, or -1 past the end of the file.
int Peek(ReadFile& f, int ahead) {
    if (f.end - f.start <= ahead) {
        std::memmove(f.buffer, f.buffer + f.start, static_cast<size_t>(f.end - f.start));
        f.end -= f.start;
        f.start = 0;
        f.end += static_cast<int>(std::fread(f.buffer + f.end, 1, static_cast<size_t>(kReadChunk - f.end), f.file));
        if (f.end - f.start <= ahead) return -1;
    }
    return f.buffer[f.start + ahead];
}

bool AtLineEnd(ReadFile& f) { return Peek(f, 0) == '\r' && Peek(f, 1) == '\n'; }

bool IsLeadByte(int c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

}  // namespace

int OpenReadFile(const char* path, int) {
    if (!path) return 0;
    for (int i = 0; i < kMaxOpenFiles; ++i) {
        if (openFiles[i].file) continue;
        // A FIFO under a script's name would stand the game still in open(); a folder opens
        // but is no script. Neither is read.
        std::string found = FindDataFile(path);
        const char* why = nullptr;
        int fd = OpenRegularFile(found.c_str(), &why);
        std::FILE* file = fd < 0 ? nullptr : fdopen(fd, "rb");
        if (!file) {
            if (fd >= 0) close(fd);
            ReportFileProblem(found, why ? why : "cannot be read");
            return 0;
        }
        openFiles[i].file = file;
        openFiles[i].start = 0;
        openFiles[i].end = 0;
        return i + 1;
    }
    return 0;
}

int ReadTextLine(char* buffer, int size, int handle) {
    ReadFile* f = FileOf(handle);
    if (!f || !buffer || size < 2) return -1;
    if (Peek(*f, 0) < 0) return -1;
    const int limit = size - 1 < kMaxPieceBytes ? size - 1 : kMaxPieceBytes;
    int length = 0;
    bool ended = false;
    while (length < limit) {
        int c = Peek(*f, 0);
        if (c < 0) break;
        if (AtLineEnd(*f)) {
            f->start += 2;
            ended = true;
            break;
        }
        // A double-byte character goes whole or waits for the next piece. A lead byte with no
        // trail before the line's end or the file's end is taken alone.
        // A buffer with room for one byte only takes the lead byte alone: returning nothing
        // would never move on, and its caller would ask again for ever.
        if (IsLeadByte(c) && Peek(*f, 1) >= 0 && !(Peek(*f, 1) == '\r' && Peek(*f, 2) == '\n') && limit >= 2) {
            if (length + 2 > limit) break;
            buffer[length++] = static_cast<char>(c);
            buffer[length++] = static_cast<char>(Peek(*f, 1));
            f->start += 2;
            continue;
        }
        buffer[length++] = static_cast<char>(c);
        f->start += 1;
    }
    // A line of exactly one full piece is one line, not that piece and an empty line.
    if (!ended && length == limit && AtLineEnd(*f)) f->start += 2;
    buffer[length] = '\0';
    return length;
}

int CloseReadFile(int handle) {
    ReadFile* f = FileOf(handle);
    if (!f) return -1;
    std::fclose(f->file);
    f->file = nullptr;
    return 0;
}

void CloseAllReadFiles() {
    for (int i = 0; i < kMaxOpenFiles; ++i) CloseReadFile(i + 1);
}
