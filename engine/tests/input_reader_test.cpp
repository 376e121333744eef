// The input reader on streams handed to it directly, and the clock rule.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "io/clock.h"
#include "io/engine_log.h"
#include "io/input.h"
#include "status.h"

namespace korvex {
namespace {

struct ReaderFixture : ::testing::Test {
  InputReader reader;
  EngineLog log;  // not open: lines go nowhere
  RunSwitches run;
  int L = 0;
  double eof_clock = -1.0;
  Operation op;
  ReadContext Context() { return {0, &L, &run, &log, &eof_clock}; }
  void TearDown() override { reader.CloseAll(); }
};

TEST_F(ReaderFixture, ReadErrorStopsTheRunInsteadOfLooping) {
  // A directory opens as a stream on Linux but every read fails.
  std::FILE* dir = std::fopen(std::filesystem::temp_directory_path().c_str(), "r");
  ASSERT_NE(dir, nullptr);
  ASSERT_TRUE(reader.Push(dir, "somewhere"));
  EXPECT_EQ(reader.ReadOperation(op, Context()), status_read_error);
  EXPECT_EQ(reader.depth(), 1);
}

// A stream that yields `text` and then fails, as a disk or network file can.
std::FILE* FailingStream(const char* text) {
  struct Source {
    const char* text;
    std::size_t left;
  };
  cookie_io_functions_t io{};
  io.read = [](void* cookie, char* buffer, std::size_t size) -> ssize_t {
    auto* source = static_cast<Source*>(cookie);
    if (source->left == 0) {
      errno = EIO;
      return -1;
    }
    const std::size_t n = size < source->left ? size : source->left;
    std::memcpy(buffer, source->text, n);
    source->text += n;
    source->left -= n;
    return static_cast<ssize_t>(n);
  };
  io.close = [](void* cookie) {
    delete static_cast<Source*>(cookie);
    return 0;
  };
  return fopencookie(new Source{text, std::strlen(text)}, "r", io);
}

TEST_F(ReaderFixture, ReadErrorInsideASectionIsReportedAsAReadError) {
  // Not as a missing value or END: the file did not say that.
  for (const char* text : {"HEISENBERG INTERACTION\n1 2 0 0 1\n", "NUMBER OF FIELD STEPS\n",
                           "NUMBER OF FIELD STEPS\n2\n", "SPIN : 1\n", "SPIN : 1\n1 2 3 4 5 6 7\n",
                           "INITIAL STATE : RANDOM\n", "SUB-SYSTEM SIZE\n4\n", "TIME STEP\n"}) {
    InputReader fresh;
    ASSERT_TRUE(fresh.Push(FailingStream(text), "failing")) << text;
    EXPECT_EQ(fresh.ReadOperation(op, Context()), status_read_error) << text;
    fresh.CloseAll();
  }
}

TEST_F(ReaderFixture, EndOfFileClosesTheLevelAndNotesTheTime) {
  std::FILE* text = std::tmpfile();
  std::fputs("HEISENBERG INTERACTION\r\n2 1 0.5 0 1\r\nEND\r\nINITIAL STATE : RANDOM\n\n0\nEND",
             text);
  std::rewind(text);
  ASSERT_TRUE(reader.Push(text, "memory"));
  EXPECT_EQ(reader.ReadOperation(op, Context()), status_ok);
  EXPECT_EQ(reader.depth(), 0);
  EXPECT_GE(eof_clock, 0.0);
  EXPECT_EQ(reader.name(), "memory");
  ASSERT_EQ(op.npairs, 1);
  EXPECT_EQ(op.pairs[0].i, 1);
  EXPECT_EQ(op.pairs[0].j, 2);
  EXPECT_FALSE(op.no_jx);
  EXPECT_TRUE(op.no_jy);
  EXPECT_EQ(op.initial_state, InitialState::kRandom);
  EXPECT_EQ(op.iseed, 1);  // raised to 1
  EXPECT_EQ(L, 2);
  EXPECT_FALSE(op.empty);
}

TEST_F(ReaderFixture, CouplingNotesUseTheSinglePrecisionThreshold) {
  std::FILE* text = std::tmpfile();
  std::fputs("HEISENBERG INTERACTION\n1 2 1e-10 1.0000001e-10 1\nEND\n", text);
  std::rewind(text);
  ASSERT_TRUE(reader.Push(text, "memory"));
  ReadContext context = Context();
  context.operation = 3;  // after the first executed operation L stays
  EXPECT_EQ(reader.ReadOperation(op, context), status_ok);
  EXPECT_TRUE(op.no_jx);
  EXPECT_FALSE(op.no_jy);
  EXPECT_EQ(L, 0);
}

TEST(Clock, ZeroReadingRepeatsThePreviousValue) {
  EXPECT_DOUBLE_EQ(ClockFromMilliseconds(1500), 1.5);
  EXPECT_DOUBLE_EQ(ClockFromMilliseconds(0), 1.5);
  EXPECT_DOUBLE_EQ(ClockFromMilliseconds(86399999), 86399.999);
  const double now = ClockSeconds();
  EXPECT_GE(now, 0.0);
  EXPECT_LT(now, 86400.0);
}

}  // namespace
}  // namespace korvex
