// A set directory of its own for every micro-instruction file test, and a
// fresh state.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "file_text.h"
#include "mi_file.h"
#include "seed_generator.h"
#include "tarsel_core.h"

namespace tarsel {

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
