// Spin expectation values of every qubit at once, bit-identical to calling
// spin_expectation for qubits 1 .. L: each qubit's three sums add the same
// terms, formed by the same operations, in the same ascending pair order.
// What changes is that several qubits are summed side by side (one vector
// lane per qubit), so that their independent sums overlap instead of
// waiting on each other, and that groups of qubits run on the step threads.
#pragma once

namespace korvex {

// sx[j-1], sy[j-1], sz[j-1] := the Pauli expectation values of qubit j,
// j = 1 .. L (1 <= L <= 16), of the 2^L amplitudes re, im.
void FastSpinExpectations(int L, const double* re, const double* im, double* sx, double* sy,
                          double* sz);

// For tests and benchmarks: groups of at most `qubits` qubits side by side
// (2, 4 or 8; 0, the default, lets the thread count decide). The vector
// width (which versions may run) and the thread count are those of
// parallelism.h.
void SetExpectationGroupQubits(int qubits);

// States of fewer than min_qubits qubits stay on the calling thread;
// min_qubits < 0 restores the measured default.
void SetExpectationMinThreadedQubits(int min_qubits);

}  // namespace korvex
