/* The entry points of liblexnum.so, for callers that bind them by name.
 *
 * Every argument is passed by pointer except the text length, which is last
 * and passed by value; a text needs no terminator. Each entry point returns 0
 * and reports only through its own arguments. */
#ifndef TARSEL_LEXNUM_H
#define TARSEL_LEXNUM_H

#include <stdint.h>

#define LEXNUM_API __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

/* One number of the named type. ierr: 0 for one clean number (stored in
 * *value), 1 when the text holds more than one value, positive for a
 * malformed value, negative for a text without any value. *value is changed
 * only when ierr is 0. */
LEXNUM_API int32_t integer2_number_dll(int16_t* value, int32_t* ierr, const char* text,
                                       int32_t length);
LEXNUM_API int32_t integer4_number_dll(int32_t* value, int32_t* ierr, const char* text,
                                       int32_t length);
LEXNUM_API int32_t float4_number_dll(float* value, int32_t* ierr, const char* text, int32_t length);
LEXNUM_API int32_t float8_number_dll(double* value, int32_t* ierr, const char* text,
                                     int32_t length);

/* As many values as the text gives, up to *n, into values[0 .. *n-1]; *count
 * tells how many items the longest successful read took (0 when none). */
LEXNUM_API int32_t integer4_vector_dll(int32_t* values, const int32_t* n, int32_t* count,
                                       const char* text, int32_t length);
LEXNUM_API int32_t float4_vector_dll(float* values, const int32_t* n, int32_t* count,
                                     const char* text, int32_t length);
LEXNUM_API int32_t float8_vector_dll(double* values, const int32_t* n, int32_t* count,
                                     const char* text, int32_t length);

/* Replaces path[0 .. length-1] (trailing blanks do not count) by the full
 * name of the existing file or directory it names, padded with blanks to
 * length characters: ierr 0. ierr 1 and the path unchanged when nothing of
 * that name exists; ierr 2 and the path unchanged when the full name is
 * longer than length characters. */
LEXNUM_API int32_t long_path_name_dll(int32_t* ierr, char* path, int32_t length);

#ifdef __cplusplus
}
#endif

#endif
