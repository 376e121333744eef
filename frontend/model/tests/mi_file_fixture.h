// A set directory of its own for every micro-instruction file test, and a
// fresh state.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "file_text.h"
#include "mi_file.h"
#include "seed_generator.h"
#include "tarsel_core.h"

namespace tarsel {

// Whether two records hold the same file values: every element of J (the
// pairs in either order) and Field, the counts, the time step and its mode,
// the initial state, the norm check and the description. Not-a-number equals
// itself here; the first difference is named.
inline ::testing::AssertionResult SameFileValues(const MIRecord& a, const MIRecord& b) {
  auto differ = [](double x, double y) { return !(x == y || (std::isnan(x) && std::isnan(y))); };
  auto failure = [](const std::string& what, auto x, auto y) {
    return ::testing::AssertionFailure() << what << ": " << x << " != " << y;
  };
  for (int i = 1; i <= kMaxQubits; ++i) {
    const std::string qubit = std::to_string(i) + ", ";
    for (int j = 1; j <= kMaxQubits; ++j) {
      for (int c = 0; c < 3; ++c) {
        if (differ(a.J(i, j, c), b.J(i, j, c)))
          return failure("J(" + qubit + std::to_string(j) + ", " + std::to_string(c) + ")",
                         a.J(i, j, c), b.J(i, j, c));
      }
    }
    for (int c = 0; c < kFieldParameters; ++c) {
      if (differ(a.Field(i, c), b.Field(i, c)))
        return failure("Field(" + qubit + std::to_string(c) + ")", a.Field(i, c), b.Field(i, c));
    }
  }
  if (a.FieldSteps != b.FieldSteps)
    return failure("FieldSteps", a.FieldSteps, b.FieldSteps);
  if (a.IntermediateSteps != b.IntermediateSteps)
    return failure("IntermediateSteps", a.IntermediateSteps, b.IntermediateSteps);
  if (differ(a.TimeStep, b.TimeStep))
    return failure("TimeStep", a.TimeStep, b.TimeStep);
  if (a.TimeStepMode != b.TimeStepMode)
    return failure("TimeStepMode", a.TimeStepMode, b.TimeStepMode);
  if (a.InitialState != b.InitialState)
    return failure("InitialState", a.InitialState, b.InitialState);
  if (a.CheckNorm != b.CheckNorm)
    return failure("CheckNorm", a.CheckNorm, b.CheckNorm);
  if (a.About != b.About)
    return failure("About", a.About, b.About);
  return ::testing::AssertionSuccess();
}

class MIFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetCore();
    RestartRandom();
    char dir[] = "/tmp/tarsel-mi-test.XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    dir_ = dir;
    Core().MISetDir = dir_ + "/";
    Core().QubitCount = 2;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  MIRecord& Slot(int k, const std::string& name) {
    MIRecord& r = Core().MITable(k);
    r.Used = kTrue;
    r.Name = name;
    if (Core().MICount < k)
      Core().MICount = static_cast<int16_t>(k);
    return r;
  }

  std::string FileText(const std::string& name) { return testing::ReadAll(dir_ + "/" + name); }

  void WriteText(const std::string& name, const std::string& text) {
    std::ofstream(dir_ + "/" + name, std::ios::binary) << text;
  }

  // Writes slot `from` and reads its file back into slot `to`.
  void RoundTrip(int from, int to) {
    ASSERT_EQ(WriteMIFile(from), 0);
    ASSERT_EQ(ReadMIFile(Core().MISetDir + Core().MITable(from).Name, to), 0);
  }

  std::string dir_;
};

}  // namespace tarsel
