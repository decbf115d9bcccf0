#pragma once

// Elementary functions whose results are the same on every x86-64 machine.
//
// The C library chooses among variants of sin, cos, sincos, pow and acos (in
// single and double precision) when the process starts, by what the CPU
// offers (fused multiply-add or not), and the variants differ in the last bit.
// A simulation that feeds such a value back into itself then drifts apart
// from one machine to the next, and a replay no longer shows the same frames.
// These are built from IEEE additions, multiplications, divisions and square
// roots only, which the build keeps free of contraction, so every machine
// rounds them alike. They are accurate to about one unit in the last place of
// a float (the double forms to a few units of a double) for arguments up to
// about 1e6 radians; past that the angle is reduced by a rounded 2*pi, still
// the same on every machine.
namespace PortableMath
{
double Sin(double x);
double Cos(double x);
void SinCos(double x, double& sine, double& cosine);
// x in [-1, 1]; NaN outside.
double Acos(double x);

float Sin(float x);
float Cos(float x);
void SinCos(float x, float& sine, float& cosine);
// The C library's pow for every special case (zeros, infinities, NaNs,
// negative bases with integral exponents).
float Pow(float base, float exponent);
} // namespace PortableMath
