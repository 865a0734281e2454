#include "platform/textfile.h"

// Stand-in until script reading lands: no script can be opened.
int OpenReadFile(const char*, int) { return 0; }
int ReadTextLine(char*, int, int) { return -1; }
int CloseReadFile(int) { return 0; }

void CloseAllReadFiles() {}
