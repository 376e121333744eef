/*
 * Tests EntryPoint against the built liblexnum.so: binding at the first call, a missing entry
 * reported once until Unbind, a caller taking the failure instead of the handler, a missing
 * library, and the executable's directory as the default library directory.
 */
#include "entry_point.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace tarsel {
namespace {

using Float8Number = int32_t(double*, int32_t*, const char*, int32_t);

// Collects the failures reported while it lives.
class FailureLog {
 public:
  FailureLog() {
    SetBindingFailureHandler([this](const BindingFailure& f) { failures.push_back(f); });
  }
  // Clearing the handler leaves an empty function, which ReportBindingFailure skips, so no later
  // report reaches a destroyed log.
  ~FailureLog() { SetBindingFailureHandler(nullptr); }
  std::vector<BindingFailure> failures;
};

TEST(EntryPoint, BindsByNameAtTheFirstCallAndKeepsTheAddress) {
  FailureLog log;
  EntryPoint<Float8Number> read("lexnum", "float8_number_dll");
  EXPECT_FALSE(read.IsBound());
  double value = 0;
  int32_t ierr = -99;
  const char* text = "2.5";
  // The length 3 is that of "2.5"; the library is bound by this call, as IsBound was false just
  // before.
  const auto result = read(&value, &ierr, text, 3);
  ASSERT_TRUE(result.has_value()) << "liblexnum.so not found in " << LibraryDirectory();
  EXPECT_EQ(*result, 0);
  EXPECT_EQ(value, 2.5);
  EXPECT_EQ(ierr, 0);
  EXPECT_TRUE(read.IsBound());
  EXPECT_TRUE(log.failures.empty());
}

TEST(EntryPoint, AMissingEntryIsReportedOnce) {
  FailureLog log;
  EntryPoint<Float8Number> missing("lexnum", "no_such_entry_dll");
  double value = 0;
  int32_t ierr = 0;
  EXPECT_FALSE(missing(&value, &ierr, "1", 1).has_value());
  // With failed_ already set, the second call neither binds again nor reports, so the log keeps
  // one entry.
  EXPECT_FALSE(missing(&value, &ierr, "1", 1).has_value());
  ASSERT_EQ(log.failures.size(), 1u);
  EXPECT_EQ(log.failures[0].library, "liblexnum.so");
  EXPECT_EQ(log.failures[0].entry, "no_such_entry_dll");
  EXPECT_FALSE(log.failures[0].reason.empty());
  missing.Unbind();  // forgets the failure: the next call tries again
  // After Unbind, Bind calls BindEntry again and the handler is told a second time.
  EXPECT_FALSE(missing.Bind());
  EXPECT_EQ(log.failures.size(), 2u);
}

TEST(EntryPoint, ACallerThatReportsTheFailureItselfTakesItInsteadOfTheHandler) {
  FailureLog log;
  EntryPoint<Float8Number> missing("lexnum", "no_such_entry_dll");
  for (int attempt = 1; attempt <= 2; ++attempt) {
    BindingFailure failure;
    // A caller's BindingFailure receives the stored failure on each attempt, also on the second,
    // when no new binding is tried.
    EXPECT_FALSE(missing.Bind(&failure));
    EXPECT_EQ(failure.library, "liblexnum.so");
    EXPECT_EQ(failure.entry, "no_such_entry_dll");
    EXPECT_FALSE(failure.reason.empty());
  }
  // A later call without its own report does not report it again.
  double value = 0;
  int32_t ierr = 0;
  EXPECT_FALSE(missing(&value, &ierr, "1", 1).has_value());
  EXPECT_TRUE(log.failures.empty());
}

TEST(EntryPoint, AMissingLibraryIsReported) {
  FailureLog log;
  const std::string saved = LibraryDirectory();
  char dir[] = "/tmp/tarsel-empty-lib.XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  SetLibraryDirectory(dir);
  EntryPoint<Float8Number> read("lexnum", "float8_number_dll");
  EXPECT_FALSE(read.Bind());
  // Restored before the ASSERTs, which return early, so a failure leaves no override for later
  // tests.
  SetLibraryDirectory(saved);
  rmdir(dir);
  ASSERT_EQ(log.failures.size(), 1u);
  EXPECT_EQ(log.failures[0].library, "liblexnum.so");
  EXPECT_NE(log.failures[0].reason.find("liblexnum.so"), std::string::npos);
}

TEST(EntryPoint, LibrariesComeFromTheExecutablesDirectoryUnlessSet) {
  const std::string saved = LibraryDirectory();
  // An empty override makes LibraryDirectory fall back to the part of /proc/self/exe before its
  // last slash.
  SetLibraryDirectory("");
  char exe[4096] = {};
  ASSERT_GT(readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
  std::string expected(exe);
  expected.resize(expected.rfind('/'));
  EXPECT_EQ(LibraryDirectory(), expected);
  SetLibraryDirectory(saved);
}

}  // namespace
}  // namespace tarsel
