// The sums of one group of qubits, in a version per vector width.
#pragma once

namespace korvex {

// The group of qubits first .. first + n - 1, n the version's group size
// (kSse2GroupQubits ...; those above L are left out). Needs 2^(L-1) >= n.
void ExpectationGroupSse2(int L, const double* re, const double* im, int first, double* sx,
                          double* sy, double* sz);
void ExpectationGroupAvx2(int L, const double* re, const double* im, int first, double* sx,
                          double* sy, double* sz);
void ExpectationGroupAvx512(int L, const double* re, const double* im, int first, double* sx,
                            double* sy, double* sz);

// Two qubits, their terms formed four pairs at a time. Needs 2^(L-1) >= 4.
void ExpectationPairAvx2(int L, const double* re, const double* im, int first, double* sx,
                         double* sy, double* sz);

// Qubits summed side by side by each version (one vector lane per qubit).
constexpr int kSse2GroupQubits = 2;
constexpr int kAvx2GroupQubits = 4;
constexpr int kAvx512GroupQubits = 8;

}  // namespace korvex
