// Script files read a line at a time.
#pragma once

// A handle, 0 when the file cannot be opened.
int OpenReadFile(const char* path, int flag);
// The next line without its CR LF; its length, or -1 at the end (buffer untouched).
int ReadTextLine(char* buffer, int size, int handle);
int CloseReadFile(int handle);
