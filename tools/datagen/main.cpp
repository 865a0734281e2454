// tolvarin_datagen DIR: writes a complete placeholder dat tree into DIR.
#include <cstdio>

#include "tools/datagen/generator.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DAT_DIR\n", argv[0]);
        return 2;
    }
    return GenerateDataTree(argv[1]) ? 0 : 1;
}
