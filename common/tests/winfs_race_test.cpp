// Another process (a second instance in the same directory) creates and
// removes files while Tarsel works on them: a file that vanishes between the
// lookup and the use is "not found", never a crash.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "winfs.h"

namespace tarsel::fs {
namespace {

namespace stdfs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr auto kRaceTime = std::chrono::milliseconds(400);

class WinFsRaceTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/winfs-race.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    before_ = stdfs::current_path();
  }
  void TearDown() override {
    stop_ = true;
    if (churn_.joinable())
      churn_.join();
    stdfs::current_path(before_);
    stdfs::remove_all(root_);
  }

  // Creates and removes `name` (spelled in upper case) over and over; a file
  // appears whole, by rename, so a copy of it is either whole or nothing.
  void ChurnFile(const std::string& name) {
    churn_ = std::thread([this, name] {
      const std::string temp = root_ + "/.churn";
      while (!stop_) {
        std::ofstream(temp) << kContent;
        stdfs::rename(temp, root_ + "/" + name);
        std::error_code ignored;
        stdfs::remove(root_ + "/" + name, ignored);
      }
    });
  }
  void ChurnDirectory(const std::string& name) {
    churn_ = std::thread([this, name] {
      while (!stop_) {
        std::error_code ignored;
        stdfs::create_directory(root_ + "/" + name, ignored);
        stdfs::remove(root_ + "/" + name, ignored);
      }
    });
  }
  template <typename Body>
  void RepeatForAWhile(Body body) {
    const auto end = Clock::now() + kRaceTime;
    while (Clock::now() < end)
      body();
  }

  static constexpr const char* kContent = "a whole file";
  std::string root_;
  stdfs::path before_;
  std::atomic<bool> stop_{false};
  std::thread churn_;
};

TEST_F(WinFsRaceTest, CopyOfAVanishingFile) {
  ChurnFile("SOURCE.MI");
  int copied = 0;
  RepeatForAWhile([&] {
    if (CopyFile(root_ + "/source.mi", root_ + "/copy.mi")) {
      ++copied;
      std::ifstream in(root_ + "/copy.mi");
      ASSERT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), kContent);
    }
  });
  RecordProperty("copies", copied);
}

TEST_F(WinFsRaceTest, DeleteOfAVanishingFile) {
  ChurnFile("VICTIM.OUT");
  RepeatForAWhile([&] {
    const DeleteResult result = DeleteAllSpellings(root_ + "/victim.out");
    ASSERT_NE(result, DeleteResult::kFailed);
    ASSERT_NE(DeleteFile(root_ + "/Victim.Out"), DeleteResult::kFailed);
  });
}

TEST_F(WinFsRaceTest, ChangeIntoAVanishingDirectory) {
  ChurnDirectory("PROGS");
  const std::string home = root_;
  RepeatForAWhile([&] {
    // Where it succeeds, the directory may already be gone again.
    if (SetCurrentDirectory(root_ + "/progs")) {
      ASSERT_TRUE(SetCurrentDirectory(home));
    }
  });
}

}  // namespace
}  // namespace tarsel::fs
