// The status codes korvexdll reports in its first argument.
#pragma once

#include <cstdint>

namespace korvex {

enum Status : int32_t {
  status_ok = 0,
  status_log_open = -1000,
  status_file_missing = -1001,
  status_file_open = -1002,
  status_max_stack = -1003,
  status_connection_read = -3,
  status_connection_same = -4,
  status_site_range = -5,
  status_max_connections = -6,
  status_spin_label = -7,
  status_spin_label_range = -8,
  status_field_values = -9,
  status_end_spin = -10,
  status_mfield = -11,
  status_end_field_steps = -12,
  status_m = -13,
  status_end_time_steps = -14,
  status_tau = -15,
  status_end_time_step = -16,
  status_iseed = -17,
  status_end_initial_state = -18,
  status_no_connections = -19,
  status_zero_norm = -20,
  status_norm_ground_state = -21,
  status_norm_initial = -22,
  status_norm_time_step = -23,
  status_norm_propagation = -24,
  status_output_file = -30,
};

// Failures without a code of their own reuse the nearest one, so that the
// front-end shows its "syntax error" or "file" message for them:
// a bad value or missing END in the sections whose values are not used,
constexpr Status status_unused_value = status_mfield;
constexpr Status status_unused_end = status_end_field_steps;
// the end of a file inside HEISENBERG INTERACTION,
constexpr Status status_connection_eof = status_connection_read;
// and a line that cannot be read for another reason than the end of file.
constexpr Status status_read_error = status_file_open;

}  // namespace korvex
