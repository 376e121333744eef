// RANFX, the engine's random generator.
#pragma once

namespace korvex {

// RANFX.
double ranfx();
double ranfx_seed(double x);

// Test hook only: puts the four RANFX words and the last result back to
// their values at library load, so that tests in one process can start from
// a fresh generator. The engine never calls it.
void ranfx_restore_load_state_for_testing();

}  // namespace korvex
