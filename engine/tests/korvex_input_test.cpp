// The input language as the engine reads it, seen through the log echo.
#include "korvex_harness.h"

namespace korvex_test {
namespace {

class InputFiles : public EngineTest {
 protected:
  // Runs prog.tsp to its end and returns the log.
  std::vector<std::string> Run(int32_t expected_status = 0) {
    Caller c;
    c.step_mode = 0;
    c.Start("prog.tsp");
    EXPECT_EQ(c.status, expected_status);
    last = c;
    return Lines("korvexdll.log");
  }
  // A copy of the caller from the latest Run, for checks on its x, y and z arrays.
  Caller last;
};

// Qubit 1's line has 13 values: 12 fill x, y, z and p, and the 13th is dropped. Qubit 2's 8 values
// fill x, y and the first z only. Qubit 3's 10 values fill x, y and z but not p. The text after
// "SPIN : 3" is ignored.
TEST_F(InputFiles, FieldLinesOfTwelveNineAndSevenValues) {
  Write("m.mi",
        "HEISENBERG INTERACTION\n1 3 0 0 1\nEND\n"
        "SPIN : 1\n1 2 3 4 5 6 7 8 9 10 11 12 13\nEND\n"
        "SPIN : 2\n1 2 3 4 5 6 7 8\nEND\n"
        "SPIN : 3   text after the number\n1 2 3 4 5 6 7 8 9 10\nEND\n");
  Write("prog.tsp", "@m.mi\n");
  const auto log = Run();
  const std::vector<std::string> expected = {
      "  x:    1        1.00000        2.00000        3.00000",
      "  z:    1        7.00000        8.00000        9.00000",
      "  p:    1       10.00000       11.00000       12.00000",
      "  z:    2        7.00000        0.00000        0.00000",
      "  p:    2        0.00000        0.00000        0.00000",
      "  z:    3        7.00000        8.00000        9.00000",
      "  p:    3        0.00000        0.00000        0.00000",
  };
  for (const auto& line : expected)
    EXPECT_EQ(Count(log, line), 1) << line;
}

// Qubit 2 reads -1 and -2, and the slash keeps values 3 to 12 from qubit 1's line.
TEST_F(InputFiles, SlashKeepsValuesOfThePreviousFieldLine) {
  Write("m.mi",
        "HEISENBERG INTERACTION\n1 2 0 0 1\nEND\n"
        "SPIN : 1\n1 2 3 4 5 6 7 8 9 10 11 12\nEND\n"
        "SPIN : 2\n-1 -2 / \nEND\n");
  Write("prog.tsp", "@m.mi\n");
  const auto log = Run();
  EXPECT_EQ(Count(log, "  x:    2       -1.00000       -2.00000        3.00000"), 1);
  EXPECT_EQ(Count(log, "  p:    2       10.00000       11.00000       12.00000"), 1);
}

// The blank line is skipped and 0 field steps becomes 1. Only -4 is read from "-4 7", and it also
// becomes 1. The pair written as 3 1 is logged as (1, 3), and the qubit count is 3.
TEST_F(InputFiles, StepCountsBelowOneBecomeOne) {
  Write("m.mi",
        "HEISENBERG INTERACTION\n3 1 0.5 0 1\nEND\n"
        "NUMBER OF FIELD STEPS\n\n0\nEND\n"
        "NUMBER OF INTERMEDIATE TIME STEPS\n  -4 7\nEND\n"
        "! About: TIME STEP written in capitals opens the section\n0.25\n!END\n");
  Write("prog.tsp", "@m.mi\n");
  const auto log = Run();
  EXPECT_EQ(Count(log, " Number of time steps =     1 *      1 =              1"), 1);
  EXPECT_EQ(Count(log, " Time step =        0.2500000000"), 1);
  EXPECT_EQ(Count(log, "    1  (  1,  3)        0.50000        0.00000        1.00000"), 1);
  EXPECT_EQ(Count(log, " Number of qubits (L) =   3"), 1);
}

// As the cases show, a leading '#' or '!' stays in the name, but a later '#' or a blank cuts it. A
// bare "@" names nothing, runs no operation and keeps status 0.
TEST_F(InputFiles, AtNameCuts) {
  Write("init.mi", "HEISENBERG INTERACTION\n1 2 0 0 1\nEND\n");
  struct Case {
    const char* line;
    int32_t status;
    const char* current;
    int executed;
  } cases[] = {
      {"@init.mi    ! remark", 0, " ==> Current input data file: init.mi", 1},
      {"@INIT.MI#more text", 0, " ==> Current input data file: INIT.MI", 1},
      {"  text before @init.mi", 0, " ==> Current input data file: init.mi", 1},
      {"@", 0, " ==> Current input data file: ", 0},
      {"@     ", 0, " ==> Current input data file: ", 0},
      {"@#init.mi", -1001, " ==> Current input data file: #init.mi", 0},
      {"@!x#y", -1001, " ==> Current input data file: !x", 0},
      // 254 characters: the CR of the line end lands in the buffer's last
      // column and must not become part of the name.
      {"                                                                      "
       "                                                                      "
       "                                                                      "
       "                                    @init.mi",
       0, " ==> Current input data file: init.mi", 1},
  };
  for (const auto& c : cases) {
    // The CRLF ending means every case also checks that the CR never becomes part of the name.
    Write("prog.tsp", std::string(c.line) + "\r\n");
    const auto log = Run(c.status);
    EXPECT_EQ(Count(log, c.current), 1) << c.line;
    EXPECT_EQ(Count(log, " --- Operation number"), c.executed) << c.line;
  }
}

// Only the first 128 characters of the 140-character name are used. The 303-character line after
// it stops neither the run nor its single operation.
TEST_F(InputFiles, LongNamesAndLinesAreCut) {
  const std::string name(140, 'n');
  Write(name.substr(0, 128), "HEISENBERG INTERACTION\n1 2 0 0 1\nEND\n");
  Write("prog.tsp", "@" + name + "\n" + std::string(300, 'x') + "END\n");
  const auto log = Run();
  EXPECT_EQ(Count(log, " ==> Current input data file: " + name.substr(0, 128)), 1);
  EXPECT_EQ(Count(log, " --- Operation number    1"), 1);
}

// b.mi names qubits 5 and 9, yet its operation still runs with the two qubits fixed by a.mi.
TEST_F(InputFiles, QubitCountFixedByTheFirstExecutedOperation) {
  Write("a.mi", "HEISENBERG INTERACTION\n1 2 0 0 1\nEND\n");
  Write("b.mi", "HEISENBERG INTERACTION\n1 5 0 0 1\nEND\nSPIN : 9\n1 0 0 0 0 0 0\nEND\n");
  Write("prog.tsp", "@a.mi\n@b.mi\n");
  const auto log = Run();
  EXPECT_EQ(Count(log, " Number of qubits (L) =   2"), 2);
  EXPECT_EQ(last.operation, 2);
}

// The lower-case "the end" is not an end. "xxENDxx" and "-- END" end their sections, so the pair
// (2, 3) and 2 field steps are read.
TEST_F(InputFiles, EndInCapitalsAnywhere) {
  Write("m.mi",
        "HEISENBERG INTERACTION\n1 2 0 0 1\n2 3 0 0 1 the end\nxxENDxx\n"
        "NUMBER OF FIELD STEPS\n2\n  -- END\n");
  Write("prog.tsp", "@m.mi\n");
  const auto log = Run();
  EXPECT_EQ(Count(log, "(  2,  3)"), 1);
  EXPECT_EQ(Count(log, " Number of time steps =     1 *      2"), 1);
}

// CHECK NORM in a.mi still holds for b.mi, and NO CHECK NORM in c.mi turns it off.
TEST_F(InputFiles, SwitchesHoldForTheRun) {
  Write("a.mi", "CHECK NORM\nHEISENBERG INTERACTION\n1 2 0 0 1\nEND\n");
  Write("b.mi", "HEISENBERG INTERACTION\n1 2 0 0 1\nEND\n");
  Write("c.mi", "NO CHECK NORM\nHEISENBERG INTERACTION\n1 2 0 0 1\nEND\n");
  Write("prog.tsp", "@a.mi\n@b.mi\n@c.mi\n");
  const auto log = Run();
  EXPECT_EQ(Count(log, "  -> Check on norm ON"), 2);
  EXPECT_EQ(Count(log, "  -> Check on norm OFF"), 1);
}

TEST_F(InputFiles, InitialStates) {
  struct Case {
    const char* section;
    const char* log_line;
    double z;
  } cases[] = {
      {"", "  -> Initial state: |0> (all spins up)", 0.0},
      {"INITIAL STATE : SPIN UP\nEND\n", "  -> Initial state: |0> (all spins up)", 0.0},
      {"INITIAL STATE : SPIN DOWN\nEND\n", "  -> Initial state: |1> (all spins down)", 1.0},
      {"INITIAL STATE : GROUND STATE\nEND\n", "  -> Initial state: Ground state", -1.0},
      {"INITIAL STATE : RANDOM\n7\nEND\n", "  -> Initial state: Random", -1.0},
  };
  // z[1] is qubit 2. A negative expected z (ground state, random) means that value is not checked.
  for (const auto& c : cases) {
    Write("m.mi", std::string(c.section) + "HEISENBERG INTERACTION\n1 2 0 0 1\nEND\n");
    Write("prog.tsp", "@m.mi\n");
    const auto log = Run();
    EXPECT_EQ(Count(log, c.log_line), 1) << c.section;
    if (c.z >= 0) {
      EXPECT_NEAR(last.z[1], c.z, 1e-12) << c.section;
    }
  }
  // A ground state of more than 8 qubits is all spins down, without status.
  Write("m.mi", "INITIAL STATE : GROUND STATE\nEND\nHEISENBERG INTERACTION\n1 9 0 0 1\nEND\n");
  const auto log = Run();
  EXPECT_EQ(Count(log, "  -> Initial state: |1> (all spins down)"), 1);
  EXPECT_NEAR(last.z[8], 1.0, 1e-12);
}

TEST_F(InputFiles, ExactGroundStateEnergy) {
  Write("m.mi", "INITIAL STATE : GROUND STATE\nEND\nHEISENBERG INTERACTION\n1 2 0 0 1\nEND\n");
  Write("prog.tsp", "@m.mi\n");
  const auto log = Run();
  EXPECT_EQ(Count(log, " E_0 =       -0.25000 (exact diag.)"), 1);
  EXPECT_EQ(Count(log, " E_0 =       -0.25000 (current state)"), 1);
}

}  // namespace
}  // namespace korvex_test
