// Round trip of the micro-instruction reader: the record read from the input
// is written with the real writer, and that text must read back as the same
// record. A difference is printed and ends the run.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "entry_point.h"
#include "lexnum_binding.h"
#include "mi_file.h"
#include "number_text.h"
#include "tarsel_core.h"

namespace {

using namespace tarsel;

// The pi of the writer's value line for a time step in units of 2 * pi.
constexpr double kWrittenPi = 3.14159265358979;

// Reads `text` into slot k as the opening of a set reads INITIALIZE.MI, the
// one file that holds every value of a record, its initial state included.
const MIRecord& Read(std::string_view text, int k) {
  MIRecord& slot = Core().MITable(k);
  slot = MIRecord{};
  slot.Name = "INITIALIZE.MI";
  slot.InitialState = kSpinUp;
  if (!ReadMIText(text, k)) {
    std::fprintf(stderr, "a field line could not be read: liblexnum.so is not bound\n");
    std::abort();
  }
  return slot;
}

// Values compared as the writer writes them, where it changes them on
// purpose: it keeps 15 significant digits, so a value read with more comes
// back as its 15-digit rounding, and it writes a time step in units of 2 * pi
// as the 15 digits of its physical value, which reads back divided by 2 * pi.
std::string Written(double x) {
  return NumberText(x);
}

bool SameWritten(double x, double y) {
  return x == y || (std::isnan(x) && std::isnan(y)) || Written(x) == Written(y);
}

double PhysicalTimeStep(const MIRecord& r) {
  return r.TimeStepMode == 1 ? 2 * r.TimeStep * kWrittenPi : r.TimeStep;
}

// "place: first / second" when x and y are written differently, else "".
std::string Difference(const std::string& place, double x, double y) {
  if (SameWritten(x, y))
    return {};
  return place + ": " + Written(x) + " / " + Written(y);
}

std::string Place(const char* what, int a, int b, int c = -1) {
  std::string place = std::string(what) + "(" + std::to_string(a) + ", " + std::to_string(b);
  if (c >= 0)
    place += ", " + std::to_string(c);
  return place + ")";
}

// The first value of the record that differs, "" when none does. The pairs
// are compared in either order, so that a pair the writer leaves out shows.
std::string FirstDifference(const MIRecord& a, const MIRecord& b) {
  for (int i = 1; i <= kMaxQubits; ++i) {
    for (int j = 1; j <= kMaxQubits; ++j) {
      for (int c = 0; c < 3; ++c) {
        if (!SameWritten(a.J(i, j, c), b.J(i, j, c)))
          return Difference(Place("J", i, j, c), a.J(i, j, c), b.J(i, j, c));
      }
    }
    for (int c = 0; c < kFieldParameters; ++c) {
      if (!SameWritten(a.Field(i, c), b.Field(i, c)))
        return Difference(Place("Field", i, c), a.Field(i, c), b.Field(i, c));
    }
  }
  const std::string d[] = {
      Difference("FieldSteps", a.FieldSteps, b.FieldSteps),
      Difference("IntermediateSteps", a.IntermediateSteps, b.IntermediateSteps),
      Difference("TimeStepMode", a.TimeStepMode, b.TimeStepMode),
      Difference("TimeStep (physical)", PhysicalTimeStep(a), PhysicalTimeStep(b)),
      Difference("InitialState", a.InitialState, b.InitialState),
      Difference("CheckNorm", a.CheckNorm, b.CheckNorm),
      a.About == b.About ? std::string() : "About: \"" + a.About + "\" / \"" + b.About + "\"",
  };
  for (const std::string& difference : d) {
    if (!difference.empty())
      return difference;
  }
  return {};
}

// The highest qubit that holds a value other than 0 (at least 2, the least
// count of a set): the writer writes every pair and qubit up to it, and all
// beyond it read back as 0 whatever the count.
int QubitsHeld(const MIRecord& r) {
  for (int q = kMaxQubits; q > 2; --q) {
    for (int other = 1; other <= kMaxQubits; ++other) {
      for (int c = 0; c < 3; ++c) {
        if (r.J(q, other, c) != 0 || r.J(other, q, c) != 0)
          return q;
      }
    }
    for (int c = 0; c < kFieldParameters; ++c) {
      if (r.Field(q, c) != 0)
        return q;
    }
  }
  return 2;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  BindingFailure failure;
  if (!lexnum::float8_vector_dll().Bind(&failure)) {
    std::fprintf(stderr, "cannot bind %s from %s: %s\n", failure.library.c_str(),
                 LibraryDirectory().c_str(), failure.reason.c_str());
    std::abort();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MIRecord first = Read(std::string_view(reinterpret_cast<const char*>(data), size), 1);
  // The writer puts "(none)" for an empty description into the record itself.
  const std::string text = MIFileText(first, QubitsHeld(first));
  const MIRecord& second = Read(text, 2);
  if (const std::string difference = FirstDifference(first, second); !difference.empty()) {
    std::fprintf(stderr, "the round trip changed %s\n", difference.c_str());
    std::abort();
  }
  return 0;
}
