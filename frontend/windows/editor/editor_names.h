// The editor's fixed texts: list entries, grid headers and messages, word
// for word as the user sees them.
#pragma once

namespace tarsel {

// Combo1, by list index = MIRecord.InitialState.
inline constexpr const char* kInitialStateNames[] = {"Ground state", "All qubits |0>",
                                                     "All qubits |1>", "Random state"};

// Row 0 of the couplings grid.
inline constexpr const char* kCouplingHeaders[] = {"Qubits", "Jx", "Jy", "Jz"};
// Column 0 of the field grid; row r shows Field(q, FieldColumnOrder(r - 1)).
inline constexpr const char* kFieldRowNames[] = {"Qubit", "Hx_0", "Hx_1", "f_x",   "phi_x",
                                                 "Hy_0",  "Hy_1", "f_y",  "phi_y", "Hz_0",
                                                 "Hz_1",  "f_z",  "phi_z"};

inline constexpr const char* kGroundStateRefused =
    "TSL can compute the ground state if the number of qubits is 8 or less.\r"
    "Please make another selection";
inline constexpr const char* kNameMissing = "Please specify a unique name.";

}  // namespace tarsel
