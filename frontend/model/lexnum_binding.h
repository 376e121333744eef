// The lexnum entry points the front-end calls, bound by name at their first
// call from liblexnum.so.
#pragma once

#include <cstdint>

#include "entry_point.h"
#include "lexnum.h"

namespace tarsel::lexnum {

// The prototypes of liblexnum.so; only their types are used here, the
// addresses come from the binding.
using Float8NumberFn = decltype(::float8_number_dll);
using Integer4NumberFn = decltype(::integer4_number_dll);
using Integer2NumberFn = decltype(::integer2_number_dll);
using Float8VectorFn = decltype(::float8_vector_dll);

EntryPoint<Float8NumberFn>& float8_number_dll();
EntryPoint<Integer4NumberFn>& integer4_number_dll();
// Declared for completeness; the front-end never calls it.
EntryPoint<Integer2NumberFn>& integer2_number_dll();
EntryPoint<Float8VectorFn>& float8_vector_dll();

}  // namespace tarsel::lexnum
