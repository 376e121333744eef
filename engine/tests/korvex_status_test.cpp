// Every failure status of korvexdll with its log lines.
#include "korvex_harness.h"

namespace korvex_test {
namespace {

// One parameter row: a malformed input text, the status that Start must leave in caller.status,
// and the exact lines the log must end with.
struct StatusCase {
  const char* what;
  const char* micro_instruction;  // written as m.mi, named by the program
  // The cases use codes from -3 to -24, and several share one code (-11 for "mfield ?", "Lring ?"
  // and "Ltrace ?"), so log_tail is what tells those failures apart.
  int32_t status;
  std::vector<std::string> log_tail;  // the last lines of the log
};

// gtest calls this to print a parameter in failure messages, so a failing case is shown by its
// description rather than by its whole input text.
void PrintTo(const StatusCase& c, std::ostream* os) {
  *os << c.what;
}

// EngineTest supplies the file helpers (Write, Lines, Count) and WithParamInterface supplies
// GetParam, so each test body runs once per StatusCase.
class StatusCodes : public EngineTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(StatusCodes, ReportsStatusAndLogLines) {
  const StatusCase& c = GetParam();
  // The case text is never the program itself: prog.tsp holds only an @ line, so every failure
  // below is raised while reading a file included one level down.
  Write("m.mi", c.micro_instruction);
  Write("prog.tsp", "@m.mi\n");
  Caller caller;
  caller.step_mode = 0;
  caller.pause[3] = 0;
  // On these inputs Start returns with a negative status, and the log has already been written
  // when it returns.
  caller.Start("prog.tsp");
  EXPECT_EQ(caller.status, c.status) << c.what;
  const auto log = Lines("korvexdll.log");
  // This must be an ASSERT rather than an EXPECT: if the log were shorter than the tail, the
  // iterator arithmetic on the next line would step before begin().
  ASSERT_GE(log.size(), c.log_tail.size()) << c.what;
  const std::vector<std::string> tail(log.end() - static_cast<long>(c.log_tail.size()), log.end());
  EXPECT_EQ(tail, c.log_tail) << c.what;
  EXPECT_EQ(Count(log, "Timing information"), 0) << "an error exit writes no timing table";
  // The run is over: a plain call has nothing to continue.
  caller.Call();
  EXPECT_EQ(caller.more_steps, 0);
}

// Paired cases mark boundaries: "qubit 0" and "qubit 17" both give -5, so valid qubits are 1 to
// 16. "No coupling" gives -19 when a valid SPIN section has no HEISENBERG section. The two 1e300
// cases differ only by CHECK NORM, which moves the NaN report from -24 (propagation) to -23 (each
// time step).
INSTANTIATE_TEST_SUITE_P(
    Input, StatusCodes,
    ::testing::Values(
        StatusCase{"coupling line",
                   "HEISENBERG INTERACTION\n1 2 0 x 1\nEND\n",
                   -3,
                   {"  i,j,x,y,z expected !"}},
        StatusCase{"coupling line too short",
                   "HEISENBERG INTERACTION\n1 2 0\nEND\n",
                   -3,
                   {"  i,j,x,y,z expected !"}},
        StatusCase{"end of file inside couplings",
                   "HEISENBERG INTERACTION\n1 2 0 0 1\n",
                   -3,
                   {"  Missing END (HEISENBERG INTERACTION) ?"}},
        StatusCase{"same qubit",
                   "HEISENBERG INTERACTION\n5 5 0 0 1\nEND\n",
                   -4,
                   {"  Connection should refer to two different points"}},
        StatusCase{"qubit 17",
                   "HEISENBERG INTERACTION\n1 17 0 0 1\nEND\n",
                   -5,
                   {"  i < 0 or j > max_sites ?"}},
        StatusCase{"qubit 0",
                   "HEISENBERG INTERACTION\n0 2 0 0 1\nEND\n",
                   -5,
                   {"  i < 0 or j > max_sites ?"}},
        StatusCase{"spin label", "SPIN : x\n0 0 0 0 0 0 0\nEND\n", -7, {"  label_of_spin ?"}},
        StatusCase{"spin label range",
                   "SPIN : 17\n0 0 0 0 0 0 0\nEND\n",
                   -8,
                   {" label_of_spin out of range ?"}},
        StatusCase{"field line",
                   "SPIN : 1\n0 0 0 0 0 0\nEND\n",
                   -9,
                   {"  Hx0,Hx1,ox1,Hy0,Hy1,oy1,Hz0,Hz1,oz1, ? phi_x,phi_y,phi_z ?"}},
        StatusCase{"field line at end of file",
                   "SPIN : 1\n",
                   -9,
                   {"  Hx0,Hx1,ox1,Hy0,Hy1,oy1,Hz0,Hz1,oz1, ? phi_x,phi_y,phi_z ?"}},
        StatusCase{"spin END", "SPIN : 1\n0 0 0 0 0 0 0\nend\n", -10, {"  Missing END (SPIN :) ?"}},
        StatusCase{"mfield", "NUMBER OF FIELD STEPS\nabc\nEND\n", -11, {"  mfield ?"}},
        StatusCase{"mfield at end of file", "NUMBER OF FIELD STEPS\n\n\n", -11, {"  mfield ?"}},
        StatusCase{"mfield END",
                   "NUMBER OF FIELD STEPS\n2\n\nEND\n",
                   -12,
                   {"  Missing END (NUMBER OF FIELD STEPS) ?"}},
        StatusCase{"m", "NUMBER OF INTERMEDIATE TIME STEPS\n1.5e\nEND\n", -13, {"  m ?"}},
        StatusCase{"m END",
                   "NUMBER OF INTERMEDIATE TIME STEPS\n2\n",
                   -14,
                   {"  Missing END (INTERMEDIATE TIME STEPS) ?"}},
        StatusCase{"tau", "TIME STEP\nfast\nEND\n", -15, {"  tau ?"}},
        StatusCase{"tau END", "TIME STEP\n0.1\nEN D\n", -16, {"  Missing END (TIME STEP) ?"}},
        StatusCase{"seed", "INITIAL STATE : RANDOM\nseed\nEND\n", -17, {"  iseed ?"}},
        StatusCase{"initial state END",
                   "INITIAL STATE : SPIN UP\n\nEND\n",
                   -18,
                   {"  Missing END (INITIAL STATE) ?"}},
        StatusCase{"random state END",
                   "INITIAL STATE : RANDOM\n3\n",
                   -18,
                   {"  Missing END (INITIAL STATE) ?"}},
        StatusCase{"no coupling",
                   "SPIN : 2\n0 0 0 0 0 0 0\nEND\n",
                   -19,
                   {" Number of connections should be > 0"}},
        StatusCase{"unused value", "SUB-SYSTEM SIZE\nfour\nEND\n", -11, {"  Lring ?"}},
        StatusCase{"unused value 2", "SPINS TO BE TRACED OUT\n\n", -11, {"  Ltrace ?"}},
        StatusCase{"unused value 3",
                   "START RANFX FROM\n1 2\n",
                   -12,
                   {"  Missing END (START RANFX FROM) ?"}},
        StatusCase{
            "unused END", "SUB-SYSTEM SIZE\n4\n", -12, {"  Missing END (SUB-SYSTEM SIZE) ?"}},
        StatusCase{"unused END 2",
                   "SPINS TO BE TRACED OUT\n4\nnothing\n",
                   -12,
                   {"  Missing END (SPINS TO BE TRACED OUT) ?"}},
        // A field so large that the state becomes not-a-number.
        StatusCase{"norm after a time step",
                   "CHECK NORM\nHEISENBERG INTERACTION\n1 2 0 0 1\nEND\nSPIN : 1\n"
                   "1e300 0 0 0 0 0 0\nEND\nTIME STEP\n1e300\nEND\n",
                   -23,
                   {" <psi(t)|psi(t)> = NaN", " <psi(t)|psi(t)> = 1 ? (each time step)"}},
        StatusCase{"norm after a field step",
                   "HEISENBERG INTERACTION\n1 2 0 0 1\nEND\nSPIN : 1\n"
                   "1e300 0 0 0 0 0 0\nEND\nTIME STEP\n1e300\nEND\n",
                   -24,
                   {" <psi(t)|psi(t)> = NaN", " <psi(t)|psi(t)> = 1 ? (propagation) "}}),
    [](const ::testing::TestParamInfo<StatusCase>& info) {
      // Builds the gtest test name, which may hold only letters, digits and underscores: every
      // other character becomes '_', so "qubit 17" becomes "qubit_17" and "spin END" becomes
      // "spin_END".
      std::string name;
      for (char ch : std::string(info.param.what))
        name += std::isalnum(ch) ? ch : '_';
      return name;
    });

// Covers failures before any section is parsed (empty names, missing files, an unwritable log) and
// the limit on @ nesting.
class StartAndNesting : public EngineTest {};

// With an empty name the log holds only these four lines (the banner, a blank line and two lines
// naming no file), and the status is -1001.
TEST_F(StartAndNesting, BlankProgramName) {
  Caller c;
  c.Start("");
  EXPECT_EQ(c.status, -1001);
  EXPECT_EQ(
      Lines("korvexdll.log"),
      (std::vector<std::string>{" ***    Tarsel (TSL)   ***", "",
                                " ==> Program input data file: ", " No input data file ?: "}));
}

// -1001 means the name does not exist; -1002 means it exists but cannot be opened as a file, and a
// directory named adir.tsp produces exactly that.
TEST_F(StartAndNesting, MissingOrUnreadableProgramFile) {
  Caller c;
  c.Start("nothere.tsp");
  EXPECT_EQ(c.status, -1001);
  EXPECT_EQ(Lines("korvexdll.log").back(), " Input data file inquire error: nothere.tsp");
  std::filesystem::create_directory("adir.tsp");
  c.Start("adir.tsp");
  EXPECT_EQ(c.status, -1002);
  EXPECT_EQ(Lines("korvexdll.log").back(), " Input data file open error: adir.tsp");
}

// A directory sits at the log's path, so the log cannot be created. Start returns -1000, leaves
// more_steps at the 3 the caller set, and does not replace the directory.
TEST_F(StartAndNesting, LogThatCannotBeCreated) {
  Write("prog.tsp", "");
  std::filesystem::create_directory("korvexdll.log");
  Caller c;
  c.more_steps = 3;
  c.Start("prog.tsp");
  EXPECT_EQ(c.status, -1000);
  EXPECT_EQ(c.more_steps, 3);
  EXPECT_TRUE(std::filesystem::is_directory("korvexdll.log"));
}

// Included files use the same two codes as the program file. The "! remark" after the name is
// ignored, so the file looked up is gone.mi, as the log line shows.
TEST_F(StartAndNesting, MissingAndUnopenableAtFiles) {
  Write("prog.tsp", "@gone.mi  ! remark\n");
  Caller c;
  c.Start("prog.tsp");
  EXPECT_EQ(c.status, -1001);
  auto log = Lines("korvexdll.log");
  EXPECT_EQ(
      std::vector<std::string>(log.end() - 3, log.end()),
      (std::vector<std::string>{" ==> Current input data file: gone.mi",
                                "  I/O error inquiring @gone.mi", "  Halted executing @..."}));
  // sub.mi exists as a directory, so inquiring succeeds and opening fails, giving -1002 instead of
  // -1001.
  std::filesystem::create_directory("sub.mi");
  Write("prog.tsp", "@sub.mi\n");
  c.Start("prog.tsp");
  EXPECT_EQ(c.status, -1002);
  log = Lines("korvexdll.log");
  EXPECT_EQ(std::vector<std::string>(log.end() - 2, log.end()),
            (std::vector<std::string>{"  I/O error opening @sub.mi", "  Halted executing @..."}));
}

// prog.tsp is level 1 and f2 to f16 are levels 2 to 16. Because f16 names f17, which would be
// level 17, the run fails with -1003 even though f17.mi exists and is empty.
TEST_F(StartAndNesting, SixteenFilesDeepIsTheLimit) {
  // Level 1 is the program; files 2 .. 16 nest, and 16 names a 17th.
  Write("prog.tsp", "@f2.mi\n");
  for (int k = 2; k <= 16; ++k) {
    char name[16], line[16];
    std::snprintf(name, sizeof name, "f%d.mi", k);
    std::snprintf(line, sizeof line, "@f%d.mi\n", k + 1);
    Write(name, line);
  }
  Write("f17.mi", "");
  Caller c;
  c.Start("prog.tsp");
  EXPECT_EQ(c.status, -1003);
  const auto log = Lines("korvexdll.log");
  EXPECT_EQ(
      std::vector<std::string>(log.end() - 3, log.end()),
      (std::vector<std::string>{"  I/O error opening @f17.mi", "  program_stack >= max_stack ?",
                                "  Halted executing @..."}));
  // One level less is fine.
  Write("f16.mi", "");
  c.step_mode = 0;
  c.Start("prog.tsp");
  EXPECT_EQ(c.status, 0);
  EXPECT_EQ(c.more_steps, 0);
}

TEST_F(StartAndNesting, AllPairsFitAndRepeatsReplace) {
  // 16 qubits have only 120 distinct pairs, so the pair limit of 255 is
  // never reached; a repeated pair keeps one entry with the later values.
  std::string text = "HEISENBERG INTERACTION\n";
  // Each pair is written larger index first ("2 1", "3 1", …), giving 16*15/2 = 120 lines.
  for (int i = 1; i <= 16; ++i) {
    for (int j = i + 1; j <= 16; ++j) {
      char line[32];
      std::snprintf(line, sizeof line, "%d %d 0 0 1\n", j, i);
      text += line;
    }
  }
  // Repeats the first pair written, (2,1), with a z value of 2 instead of 1.
  text += "2 1 0 0 2\nEND\n";
  Write("m.mi", text);
  Write("prog.tsp", "@m.mi\n");
  Caller c;
  c.step_mode = 0;
  c.Start("prog.tsp");
  EXPECT_EQ(c.status, 0);
  const auto log = Lines("korvexdll.log");
  // Exactly 120 table rows end in two zeros, so the repeat added no 121st entry.
  EXPECT_EQ(Count(log, ")        0.00000        0.00000"), 120);
  // Entry 1 is printed as (1,2), smaller index first, and carries the later z value of 2.00000.
  EXPECT_TRUE(LogHas("    1  (  1,  2)        0.00000        0.00000        2.00000"));
  // The last entry, number 120, is (15,16), the highest pair.
  EXPECT_TRUE(LogHas("  120  ( 15, 16)        0.00000        0.00000        1.00000"));
}

}  // namespace
}  // namespace korvex_test
