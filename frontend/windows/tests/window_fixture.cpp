/*
 * Gives each window test a fresh core and its own temporary copy of the shipped data. SetUp resets
 * the core, copies the data tree into a new directory and remembers the working directory.
 * TearDown checks that every scripted box came, restores that directory, deletes the copy and
 * resets the core again.
 */
#include "window_fixture.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tarsel_core.h"

namespace tarsel::testing {

namespace stdfs = std::filesystem;

void WindowTest::SetUp() {
  ResetCore();
  char pattern[] = "/tmp/tarsel-window-test-XXXXXX";
  // mkdtemp fills in the six X characters in place, so pattern then names the directory it
  // created.
  ASSERT_NE(mkdtemp(pattern), nullptr);
  data_root_ = std::string(pattern) + "/";
  stdfs::copy(TARSEL_DATA_DIR, data_root_, stdfs::copy_options::recursive);
  Core().DataRoot = data_root_;
  previous_directory_ = stdfs::current_path().string();
  driver_ = std::make_unique<ScriptedModalDriver>();
}

void WindowTest::TearDown() {
  if (driver_ != nullptr) {
    EXPECT_EQ(driver_->Pending(), 0u) << "scripted boxes that never came";
  }
  driver_.reset();
  std::error_code ignored;
  stdfs::current_path(previous_directory_, ignored);
  stdfs::remove_all(data_root_, ignored);
  ResetCore();
}

std::string WindowTest::ReadDataFile(const std::string& relative) const {
  std::ifstream in(data_root_ + relative, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WindowTest::WriteDataFile(const std::string& relative, const std::string& contents) const {
  const stdfs::path path = data_root_ + relative;
  stdfs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << contents;
}

}  // namespace tarsel::testing
