// Script files read a line at a time.
#pragma once

// A handle, 0 when the file cannot be opened (or too many are open).
int OpenReadFile(const char* path, int flag);
// The next line without its CR LF, zero-terminated; its length, or -1 at the end of the file or
// for a handle that names no open file (the buffer untouched). Only CR LF ends a line. At most
// 63 bytes (and never more than size - 1) come back per call, the rest of the line on the next
// calls; a Shift-JIS double-byte character is never split.
int ReadTextLine(char* buffer, int size, int handle);
// 0 when closed, -1 for a handle that names no open file.
int CloseReadFile(int handle);
