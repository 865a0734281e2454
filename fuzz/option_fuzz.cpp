// Any bytes as an Option file: read at both widths and through every settings loader, a value
// is taken or the old one kept, and nothing reads past the file.
#include <cstddef>
#include <cstdint>

#include "frame/options.h"
#include "fuzz/fuzz_files.h"
#include "platform/fake/fake_platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EnterFuzzFolder({"Option"});
    fake::Reset();
    fake::logging = false;
    WriteFuzzFile("Option/conf0.dat", data, size);
    int32_t wide = 7;
    int16_t narrow = 7;
    ReadOptionFile("Option/conf0.dat", wide);
    ReadOptionFile("Option/conf0.dat", narrow);
    // Every file of the settings at once, as a start-up with a damaged folder meets them.
    for (const char* name : {"Option/confKey0.dat", "Option/confKey8.dat", "Option/score_easy.dat",
                             "Option/start0.dat", "Option/start3.dat", "Option/savess.dat"})
        WriteFuzzFile(name, data, size);
    InitSettings();
    return 0;
}
