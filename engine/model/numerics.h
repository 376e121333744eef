// The engine's numerical state and the model operations on it: tables,
// initial states, norms, expectation and qubit values. The ground state,
// the energy, the phase tables and the product-formula step work on the
// same state (ground_state.h, energy.h, phase_tables.h, step.h).
//
// Everything here works on one static instance (Numerics()) sized for 16
// qubits; nothing allocates. The caller (the call protocol and time loop)
// does the logging and timing around these operations.
#pragma once

#include "model/operation.h"

namespace korvex {

struct NumericsState {
  int L = 0;    // qubits of the run
  int nst = 0;  // 2^L
  int nh = 0;   // 2^(L-1)

  double psi_r[kMaxStates];
  double psi_i[kMaxStates];
  double work1_r[kMaxStates];
  double work1_i[kMaxStates];
  double work2_r[kMaxStates];
  double work2_i[kMaxStates];

  int bit_index_table[kMaxStates / 2 * kMaxSites];
  int bit_values[kMaxSites];  // bit_values[j-1] = 2^(j-1)

  // Current fields and spin expectation values of qubit j at index j-1.
  double hx[kMaxSites];
  double hy[kMaxSites];
  double hz[kMaxSites];
  double sx[kMaxSites];
  double sy[kMaxSites];
  double sz[kMaxSites];

  double norm = 0.0;  // the last <psi|psi> computed

  // cos/sin of the x, y and z coupling phases of every basis index.
  double cos_x[kMaxStates], sin_x[kMaxStates];
  double cos_y[kMaxStates], sin_y[kMaxStates];
  double cos_z[kMaxStates], sin_z[kMaxStates];
};

NumericsState& Numerics();

// The norm threshold 1e-5, held in single precision: a deviation fails only
// when it is strictly greater than this.
constexpr double kNormTolerance = static_cast<double>(1e-5f);
bool NormDeviates(double norm);

// First executed operation: L, NST, NH and the bit tables.
void SetupRunTables(int L);

// hx/hy/hz := the static parts Hx0/Hy0/Hz0 of qubits 1 .. L.
void LoadStaticFields(const Operation& op);

// Initial states (amplitudes replaced; psi cleared first).
void PrepareAllDown();
void PrepareAllUp();
// Random state from ranfx, normalised. Returns the norm before normalising;
// 0 means the state could not be normalised (status -20) and psi is left
// as drawn.
double PrepareRandomState();

// <Sx>, <Sy>, <Sz> of qubits 1 .. L into sx, sy, sz.
void ComputeExpectationValues();

// norm := state_norm; returns it.
double ComputeNorm();

// (1 - <S>)/2 of qubits 1 .. L into x[0 .. L-1], y, z (expectation values
// computed afresh).
void ComputeQubitValues(double* x, double* y, double* z);

}  // namespace korvex
