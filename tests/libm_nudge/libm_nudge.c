/* Preloaded in front of the C library, this moves every result of sin, cos, tan, atan and atan2
 * one unit in the last place up, as another CPU's code path or another libm version may. A
 * replay that plays the same under it owes nothing to the C library's transcendental functions. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <math.h>

typedef double (*Unary)(double);
typedef double (*Binary)(double, double);

static void* Real(const char* name) { return dlsym(RTLD_NEXT, name); }

#define NUDGED_UNARY(name)                                   \
    double name(double x) {                                  \
        static Unary real;                                   \
        if (!real) real = (Unary)Real(#name);                \
        return nextafter(real(x), INFINITY);                 \
    }

NUDGED_UNARY(sin)
NUDGED_UNARY(cos)
NUDGED_UNARY(tan)
NUDGED_UNARY(atan)

double atan2(double y, double x) {
    static Binary real;
    if (!real) real = (Binary)Real("atan2");
    return nextafter(real(y, x), INFINITY);
}

void sincos(double x, double* s, double* c) {
    *s = sin(x);
    *c = cos(x);
}
