// The Pauli operators of one axis applied to the state, by qubit and by
// coupling pair, shared by the Hamiltonian build and the energy.
#pragma once

#include "model/operation.h"

namespace korvex {

enum class Axis { kX, kY, kZ };

// dst = sigma_axis(j) src for a qubit j in 1 .. L of the current run (dst
// distinct from src).
void ApplySigma(Axis axis, int j, const double* src_re, const double* src_im, double* dst_re,
                double* dst_im);

// work2 = sigma_axis(i) sigma_axis(j) psi for the pair (i, j), through work1.
// A qubit above L, which a later operation may name, stands for a spin that
// is down on every axis (sigma = -1), as the coupling phase tables read it.
void ApplyPairOperator(Axis axis, const CouplingPair& pair, const double* psi_re,
                       const double* psi_im);

// The coupling of the pair on the axis.
double PairCoupling(Axis axis, const CouplingPair& pair);

}  // namespace korvex
