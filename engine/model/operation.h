// The data of one operation as read from the input data files, and the
// engine's fixed capacities beyond those of the state (kernels/capacity.h).
#pragma once

#include "kernels/capacity.h"

namespace korvex {

constexpr int kMaxConnections = 255;        // coupling pairs in one operation
constexpr int kMaxStack = 16;               // nested input data files
constexpr int kMaxGroundStateStates = 256;  // exact diagonalisation up to 8 qubits

enum class InitialState { kNone, kGroundState, kAllDown, kAllUp, kRandom };

// Index of a field parameter of one qubit, in the order of a SPIN field line.
enum FieldParam {
  kHx0,
  kHx1,
  kOx1,
  kHy0,
  kHy1,
  kOy1,
  kHz0,
  kHz1,
  kOz1,
  kPhiX,
  kPhiY,
  kPhiZ,
  kFieldParamCount
};

struct CouplingPair {
  int i = 0;  // 1 .. 16, i < j
  int j = 0;
  double jx = 0.0;
  double jy = 0.0;
  double jz = 0.0;
};

struct Operation {
  int npairs = 0;
  CouplingPair pairs[kMaxConnections];
  // Set unless a coupling line of this operation had |Jx| (|Jy|) above 1e-10.
  bool no_jx = true;
  bool no_jy = true;
  // field[j][p]: parameter p of qubit j = 1 .. 16 (row 0 unused).
  double field[kMaxSites + 1][kFieldParamCount] = {};
  int mfield = 1;  // field steps
  int m = 1;       // intermediate time steps per field step
  double tau = 0.0;
  InitialState initial_state = InitialState::kNone;
  int iseed = 1;
  bool empty = true;
};

}  // namespace korvex
