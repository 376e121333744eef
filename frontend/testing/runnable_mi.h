// A micro instruction the engine runs quickly, shared by the runner's tests
// and the program window's run tests.
#pragma once

#include <string>

#include "tarsel_core.h"

namespace tarsel::testing {

// Adds an entry of the open set in slot MICount + 1: one field step of one
// time step, all spins up, About "test".
inline MIRecord& AddRunnableMI(const std::string& name) {
  TarselCore& core = Core();
  core.MICount += 1;
  MIRecord& r = core.MITable(core.MICount);
  r.Used = kTrue;
  r.Name = name;
  r.About = "test";
  r.FieldSteps = 1;
  r.IntermediateSteps = 1;
  r.TimeStep = 0.1;
  r.InitialState = kSpinUp;
  return r;
}

}  // namespace tarsel::testing
