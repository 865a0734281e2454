// The transcendental functions of play. Everything that moves, aims or collides takes its sines,
// cosines and arc tangents from here, never from <cmath> directly: these give the same bits on
// every CPU and with every C library, so a replay recorded on one machine plays the same on
// another. Drawing and sound may use <cmath> freely.
#pragma once

double PlaySin(double x);
double PlayCos(double x);
double PlayAtan(double x);
double PlayAtan2(double y, double x);
