// The size of the state every layer of the engine holds.
#pragma once

namespace korvex {

constexpr int kMaxSites = 16;  // qubits the engine holds
constexpr int kMaxStates = 1 << kMaxSites;

}  // namespace korvex
