// The angle tables and the play functions against MPFR's exact values: the tables must be the
// correctly rounded values, and the play functions must be within a unit in the last place and
// give fixed bits, whatever the C library of the machine says.
#include "frame/play_math.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "frame/angle_math.h"

namespace {

using MpfrFunction = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

double Exact(MpfrFunction f, double x) {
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

double ExactAtan2(double y, double x) {
    mpfr_t a, b, out;
    mpfr_inits2(53, a, b, out, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_d(a, y, MPFR_RNDN);
    mpfr_set_d(b, x, MPFR_RNDN);
    mpfr_atan2(out, a, b, MPFR_RNDN);
    double d = mpfr_get_d(out, MPFR_RNDN);
    mpfr_clears(a, b, out, static_cast<mpfr_ptr>(nullptr));
    return d;
}

uint64_t Bits(double d) {
    uint64_t u;
    std::memcpy(&u, &d, sizeof u);
    return u;
}

TEST(AngleTablesTest, EveryEntryIsTheCorrectlyRoundedValue) {
    BuildTrigTables();
    double x = 0.0;
    for (int i = 0; i < kAngleSteps; ++i) {
        ASSERT_EQ(Bits(SineTable[i]), Bits(Exact(mpfr_sin, x))) << "sine " << i;
        ASSERT_EQ(Bits(CosineTable[i]), Bits(Exact(mpfr_cos, x))) << "cosine " << i;
        x = x + kAngleTableStep;
    }
    mpfr_free_cache();
}

// One unit in the last place of the exact value.
double Ulp(double exact) { return std::nextafter(std::fabs(exact), INFINITY) - std::fabs(exact); }

// Within one unit in the last place over the angles and slopes play passes: whole turns either way,
// steep and shallow slopes, and every quadrant.
TEST(PlayMathTest, WithinOneUnitOfTheExactValue) {
    for (int i = -4096; i <= 4096; ++i) {
        double a = i * 0.00613 + 1e-7 * (i % 7);
        double s = Exact(mpfr_sin, a), c = Exact(mpfr_cos, a);
        EXPECT_LE(std::fabs(PlaySin(a) - s), Ulp(s)) << a;
        EXPECT_LE(std::fabs(PlayCos(a) - c), Ulp(c)) << a;
        double t = i / 37.0;
        double u = Exact(mpfr_atan, t);
        EXPECT_LE(std::fabs(PlayAtan(t) - u), Ulp(u)) << t;
        double x = -3.5 + (i % 5);
        double v = ExactAtan2(t, x);
        EXPECT_LE(std::fabs(PlayAtan2(t, x) - v), Ulp(v)) << t << "," << x;
    }
    mpfr_free_cache();
}

// A few pinned results, so that a different library behind the play functions shows up here
// before it shows up as a replay that goes its own way.
TEST(PlayMathTest, ResultsHaveTheirFixedBits) {
    struct Case { double (*f)(double); double x; };
    const Case cases[] = {{PlaySin, 0.5}, {PlayCos, 2.0}, {PlayAtan, 0.75}, {PlaySin, 1e5}};
    uint64_t h = 1469598103934665603ull;
    for (const Case& c : cases) {
        h ^= Bits(c.f(c.x));
        h *= 1099511628211ull;
    }
    h ^= Bits(PlayAtan2(-1.0, -3.0));
    EXPECT_EQ(h, 0xb80666a5510f7577ull) << std::hex << h;
}

}  // namespace
