// The sums of one group of qubits, in a version per vector width.
#pragma once

namespace korvex {

// The group of qubits first .. first + lanes - 1 (those above L are left
// out). Needs 2^(L-1) >= lanes.
void ExpectationGroupSse2(int L, const double* re, const double* im, int first, double* sx,
                          double* sy, double* sz);
void ExpectationGroupAvx2(int L, const double* re, const double* im, int first, double* sx,
                          double* sy, double* sz);
void ExpectationGroupAvx512(int L, const double* re, const double* im, int first, double* sx,
                            double* sy, double* sz);

// Two qubits, their terms formed four pairs at a time. Needs 2^(L-1) >= 4.
void ExpectationPairAvx2(int L, const double* re, const double* im, int first, double* sx,
                         double* sy, double* sz);

constexpr int kExpectationSse2Lanes = 2;
constexpr int kExpectationAvx2Lanes = 4;
constexpr int kExpectationAvx512Lanes = 8;

}  // namespace korvex
