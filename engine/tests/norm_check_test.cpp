// The norm check at the start of an executed operation, reached by
// disturbing the engine's state vector between two calls (in-process).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "korvex.h"
#include "model/numerics.h"

namespace {

TEST(NormCheck, DisturbedStateFailsAtTheNextOperation) {
  const auto previous = std::filesystem::current_path();
  char tmpl[] = "/tmp/korvex-norm.XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  std::filesystem::current_path(tmpl);
  std::ofstream("a.mi") << "HEISENBERG INTERACTION\n1 2 0 0 1\nEND\n";
  // The operation file is listed twice, so a second operation remains to be executed after the
  // state has been changed.
  std::ofstream("prog.tsp") << "@a.mi\n@a.mi\n";
  int32_t status = 0, more = 0, step_mode = 1, no_output = 1, operation = -1;
  int32_t pause[4] = {0, 0, 0, 0};
  double x[32], y[32], z[32];
  char name[32];
  std::memset(name, ' ', sizeof name);
  std::memcpy(name, "prog.tsp", 8);
  // The operation counter starts at -1; after the first call it reads 1.
  korvexdll(&status, &more, &step_mode, &no_output, &operation, x, y, z, pause, name, 32);
  ASSERT_EQ(status, 0);
  ASSERT_EQ(operation, 1);
  // Scaling the index-3 amplitude by 1.001 raises the norm to 1.001^2 = 1.002001, which exceeds
  // the tolerance.
  korvex::Numerics().psi_r[3] *= 1.001;  // all spins up, slightly too long
  // The sentinel in x[0] shows whether the failing call overwrote the qubit values.
  x[0] = 7.0;
  korvexdll(&status, &more, &step_mode, &no_output, &operation, x, y, z, pause, name, 32);
  EXPECT_EQ(status, -21);
  EXPECT_EQ(operation, 1) << "the counter is not advanced";
  EXPECT_EQ(x[0], 7.0) << "the failing operation leaves the qubit values";
  std::vector<std::string> log;
  std::ifstream in("korvexdll.log");
  for (std::string line; std::getline(in, line);)
    log.push_back(line);
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[log.size() - 2], " <psi(t)|psi(t)> = 1.002001");
  EXPECT_EQ(log.back(), " <psi(t)|psi(t)> = 1 (ground state) ?");
  // The previous directory is restored before the temporary one is removed, so that the process
  // never sits in a deleted directory.
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(tmpl);
}

}  // namespace
