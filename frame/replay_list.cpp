#include "frame/replay_list.h"

ReplayFileList ReplayList;
int32_t ReplayCount = 0;

ReplayFileList::ReplayFileList() : head(nullptr), tail(nullptr) {
    // Stand-in until this lands.
}

ReplayFileList::~ReplayFileList() {
    // Stand-in until this lands.
}

void ReplayFileList::ReplayListInit() {
    // Stand-in until this lands.
}

void ReplayFileList::ReplayListDestroy() {
    // Stand-in until this lands.
}

void ReplayFileList::ReplayListLink(ReplayNode*) {
    // Stand-in until this lands.
}

void ReplayNodeInit(ReplayNode*) {
    // Stand-in until this lands.
}

ReplayNode* AppendReplay(ReplayFileList&, const char*, int32_t) {
    // Stand-in until this lands.
    return nullptr;
}

void ClearReplayList() {
    // Stand-in until this lands.
}

int32_t ScanReplays(int16_t) {
    // Stand-in until this lands.
    return 0;
}
