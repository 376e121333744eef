// The engine's amplitudes saved and put back, so that a test can run the
// reference step and the engine's step from the same state.
#pragma once

#include <cstring>
#include <vector>

#include "model/numerics.h"

namespace korvex::testing {

// psi_r followed by psi_i.
inline std::vector<double> EngineState() {
  const NumericsState& st = Numerics();
  std::vector<double> v(st.psi_r, st.psi_r + st.nst);
  v.insert(v.end(), st.psi_i, st.psi_i + st.nst);
  return v;
}

inline void LoadEngineState(const std::vector<double>& v) {
  NumericsState& st = Numerics();
  std::memcpy(st.psi_r, v.data(), st.nst * sizeof(double));
  std::memcpy(st.psi_i, v.data() + st.nst, st.nst * sizeof(double));
}

}  // namespace korvex::testing
