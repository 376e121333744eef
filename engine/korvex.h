/* The engine's one entry point, as the front-end binds it by name. */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define KORVEX_EXPORT __attribute__((visibility("default")))
#else
#define KORVEX_EXPORT
#endif

/* Runs, continues or resets a quantum program run. Arguments 1 to 10 by
   reference; program_file holds 32 blank-padded characters; the return
   value is always 0. */
KORVEX_EXPORT int32_t korvexdll(int32_t* status, int32_t* more_steps, int32_t* step_mode,
                                int32_t* no_output, int32_t* operation, double* qubit_x,
                                double* qubit_y, double* qubit_z, int32_t* pause_control,
                                const char* program_file, int32_t program_file_length);

typedef int32_t (*korvexdll_fn)(int32_t*, int32_t*, int32_t*, int32_t*, int32_t*, double*, double*,
                                double*, int32_t*, const char*, int32_t);

#ifdef __cplusplus
}
#endif
