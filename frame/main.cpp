/*
 * Passes WinMain's result on as the exit status.
 */
#include "frame/frame_loop.h"

int main() { return WinMain(); }
