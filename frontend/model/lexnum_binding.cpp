/*
 * Each accessor keeps its EntryPoint in a function-local static, built at its first call and then
 * shared by every later caller.
 */
#include "lexnum_binding.h"

namespace tarsel::lexnum {
namespace {
// All four entry points are looked up by name in this one library.
constexpr const char* kLibrary = "lexnum";
}

EntryPoint<Float8NumberFn>& float8_number_dll() {
  static EntryPoint<Float8NumberFn> entry(kLibrary, "float8_number_dll");
  return entry;
}

EntryPoint<Integer4NumberFn>& integer4_number_dll() {
  static EntryPoint<Integer4NumberFn> entry(kLibrary, "integer4_number_dll");
  return entry;
}

EntryPoint<Integer2NumberFn>& integer2_number_dll() {
  static EntryPoint<Integer2NumberFn> entry(kLibrary, "integer2_number_dll");
  return entry;
}

EntryPoint<Float8VectorFn>& float8_vector_dll() {
  static EntryPoint<Float8VectorFn> entry(kLibrary, "float8_vector_dll");
  return entry;
}

}  // namespace tarsel::lexnum
