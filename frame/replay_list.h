// The replay files of one difficulty, as the title menu lists them.
#pragma once
#include <cstdint>

constexpr int kReplayNameSize = 100;
// A longer folder listing is cut here.
constexpr int32_t kReplayListMax = 1000;
// Names outside these lengths are not listed (the shortest is ".rpy" itself).
constexpr int kReplayNameMinLength = 4;
constexpr int kReplayNameMaxLength = 28;

struct ReplayNode {
    ReplayNode* prev;
    ReplayNode* next;
    char name[kReplayNameSize];
    int32_t index;
};

// Owns its nodes, one heap allocation each, in listing order.
class ReplayFileList {
public:
    ReplayFileList();
    ~ReplayFileList();
    ReplayFileList(const ReplayFileList&) = delete;
    ReplayFileList& operator=(const ReplayFileList&) = delete;

    void ReplayListInit();
    void ReplayListDestroy();
    void ReplayListLink(ReplayNode* node);

    ReplayNode* head;
    ReplayNode* tail;
};

// The one list, alive for the whole program; emptied again at exit.
extern ReplayFileList ReplayList;
// Nodes found by the last scan.
extern int32_t ReplayCount;

void ReplayNodeInit(ReplayNode* node);
// The new last node, or none when no memory was left for it.
ReplayNode* AppendReplay(ReplayFileList& list, const char* name, int32_t index);
void ClearReplayList();
// Lists "replay/<word>/*.rpy" of a difficulty into ReplayList; the number of names taken.
int32_t ScanReplays(int16_t difficulty);
// The node listed at that row, none when there is no such row.
ReplayNode* FindReplayNode(int32_t index);
