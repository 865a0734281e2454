// Writes frame/angle_tables.cpp: the sine and cosine tables as the correctly rounded values of the
// accumulated angles, so that no C library ever decides them. Run once, and again only if the
// step changes:  tolvarin_tablegen > frame/angle_tables.cpp
#include <mpfr.h>

#include <cstdio>

#include "frame/angle_math.h"

namespace {
using MpfrFunction = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

double CorrectlyRounded(MpfrFunction f, double x) {
    mpfr_t in, out;
    mpfr_init2(in, 53);
    mpfr_init2(out, 53);
    mpfr_set_d(in, x, MPFR_RNDN);
    f(out, in, MPFR_RNDN);
    double d = mpfr_get_d(out, MPFR_RNDN);
    mpfr_clear(in);
    mpfr_clear(out);
    return d;
}

void PrintTable(const char* name, MpfrFunction f) {
    std::printf("const double %s[kAngleSteps] = {\n", name);
    double x = 0.0;
    for (int i = 0; i < kAngleSteps; ++i) {
        std::printf("%s%a,%s", i % 4 == 0 ? "    " : " ", CorrectlyRounded(f, x), i % 4 == 3 ? "\n" : "");
        x = x + kAngleTableStep;
    }
    std::printf("};\n");
}
}  // namespace

int main() {
    std::printf(
        "// Written by tools/tablegen/angle_tables.cpp: sin and cos of the accumulated table angles,\n"
        "// correctly rounded. Recorded runs replay on exactly these values; do not edit by hand.\n"
        "#include \"frame/angle_math.h\"\n\n");
    PrintTable("kSineValues", mpfr_sin);
    std::printf("\n");
    PrintTable("kCosineValues", mpfr_cos);
    mpfr_free_cache();
    return 0;
}
