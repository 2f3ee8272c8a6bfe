#pragma once
// Modified Bessel functions of the first and second kind, orders 0 and 1,
// by the polynomial approximations of Abramowitz and Stegun 9.8.1 to 9.8.8.
// They give the fin efficiency of annular fins.

double BesselI0(double x);
double BesselI1(double x);
// K0 and K1 are defined for x > 0.
double BesselK0(double x);
double BesselK1(double x);
