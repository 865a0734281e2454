#include "frame/replay_list.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "frame/options.h"
#include "frame/replay.h"

namespace fs = std::filesystem;

ReplayFileList ReplayList;
int32_t ReplayCount = 0;

ReplayFileList::ReplayFileList() { ReplayListInit(); }

ReplayFileList::~ReplayFileList() { ReplayListDestroy(); }

void ReplayFileList::ReplayListInit() {
    head = nullptr;
    tail = nullptr;
}

void ReplayFileList::ReplayListDestroy() {
    ReplayNode* node = head;
    while (node) {
        ReplayNode* next = node->next;
        delete node;
        node = next;
    }
    head = nullptr;
    tail = nullptr;
}

void ReplayFileList::ReplayListLink(ReplayNode* node) {
    if (!head) head = node;
    if (tail) tail->next = node;
    node->prev = tail;
    node->next = nullptr;
    tail = node;
}

void ReplayNodeInit(ReplayNode* node) {
    node->prev = nullptr;
    node->next = nullptr;
    node->name[0] = '\0';
    node->index = 0;
}

ReplayNode* AppendReplay(ReplayFileList& list, const char* name, int32_t index) {
    ReplayNode* node = new (std::nothrow) ReplayNode;
    if (!node) return nullptr;
    ReplayNodeInit(node);
    if (name) {
        std::strncpy(node->name, name, kReplayNameSize - 1);
        node->name[kReplayNameSize - 1] = '\0';
    }
    node->index = index;
    list.ReplayListLink(node);
    return node;
}

void ClearReplayList() { ReplayList.ReplayListDestroy(); }

namespace {
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Names saved on a case-insensitive system may end in ".RPY".
bool HasReplaySuffix(const std::string& name) {
    static const char kSuffix[] = ".rpy";
    if (name.size() < 4) return false;
    for (int i = 0; i < 4; ++i)
        if (LowerAscii(name[name.size() - 4 + i]) != kSuffix[i]) return false;
    return true;
}

// Case-insensitive first, as the listing of the system the replays come from orders them;
// bytes decide between names that differ only in case, so the order never depends on the folder.
bool ListedBefore(const std::string& a, const std::string& b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        char ca = LowerAscii(a[i]);
        char cb = LowerAscii(b[i]);
        if (ca != cb) return static_cast<unsigned char>(ca) < static_cast<unsigned char>(cb);
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

// Only a regular file of exactly one buffer plays back; a folder, a pipe or a device named
// like a replay would hang or break the game when opened, and other sizes are not replays.
bool IsPlayableReplay(const fs::directory_entry& entry) {
    std::error_code ec;
    if (!entry.is_regular_file(ec) || ec) return false;
    uintmax_t size = entry.file_size(ec);
    return !ec && size == static_cast<uintmax_t>(kReplayBufferSize);
}
}  // namespace

int32_t ScanReplays(int16_t difficulty) {
    ClearReplayList();
    if (difficulty < 0 || difficulty >= kDifficultyCount) return 0;
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(fs::path("replay") / DifficultyWord[difficulty], ec);
    // The file system returns its entries in no useful order; they are sorted before the cut.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string name = it->path().filename().string();
        int length = static_cast<int>(name.size());
        if (length < kReplayNameMinLength || length > kReplayNameMaxLength) continue;
        if (!HasReplaySuffix(name) || !IsPlayableReplay(*it)) continue;
        names.push_back(name);
    }
    std::sort(names.begin(), names.end(), ListedBefore);
    int32_t taken = 0;
    for (const std::string& name : names) {
        if (taken >= kReplayListMax) break;
        if (!AppendReplay(ReplayList, name.c_str(), taken)) break;
        taken = taken + 1;
    }
    return taken;
}

ReplayNode* FindReplayNode(int32_t index) {
    for (ReplayNode* node = ReplayList.head; node; node = node->next)
        if (node->index == index) return node;
    return nullptr;
}
