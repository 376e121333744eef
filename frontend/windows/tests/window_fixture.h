// The fixture of the window tests: a fresh TarselCore, a temporary data root
// holding a copy of the shipped data (micro-instruction sets, help, sample
// programs), and the scripted modal driver, so that every message box is
// checked word for word and no test waits on a modal window.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "scripted_modal_driver.h"

namespace tarsel::testing {

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The temporary data root, ending in the separator; Core().DataRoot is set
  // to it.
  const std::string& DataRoot() const { return data_root_; }
  // Reads a whole file below the data root ("" when it cannot be read).
  std::string ReadDataFile(const std::string& relative) const;
  // Writes a whole file below the data root, creating its directories.
  void WriteDataFile(const std::string& relative, const std::string& contents) const;

  std::unique_ptr<ScriptedModalDriver> driver_;

 private:
  std::string data_root_;
  std::string previous_directory_;
};

}  // namespace tarsel::testing
