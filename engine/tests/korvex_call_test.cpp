// The call protocol of korvexdll: commands, return points, pauses.
#include "korvex_harness.h"

namespace korvex_test {
namespace {

// Fixture for the call protocol. Each test runs in the fresh temporary folder that EngineTest
// makes, so the files a test writes and the files the engine leaves never meet another test's
// files.
class CallProtocol : public EngineTest {
 protected:
  // Writes a program of three micro-instruction files with a breakpoint line between a.mi and
  // b.mi. The include spells initialize.mi in another letter case, and TypicalFourCallRun expects
  // three operations from this program.
  void WriteTypicalProgram() {
    Write("initialize.mi", "INITIAL STATE : SPIN UP\nEND\n" + MicroInstruction(1, 1, 0.1));
    Write("a.mi", MicroInstruction(1, 2, 0.1));
    Write("b.mi", MicroInstruction(2, 1, 0.1));
    Write("prog.tsp", "!Quantum program /x/prog.tsp\n@Initialize.MI\n@a.mi\n!BREAKPOINT\n@b.mi\n");
  }
};

// The engine must already be loaded, because RTLD_NOLOAD only returns a handle for an object that
// is already in the process and never loads one. The handle adds a reference, which dlclose gives
// back.
TEST(Library, ExportsTheEntryPointAlone) {
  ASSERT_NE(LoadEngine(), nullptr);
  // Built the same way as the path in LoadEngine, so that it names the same object.
  const std::string path =
      std::string(std::getenv("TARSEL_BIN_DIR") ? std::getenv("TARSEL_BIN_DIR") : ".") +
      "/libkorvex.so";
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
  ASSERT_NE(handle, nullptr);
  EXPECT_NE(dlsym(handle, "korvexdll"), nullptr);
  // The engine's own functions and the static number reader stay inside.
  for (const char* internal :
       {"_ZN6korvex9TheEngineEv", "_ZN6tarsel7numread12ReadFromTextEPKclPNS0_4ItemEi"}) {
    // Streaming the symbol into the failure message shows which internal name leaked out.
    EXPECT_EQ(dlsym(handle, internal), nullptr) << internal;
  }
  dlclose(handle);
}

// Step mode (the Caller default) returns after each operation. Start runs operation 1, two calls
// run operations 2 and 3, and the fourth call finds no operation: it leaves operation at 3 and
// sets more_steps to 0.
TEST_F(CallProtocol, TypicalFourCallRun) {
  WriteTypicalProgram();
  Caller c;
  c.Start("prog.tsp");
  EXPECT_EQ(c.status, 0);
  EXPECT_EQ(c.operation, 1);
  EXPECT_EQ(c.more_steps, 1);
  EXPECT_EQ(c.pause[0], 0);
  EXPECT_NEAR(c.z[0], 0.0, 1e-12);  // all spins up
  c.Call();
  EXPECT_EQ(c.operation, 2);
  EXPECT_EQ(c.more_steps, 1);
  c.Call();
  EXPECT_EQ(c.operation, 3);
  EXPECT_EQ(c.more_steps, 1);
  c.Call();
  EXPECT_EQ(c.status, 0);
  EXPECT_EQ(c.operation, 3);
  EXPECT_EQ(c.more_steps, 0);
  EXPECT_EQ(c.pause[0], 0);
  // The three operation headers appear once each, and the timing block is written only once, at
  // the run end.
  const auto log = Lines("korvexdll.log");
  EXPECT_EQ(Count(log, " --- Operation number "), 3);
  EXPECT_EQ(Count(log, "*** Timing information ***"), 1);
  // These two files exist even though Caller's default no_output is 1.
  EXPECT_TRUE(Exists("final.state"));
  EXPECT_TRUE(Exists("final_state.out"));
  // A call after the run end has nothing to continue.
  c.Call();
  EXPECT_EQ(c.status, 0);
  EXPECT_EQ(c.more_steps, 0);
}

// With step_mode 0 the Start call alone runs all three operations and the run end.
TEST_F(CallProtocol, RunsToTheEndInOneCallWithoutStepMode) {
  WriteTypicalProgram();
  Caller c;
  c.step_mode = 0;
  c.Start("prog.tsp");
  EXPECT_EQ(c.status, 0);
  EXPECT_EQ(c.operation, 3);
  EXPECT_EQ(c.more_steps, 0);
}

TEST_F(CallProtocol, ResetLeavesTheCallersVariables) {
  WriteTypicalProgram();
  Caller c;
  c.Start("prog.tsp");
  // The odd values show what the reset command (operation -2) writes. It sets status to 0 and
  // leaves more_steps and operation as the caller set them.
  c.more_steps = 7;
  c.status = 5;
  c.operation = -2;
  c.Call();
  EXPECT_EQ(c.status, 0);
  EXPECT_EQ(c.more_steps, 7);
  EXPECT_EQ(c.operation, -2);
  // The log was closed: a plain call has no run to continue.
  c.operation = 1;
  c.Call();
  EXPECT_EQ(c.more_steps, 0);
  EXPECT_EQ(c.operation, 1);
}

// one.mi has 2 field steps of 2 intermediate steps. With pause[3] at 1, Start halts at (1, 1). A
// start (-1) or reset (-2) command sent while pause[0] is 1 only resumes the run to (1, 2).
TEST_F(CallProtocol, StartOrResetWhilePausedContinues) {
  Write("one.mi", MicroInstruction(2, 2, 0.1));
  Write("prog.tsp", "@one.mi\n");
  // Each command gets a fresh Caller. Start clears pause[0..2] but keeps pause[3], the pause
  // request.
  for (int32_t command : {-1, -2}) {
    Caller c;
    c.pause[3] = 1;
    c.Start("prog.tsp");
    ASSERT_EQ(c.pause[0], 1);
    EXPECT_EQ(c.pause[1], 1);
    EXPECT_EQ(c.pause[2], 1);
    c.operation = command;
    c.status = 9;
    c.Call();
    EXPECT_EQ(c.status, 9) << "a continuation leaves status alone";
    EXPECT_EQ(c.pause[0], 1);
    EXPECT_EQ(c.pause[1], 1);
    EXPECT_EQ(c.pause[2], 2);
    EXPECT_EQ(c.operation, command);
  }
}

// pause[3] at -1 halts at each field step and again after an operation completes, where pause[0]
// becomes -1. A -1 or -2 command at that boundary does not start or reset. It reads on to the run
// end.
TEST_F(CallProtocol, StartOrResetAtABoundaryPauseContinues) {
  Write("one.mi", MicroInstruction(1, 1, 0.1));
  Write("prog.tsp", "@one.mi\n");
  for (int32_t command : {-1, -2}) {
    Caller c;
    c.pause[3] = -1;
    c.Start("prog.tsp");
    ASSERT_EQ(c.pause[0], 1);
    c.Call();
    ASSERT_EQ(c.pause[0], -1);
    c.operation = command;
    c.Call();  // reads on to the end of the program: the run end
    EXPECT_EQ(c.status, 0);
    EXPECT_EQ(c.more_steps, 0);
    EXPECT_EQ(c.pause[0], 0);
    EXPECT_EQ(c.operation, command);
    // A single timing block shows that the run end was written once.
    EXPECT_EQ(Count(Lines("korvexdll.log"), "*** Timing information ***"), 1);
  }
}

TEST_F(CallProtocol, PauseEveryIntermediateStep) {
  Write("one.mi", MicroInstruction(2, 2, 0.1));
  Write("prog.tsp", "@one.mi\n");
  Caller c;
  c.no_output = 0;
  c.pause[3] = 1;
  c.Start("prog.tsp");
  // The empty operation before "@one.mi" ended below the top level.
  EXPECT_EQ(c.more_steps, 1);
  // The value 5 marks more_steps, so the check inside the loop can see that resumed calls do not
  // write it.
  c.more_steps = 5;
  // The expected (field step, intermediate step) pairs, with the field step as the outer loop: 2 ×
  // 2 gives four pauses.
  const int expected[][2] = {{1, 1}, {1, 2}, {2, 1}, {2, 2}};
  std::vector<size_t> record_lines;
  for (int k = 0; k < 4; ++k) {
    if (k > 0)
      c.Call();
    ASSERT_EQ(c.status, 0);
    EXPECT_EQ(c.pause[0], 1);
    EXPECT_EQ(c.pause[1], expected[k][0]);
    EXPECT_EQ(c.pause[2], expected[k][1]);
    if (k > 0) {
      EXPECT_EQ(c.more_steps, 5) << "a resumed call leaves more_steps";
    }
    record_lines.push_back(Lines("qubit01.out").size());
  }
  // header, operation line, start record; field step 1's record is written
  // by the call that resumes from (1, 2).
  EXPECT_EQ(record_lines, (std::vector<size_t>{3, 3, 4, 4}));
  c.Call();  // completes the operation: boundary pause
  EXPECT_EQ(c.pause[0], -1);
  EXPECT_EQ(c.more_steps, 1);
  EXPECT_EQ(c.operation, 1);
  // Five lines: the header, the operation line, the start record and one record for each of the 2
  // field steps.
  EXPECT_EQ(Lines("qubit01.out").size(), 5u);
  c.Call();  // clears it and reads the end of the program
  EXPECT_EQ(c.pause[0], 0);
  EXPECT_EQ(c.more_steps, 0);
  // Six calls in all: Start, three resumes over the four pauses, the call that reaches the
  // boundary pause and the call that reads the end.
  EXPECT_EQ(c.calls, 6);
}

// With pause[3] at -1 the run halts at field steps 1, 2 and 3. At step n, only the records of the
// steps before n are in the file.
TEST_F(CallProtocol, PauseEveryFieldStepComesBeforeItsRecords) {
  Write("one.mi", MicroInstruction(3, 2, 0.1));
  Write("prog.tsp", "@one.mi\n");
  Caller c;
  c.no_output = 0;
  c.pause[3] = -1;
  c.Start("prog.tsp");
  for (int n = 1; n <= 3; ++n) {
    if (n > 1)
      c.Call();
    EXPECT_EQ(c.pause[0], 1);
    EXPECT_EQ(c.pause[1], n);
    EXPECT_EQ(c.pause[2], 1);
    // For example, n = 3 gives 3 + 2 = 5 lines: the header, the operation line, the start record
    // and the records of steps 1 and 2.
    EXPECT_EQ(Lines("qubit01.out").size(), static_cast<size_t>(3 + n - 1));
  }
  c.Call();
  EXPECT_EQ(c.pause[0], -1);
  EXPECT_EQ(Lines("qubit01.out").size(), 6u);
  const auto last = Lines("qubit01.out").back();
  // The first two fields of the last record, each six wide, both read 3.
  EXPECT_EQ(last.substr(0, 12), "     3     3");
  c.Call();
  EXPECT_EQ(c.more_steps, 0);
}

// The paused run must give bit-for-bit the same x, y and z as a run without pauses, so the checks
// compare doubles exactly.
TEST_F(CallProtocol, ResumedRunMatchesAnUnpausedRun) {
  Write("one.mi", "SPIN : 1\n0.3 0.2 1 0.1 0 0 0.5 0.1 2\nEND\n" + MicroInstruction(3, 4, 0.05));
  Write("prog.tsp", "@one.mi\n");
  Caller straight;
  straight.Start("prog.tsp");
  Caller paused;
  paused.pause[3] = 1;
  paused.Start("prog.tsp");
  paused.RunToEnd();
  ASSERT_EQ(paused.status, 0);
  // 3 × 4 = 12 intermediate pauses take Start plus 11 resumes. One more call completes the
  // operation at the boundary pause and a last one reads the end: 14 calls.
  EXPECT_EQ(paused.calls, 3 * 4 + 2);
  for (int j = 0; j < 2; ++j) {
    EXPECT_EQ(paused.x[j], straight.x[j]);
    EXPECT_EQ(paused.y[j], straight.y[j]);
    EXPECT_EQ(paused.z[j], straight.z[j]);
  }
}

TEST_F(CallProtocol, EmptyAndSkippedOperationsEndCallsInStepMode) {
  Write("init.mi", "INITIAL STATE : SPIN DOWN\nEND\n" + MicroInstruction(1, 1, 0.1));
  Write("state_only.mi", "INITIAL STATE : SPIN UP\nEND\n");
  Write("again.mi", "INITIAL STATE : SPIN UP\nEND\n" + MicroInstruction(1, 1, 0.1));
  Write("prog.tsp", "@init.mi\n@state_only.mi\n@again.mi\n");
  Caller c;
  c.Start("prog.tsp");
  EXPECT_EQ(c.operation, 1);
  EXPECT_NEAR(c.z[0], 1.0, 1e-12);
  // A marker value. The empty operation and the skipped operation must both return without writing
  // the x, y and z arrays.
  c.z[0] = 42.0;
  c.Call();  // empty
  EXPECT_EQ(c.operation, 1);
  EXPECT_EQ(c.more_steps, 1);
  EXPECT_EQ(c.z[0], 42.0);
  c.Call();  // skipped
  EXPECT_EQ(c.operation, 1);
  EXPECT_EQ(c.more_steps, 1);
  EXPECT_EQ(c.z[0], 42.0);
  // The skip message gives the full path in the temporary folder.
  EXPECT_TRUE(LogHas(" ==> Skipping input data file: " + dir() + "/again.mi"));
  c.Call();
  EXPECT_EQ(c.more_steps, 0);
}

// prog.tsp includes call.mp, which includes inner.tsp, which runs init.mi twice.
TEST_F(CallProtocol, BoundaryPausesWithPauseEveryAndNestedPrograms) {
  Write("init.mi", MicroInstruction(1, 1, 0.1));
  Write("inner.tsp", "@init.mi\n@init.mi\n");
  Write("call.mp", "@inner.tsp\n");
  Write("prog.tsp", "@call.mp\n");
  Caller c;
  c.step_mode = 1;
  c.pause[3] = -1;
  c.Start("prog.tsp");
  int boundaries = 0;
  // The cap of 50 calls stops a run that never ends. Before each call, the loop counts a boundary
  // pause if one is showing.
  while (c.status == 0 && c.more_steps != 0 && c.calls < 50) {
    boundaries += c.pause[0] == -1;
    c.Call();
  }
  EXPECT_EQ(c.status, 0);
  // Operation 2 is the second init.mi of the nested program.
  EXPECT_EQ(c.operation, 2);
  // Both operations of the nested program end below the top level: one
  // boundary pause, after the whole nested program.
  EXPECT_EQ(boundaries, 1);
}

// After Start halts in the first step, qubit01.out is replaced by a folder, so the resumed call
// cannot open it. That call ends with status -30 and keeps pause[0] at 1.
TEST_F(CallProtocol, ErrorInResumedCallLeavesPauseState) {
  Write("one.mi", MicroInstruction(2, 1, 0.1));
  Write("prog.tsp", "@one.mi\n");
  Caller c;
  c.no_output = 0;
  c.pause[3] = 1;
  c.Start("prog.tsp");
  ASSERT_EQ(c.pause[0], 1);
  std::filesystem::remove("qubit01.out");
  std::filesystem::create_directory("qubit01.out");
  c.Call();
  EXPECT_EQ(c.status, -30);
  EXPECT_EQ(c.pause[0], 1);
  // The log line names the pattern qubit%%.out, not the file qubit01.out.
  EXPECT_TRUE(LogHas(" Error opening qubit%%.out"));
  // The caller zeroes the pause record and starts afresh.
  std::filesystem::remove("qubit01.out");
  // Start clears pause[0..2], so this run begins afresh rather than resuming.
  c.Start("prog.tsp");
  EXPECT_EQ(c.status, 0);
}

}  // namespace
}  // namespace korvex_test
