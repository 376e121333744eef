/*
 * Tests WriteMIFile, ReadMIFile, WriteAllMIFiles and the line readers LeadingValue,
 * ParseCouplingLine and ParseSpinLine against files in the fixture's temporary set directory. Most
 * tests fill a slot with Slot, write it, and then either compare the exact text or read the file
 * back into a second slot with RoundTrip and compare values, often with SameFileValues. The
 * reading tests write hand-made files with WriteText to cover line endings, letter case, keyword
 * order, description blocks and values beyond the range of a double. Random initial states draw
 * their seeds from a sequence that RestartRandom sets back to its start.
 */
#include "mi_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "lexnum_binding.h"
#include "mi_file_fixture.h"
#include "seed_generator.h"

namespace tarsel {
namespace {

namespace stdfs = std::filesystem;

// The nearest double to a short decimal, so that 15 digits carry it exactly.
double Decimal(int mantissa, int exponent) {
  // from_chars rounds to the nearest double. For example, Decimal(1020, -2) parses "1020e-2" and
  // gives the double nearest 10.2. If parsing fails, v keeps its 0.
  const std::string text = std::to_string(mantissa) + "e" + std::to_string(exponent);
  double v = 0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return v;
}

// Every line ends in CRLF and a zero before the point is dropped (-0.25 is written "-.25").
// 0.00001 is written "1E-05". Mode 1 writes the step in the header and the step times 2π as the
// value. CheckNorm 1 gives a CHECK NORM line, and About goes into the "!ABOUT" block.
TEST_F(MIFileTest, WritesTheDocumentedLinesForTwoQubits) {
  MIRecord& r = Slot(1, "Walk.mi");
  r.J(1, 2, 2) = 0.5;
  r.Field(1, kHz0) = -0.25;
  r.Field(2, kOmegaX) = 100;
  r.Field(2, kPhiZ) = 0.00001;
  r.FieldSteps = 10;
  r.IntermediateSteps = 4;
  r.TimeStep = 0.01;
  r.TimeStepMode = 1;
  r.CheckNorm = 1;
  r.InitialState = kRandomState;  // not INITIALIZE: no block
  r.About = "a walk";
  ASSERT_EQ(WriteMIFile(1), 0);
  EXPECT_EQ(FileText("Walk.mi"),
            "!Micro instruction \r\n"
            "HEISENBERG INTERACTION\r\n"
            "1,2, 0,0,.5,  ! Jx, Jy, Jz \r\n"
            "END\r\n"
            "SPIN : 1 (Hx0, Hx1, Omega_x, Hy0, Hy1, Omega_y, Hz0, Hz1, Omega_z, phi_x, phi_y, "
            "phi_z)\r\n"
            "0, 0, 0, 0, 0, 0, -.25, 0, 0, 0, 0, 0, \r\n"
            "END\r\n"
            "SPIN : 2 (Hx0, Hx1, Omega_x, Hy0, Hy1, Omega_y, Hz0, Hz1, Omega_z, phi_x, phi_y, "
            "phi_z)\r\n"
            "0, 0, 100, 0, 0, 0, 0, 0, 0, 0, 0, 1E-05, \r\n"
            "END\r\n"
            "NUMBER OF FIELD STEPS\r\n10\r\nEND\r\n"
            "TIME STEP ;  .01* 2 * PI\r\n.0628318530717958\r\nEND\r\n"
            "NUMBER OF INTERMEDIATE TIME STEPS\r\n4\r\nEND\r\n"
            "CHECK NORM\r\n"
            "!ABOUT\r\n!a walk\r\n!END\r\n");
}

TEST_F(MIFileTest, PlainTimeStepAndModeSurviveTheRoundTrip) {
  struct Case {
    int32_t mode;
    double step;
    const char* lines;
  };
  // In mode 1 the header shows the step after a blank for a plus sign or after the minus sign, and
  // the value below is the step times 2π in 15 digits. For example, -0.5 becomes
  // -3.14159265358979. Mode 0 writes the step unscaled.
  const Case cases[] = {
      {1, 0.01, "TIME STEP ;  .01* 2 * PI\r\n.0628318530717958\r\nEND\r\n"},
      {1, -0.5, "TIME STEP ; -.5* 2 * PI\r\n-3.14159265358979\r\nEND\r\n"},
      {0, 0.01, "TIME STEP\r\n.01\r\nEND\r\n"},
      {0, 2.5e-7, "TIME STEP\r\n2.5E-07\r\nEND\r\n"},
  };
  for (const Case& c : cases) {
    MIRecord& r = Slot(1, "step.mi");
    r.TimeStepMode = c.mode;
    r.TimeStep = c.step;
    RoundTrip(1, 2);
    EXPECT_NE(FileText("step.mi").find(c.lines), std::string::npos) << c.lines;
    EXPECT_EQ(Core().MITable(2).TimeStepMode, c.mode);
    // TimeStep is compared to four units in the last place, not exactly.
    EXPECT_DOUBLE_EQ(Core().MITable(2).TimeStep, c.step);
  }
}

// Every coupling and field of a record of 2, 5 and 32 qubits survives.
class MIRoundTripTest : public MIFileTest, public ::testing::WithParamInterface<int> {};

// Each value is a short decimal, so the 15 written digits carry it exactly and ASSERT_EQ can
// compare bits. For i=1, j=2, c=0 the coupling is Decimal(1020, (1+0)%7-3) = 10.2. For qubit 1,
// parameter 0, the field is Decimal(-101, -6) = -0.000101.
TEST_P(MIRoundTripTest, EveryValueSurvives) {
  const int n = GetParam();
  Core().QubitCount = static_cast<int16_t>(n);
  MIRecord& r = Slot(1, "All.MI");
  for (int i = 1; i <= n; ++i) {
    for (int j = i + 1; j <= n; ++j) {
      for (int c = 0; c < 3; ++c)
        r.J(i, j, c) = Decimal(i * 1000 + j * 10 + c, (i + c) % 7 - 3);
    }
    for (int c = 0; c < kFieldParameters; ++c)
      r.Field(i, c) = Decimal(-(i * 100 + c + 1), c - 6);
  }
  r.FieldSteps = 1000;
  r.IntermediateSteps = 25;
  r.TimeStep = 0.01;
  r.TimeStepMode = 1;
  r.CheckNorm = 0;
  // An empty description is written as "(none)". The write changes the source slot's About too, as
  // the checks below show.
  r.About = "";
  RoundTrip(1, 2);

  const MIRecord& back = Core().MITable(2);
  for (int i = 1; i <= n; ++i) {
    for (int j = i + 1; j <= n; ++j) {
      for (int c = 0; c < 3; ++c) {
        ASSERT_EQ(back.J(i, j, c), r.J(i, j, c)) << i << "-" << j << " c" << c;
      }
    }
    for (int c = 0; c < kFieldParameters; ++c) {
      ASSERT_EQ(back.Field(i, c), r.Field(i, c)) << "qubit " << i << " c" << c;
    }
  }
  EXPECT_EQ(back.FieldSteps, 1000);
  EXPECT_EQ(back.IntermediateSteps, 25);
  EXPECT_EQ(back.TimeStepMode, 1);
  EXPECT_DOUBLE_EQ(back.TimeStep, 0.01);
  EXPECT_EQ(back.CheckNorm, 0);
  EXPECT_EQ(r.About, "(none)");
  EXPECT_EQ(back.About, "(none)");
  EXPECT_NE(FileText("All.MI").find("\r\n!(none)\r\n!END\r\n"), std::string::npos);
}

// 32 is the highest qubit number the coupling reader accepts, as the ParseLineTest cases show.
INSTANTIATE_TEST_SUITE_P(QubitCounts, MIRoundTripTest, ::testing::Values(2, 5, 32));

// A value beyond the range of a double in a file edited by hand is held as an
// infinity; the file saved from it opens with the same value.
TEST_F(MIFileTest, ValuesBeyondTheRangeReadBackAsTheyWereHeld) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  // 1e999 overflows to an infinity when read. The spin line "INF, -inf, NAN" goes through lexnum,
  // and the TIME STEP value has no "; ... PI" header, so the read gives mode 0.
  WriteText("far.mi",
            "HEISENBERG INTERACTION\r\n1,2, 1e999,-1e999,0,\r\nEND\r\n"
            "SPIN : 2\r\nINF, -inf, NAN\r\nEND\r\n"
            "TIME STEP\r\n1e999\r\nEND\r\n");
  ASSERT_EQ(ReadMIFile(Core().MISetDir + "far.mi", 1), 0);
  // Slot is called after the read so the slot is marked used and named for the writes below. It
  // keeps the values the read put there.
  MIRecord& r = Slot(1, "far.mi");
  EXPECT_EQ(r.J(1, 2, 0), kInf);
  EXPECT_EQ(r.J(1, 2, 1), -kInf);
  EXPECT_EQ(r.TimeStep, kInf);
  RoundTrip(1, 2);
  // SameFileValues counts NaN as equal to NaN, so the field NAN that was read can match after the
  // round trip.
  EXPECT_TRUE(SameFileValues(Core().MITable(2), r));

  struct Case {
    int32_t mode;
    double value;
  };
  // In mode 1 the written value is the step times 2π. An infinity or a NaN stays the same under
  // that, so each case must read back equal, both in TimeStep and in the coupling.
  for (const Case& c : {Case{0, -kInf}, Case{1, kInf}, Case{1, -kInf}, Case{0, std::nan("")},
                        Case{1, std::nan("")}}) {
    r.TimeStepMode = c.mode;
    r.TimeStep = c.value;
    r.J(1, 2, 2) = c.value;
    RoundTrip(1, 2);
    EXPECT_TRUE(SameFileValues(Core().MITable(2), r)) << c.mode << " " << c.value;
  }
}

// The largest values are saved with 15 digits that a double can hold: every
// reader, lexnum's for the fields included, takes them back finite.
TEST_F(MIFileTest, TheLargestValuesReadBackFinite) {
  constexpr double kMax = std::numeric_limits<double>::max();
  // With 15 significant digits the largest double is written as 1.79769313486231e308, which is
  // below it, so every reader gets a finite value back rather than an overflow to infinity.
  constexpr double kWritten = 1.79769313486231e308;
  MIRecord& r = Slot(1, "max.mi");
  r.J(1, 2, 0) = kMax;
  r.Field(2, kOmegaX) = -kMax;
  r.Field(2, kPhiZ) = 1;
  r.TimeStep = kMax;
  RoundTrip(1, 2);
  const MIRecord& back = Core().MITable(2);
  EXPECT_EQ(back.J(1, 2, 0), kWritten);
  EXPECT_EQ(back.Field(2, kOmegaX), -kWritten);
  EXPECT_EQ(back.Field(2, kPhiZ), 1);
  EXPECT_EQ(back.TimeStep, kWritten);
}

// A coupling written by hand in reverse order is saved as its ordered pair
// and opens with the same values.
TEST_F(MIFileTest, AReversedPairIsSavedAndReadBack) {
  // The reader orders the pair, so "2,1" fills J(1,2), and the write then gives it as "1,2,
  // 5,6,7,".
  WriteText("rev.mi", "HEISENBERG INTERACTION\r\n2,1, 5,6,7\r\nEND\r\n");
  ASSERT_EQ(ReadMIFile(Core().MISetDir + "rev.mi", 1), 0);
  MIRecord& r = Slot(1, "rev.mi");
  RoundTrip(1, 2);
  EXPECT_NE(FileText("rev.mi").find("\r\n1,2, 5,6,7,"), std::string::npos);
  EXPECT_EQ(Core().MITable(2).J(1, 2, 2), 7);
  EXPECT_TRUE(SameFileValues(Core().MITable(2), r));
}

TEST_F(MIFileTest, InitializeWritesAndReadsEveryInitialState) {
  const char* lines[] = {"INITIAL STATE: GROUND STATE", "INITIAL STATE: SPIN UP",
                         "INITIAL STATE: SPIN DOWN", "INITIAL STATE: RANDOM"};
  // lines[state] is the line expected for the state value state. Each slot name is INITIALIZE plus
  // ".mi" in mixed case, which still gets the block.
  for (int16_t state = 0; state <= 3; ++state) {
    MIRecord& r = Slot(1, "INITIALIZE.mi");
    r.InitialState = state;
    RoundTrip(1, 2);
    const std::string text = FileText("INITIALIZE.mi");
    EXPECT_NE(text.find(std::string("\r\n") + lines[state] + "\r\n"), std::string::npos);
    EXPECT_EQ(Core().MITable(2).InitialState, state);
  }
}

// The engine starts an INITIALIZE without an INITIAL STATE line from all
// spins up; what the slot held before (from another set) must not show.
TEST_F(MIFileTest, InitializeWithoutInitialStateLineIsAllSpinsUp) {
  const std::string body = "HEISENBERG INTERACTION\r\nEND\r\nNO CHECK NORM\r\n";
  struct Case {
    const char* file;
    std::string text;
    int16_t expected;
  };
  // A file named Initialize in any case whose INITIAL STATE line is missing or names no known
  // state reads as kSpinUp. Any other name leaves the slot's state as it was.
  const Case cases[] = {
      {"Initialize.mi", body, kSpinUp},
      {"INITIALIZE.MI", body + "INITIAL STATE: NONSENSE\r\nEND\r\n", kSpinUp},
      {"initialize.mi", body + "INITIAL STATE: GROUND STATE\r\nEND\r\n", kGroundState},
      {"Walk.mi", body, kRandomState},  // meaningless elsewhere: left as it was
  };
  for (const Case& c : cases) {
    WriteText(c.file, c.text);
    // Setting slot 2 to kRandomState before each read makes a change to kSpinUp visible. The read
    // keeps InitialState, so Walk.mi shows it unchanged.
    Core().MITable(2).InitialState = kRandomState;
    ASSERT_EQ(ReadMIFile(Core().MISetDir + c.file, 2), 0);
    EXPECT_EQ(Core().MITable(2).InitialState, c.expected) << c.file << ": " << c.text;
    // A read finds a file whatever the case of its name, so the file is removed before the next
    // name, which differs only in case, is tried.
    stdfs::remove(dir_ + "/" + c.file);
  }
}

TEST_F(MIFileTest, RandomStateDrawsANewSeedAtEveryWrite) {
  MIRecord& r = Slot(1, "Initialize.MI");
  r.InitialState = kRandomState;
  // Returns the text between "INITIAL STATE: RANDOM" and its CRLF, and checks that an END line
  // follows it directly.
  auto seed_line = [&] {
    const std::string text = FileText("Initialize.MI");
    const std::string key = "INITIAL STATE: RANDOM\r\n";
    const std::size_t at = text.find(key);
    EXPECT_NE(at, std::string::npos);
    const std::size_t start = at + key.size();
    const std::size_t end = text.find("\r\n", start);
    EXPECT_EQ(text.substr(end, 7), "\r\nEND\r\n");
    return text.substr(start, end - start);
  };
  ASSERT_EQ(WriteMIFile(1), 0);
  const std::string first = seed_line();
  ASSERT_EQ(WriteMIFile(1), 0);
  const std::string second = seed_line();
  EXPECT_NE(first, second);
  for (const std::string& seed : {first, second}) {
    const long value = std::stol(seed);
    EXPECT_GE(value, 1);
    EXPECT_LE(value, 278332379);
    // The round trip through to_string rejects signs, blanks and leading zeros in the written
    // seed.
    EXPECT_EQ(std::to_string(value), seed);
  }
  // The sequence starts from the same place in every run of the program.
  RestartRandom();
  ASSERT_EQ(WriteMIFile(1), 0);
  EXPECT_EQ(seed_line(), first);

  // The seed itself is not kept in the record. Reading only gives back the random state.
  ASSERT_EQ(ReadMIFile(Core().MISetDir + "Initialize.MI", 2), 0);
  EXPECT_EQ(Core().MITable(2).InitialState, kRandomState);
}

TEST_F(MIFileTest, SeedsStayInRange) {
  // Many draws, each bounded on both ends; ASSERT stops at the first seed that falls outside.
  for (int i = 0; i < 100000; ++i) {
    const long seed = NextSeed();
    ASSERT_GE(seed, 1);
    ASSERT_LE(seed, 278332379);
  }
}

TEST_F(MIFileTest, OnlyInitializeGetsAnInitialStateBlock) {
  // Only a name that is initialize plus ".mi" in some letter case gets the block. A longer stem, a
  // shorter stem, another extension or brackets give none.
  for (const char* name : {"initialize2.mi", "Init.mi", "INITIALIZE.MP", "[Initialize]"}) {
    MIRecord& r = Slot(1, name);
    r.InitialState = kSpinDown;
    ASSERT_EQ(WriteMIFile(1), 0);
    EXPECT_EQ(FileText(name).find("INITIAL STATE"), std::string::npos) << name;
  }
  MIRecord& r = Slot(1, "initialize.mi");
  // InitialState 4 matches none of the four state lines, so the writer leaves the block out.
  r.InitialState = 4;  // no such state: nothing written
  ASSERT_EQ(WriteMIFile(1), 0);
  EXPECT_EQ(FileText("initialize.mi").find("INITIAL STATE"), std::string::npos);
}

TEST_F(MIFileTest, CheckNormLines) {
  struct Case {
    const char* line;
    int16_t expected;
  };
  for (const Case& c :
       {Case{"CHECK NORM", 1}, Case{"NO CHECK NORM", 0}, Case{"", 0}, Case{"  check norm  ", 1}}) {
    // CheckNorm is set to 7 before each read, so the expected 0 must come from the read. An empty
    // line gives 0 because the read clears the slot, and the "  check norm  " case shows that
    // trimming and letter case don't matter.
    Core().MITable(1).CheckNorm = 7;
    WriteText("n.mi", std::string("HEISENBERG INTERACTION\r\nEND\r\n") + c.line + "\r\n");
    ASSERT_EQ(ReadMIFile(Core().MISetDir + "n.mi", 1), 0);
    EXPECT_EQ(Core().MITable(1).CheckNorm, c.expected) << c.line;
  }
}

TEST_F(MIFileTest, ReadingFollowsTheRulesInTheirOrder) {
  Core().MITable(1).InitialState = kSpinDown;
  // The file mixes LF, CRLF and lone CR endings, lower-case keywords with blanks around them, and
  // comments after values.
  WriteText("r.mi",
            "!Micro instruction \r\n"
            "  heisenberg interaction  \n"
            "1,2, 1,2,3,  ! Jx, Jy, Jz \n"
            "3,1, 4,5,6,\n"  // the pair (1, 3), as the engine orders it
            "END\r"          // a lone CR ends a line too
            "spin: 2 (whatever)\r\n"
            "1, 2, 3\r\n"
            "END\r\n"
            "NUMBER OF FIELD STEPS\r\n"
            "2.5 steps\r\n"  // halves to even
            "END\r\n"
            "TIME STEP\r\n"
            "  .125(comment\r\n"
            "END\r\n"
            "NUMBER OF INTERMEDIATE TIME STEPS\r\n"
            "3.5;\r\n"
            "END\r\n"
            "an unknown line\r\n"
            "!ABOUT\r\n"
            "!  first line\r\n"
            "!second line  \r\n"
            "x\r\n"
            "!END\r\n");
  // The file on disk is r.mi; the name R.MI still finds it.
  ASSERT_EQ(ReadMIFile(Core().MISetDir + "R.MI", 1), 0);  // any case finds it
  const MIRecord& r = Core().MITable(1);
  EXPECT_EQ(r.J(1, 2, 0), 1);
  EXPECT_EQ(r.J(1, 2, 2), 3);
  EXPECT_EQ(r.J(1, 3, 1), 5);
  // "3,1" was stored as the ordered pair (1,3), so the reversed index stays 0.
  EXPECT_EQ(r.J(3, 1, 1), 0);
  EXPECT_EQ(r.Field(2, 0), 1);
  EXPECT_EQ(r.Field(2, 2), 3);
  // The spin line gave three values. The parameters after them are 0.
  EXPECT_EQ(r.Field(2, 3), 0);
  // The values are rounded half to even: 2.5 becomes 2 and 3.5 becomes 4.
  EXPECT_EQ(r.FieldSteps, 2);
  EXPECT_EQ(r.TimeStep, 0.125);
  // A TIME STEP header without "; ... PI" means mode 0, and the value is read up to the "(".
  EXPECT_EQ(r.TimeStepMode, 0);
  EXPECT_EQ(r.IntermediateSteps, 4);
  EXPECT_EQ(r.InitialState, kSpinDown);  // no INITIAL STATE line: unchanged
  // Each "!" line of the block loses its "!" and its outer blanks, and the lines are joined with
  // one blank. The line "x", which has no "!", adds nothing.
  EXPECT_EQ(r.About, "first line second line");
}

// A saved record reads back equal whatever its description says: the words
// of the description are its text, not keywords of the file.
TEST_F(MIFileTest, DescriptionsHoldingKeywordsReadBackAsWritten) {
  struct Case {
    const char* name;
    const char* about;
    int16_t initial_state;
    int16_t check_norm;
  };
  // Each description repeats a keyword of the file, such as CHECK NORM, INITIAL STATE, END, ABOUT
  // or a section header, while the real CheckNorm and InitialState differ from what the words say.
  // A round trip that took the words as keywords would change those fields or cut the text.
  const Case cases[] = {
      {"X90_1.mi", "rotates qubit 1 by 90 degrees; no need to check norm", kGroundState, 0},
      {"X90_1.mi", "norm: NO CHECK NORM", kGroundState, 1},
      {"Initialize.mi", "random start, unlike initial state: spin up", kRandomState, 0},
      {"INITIALIZE.MI", "INITIAL STATE: GROUND STATE", kSpinDown, 1},
      {"a.mi", "about", kGroundState, 0},
      {"a.mi", "end", kGroundState, 0},
      {"a.mi", "END", kGroundState, 1},
      {"a.mi", "!END", kGroundState, 0},
      {"a.mi", "ABOUT", kGroundState, 0},
      {"a.mi", "HEISENBERG INTERACTION", kGroundState, 0},
      {"a.mi", "SPIN : 1 (Hx0)", kGroundState, 0},
      {"a.mi", "TIME STEP ; 5* 2 * PI", kGroundState, 0},
      {"a.mi", "NUMBER OF FIELD STEPS", kGroundState, 0},
      {"a.mi", "NUMBER OF INTERMEDIATE TIME STEPS", kGroundState, 0},
  };
  for (const Case& c : cases) {
    MIRecord& r = Slot(1, c.name);
    r.J(1, 2, 2) = 0.5;
    r.Field(2, kHz0) = -0.25;
    r.FieldSteps = 3;
    r.IntermediateSteps = 4;
    r.TimeStep = 0.125;
    r.TimeStepMode = 0;
    r.InitialState = c.initial_state;
    r.CheckNorm = c.check_norm;
    r.About = c.about;
    // Slot 2 is emptied before each case, so nothing left from the previous case can make the
    // comparison pass.
    Core().MITable(2) = MIRecord{};
    RoundTrip(1, 2);
    EXPECT_TRUE(SameFileValues(Core().MITable(2), r)) << c.name << ": " << c.about;
    stdfs::remove(dir_ + "/" + c.name);
  }
}

// A description block of a file written by hand: every line after "!ABOUT",
// the first one whatever it holds, is text up to the END or !END line that
// closes the block; the lines after it are read as usual.
TEST_F(MIFileTest, TheDescriptionBlockEndsOnlyAtItsEndLine) {
  struct Case {
    const char* block;
    const char* about;
    int16_t check_norm;
  };
  // In the first case the block holds three lines, END closes it, and the CHECK NORM after it sets
  // 1. In the third case the first line "!END" is text, so the next "!END" closes the block and
  // gives "END x". In the fourth case nothing closes the block. In the last case "  end  " closes
  // it, trimmed and in any case.
  const Case cases[] = {
      {"!ABOUT\r\n!one\r\n!time step 5\r\n!CHECK NORM\r\nEND\r\nCHECK NORM\r\n",
       "one time step 5 CHECK NORM", 1},
      {"!ABOUT\r\n!one\r\nEND\r\n!two\r\n!END\r\n", "one", 0},
      {"!ABOUT\r\n!END\r\n!x\r\n!END\r\n", "END x", 0},
      {"!ABOUT\r\n!a\r\n!ABOUT\r\n!INITIAL STATE: SPIN DOWN\r\n",
       "a ABOUT INITIAL STATE: SPIN DOWN", 0},
      {"!ABOUT\r\n!a\r\n  end  \r\n!b\r\n", "a", 0},
  };
  for (const Case& c : cases) {
    WriteText("Initialize.mi", std::string("TIME STEP\r\n.5\r\nEND\r\n") + c.block);
    ASSERT_EQ(ReadMIFile(Core().MISetDir + "Initialize.mi", 3), 0);
    const MIRecord& r = Core().MITable(3);
    EXPECT_EQ(r.About, c.about) << c.block;
    EXPECT_EQ(r.CheckNorm, c.check_norm) << c.block;
    // The file is named Initialize.mi and has no INITIAL STATE line outside its block, so it reads
    // as spin up. A state named inside the block is never taken.
    EXPECT_EQ(r.InitialState, kSpinUp) << c.block;
    EXPECT_EQ(r.TimeStep, 0.5) << c.block;
  }
}

TEST_F(MIFileTest, DescriptionsAreWrittenAsTheyAre) {
  // The text is written as it stands after "!": a leading "@" or a keyword inside it is not
  // altered.
  Slot(1, "at.mi").About = "@other.mi HEISENBERG INTERACTION";
  ASSERT_EQ(WriteMIFile(1), 0);
  EXPECT_NE(FileText("at.mi").find("\r\n!@other.mi HEISENBERG INTERACTION\r\n!END\r\n"),
            std::string::npos);
}

TEST_F(MIFileTest, RaisingTheQubitCountAddsZeroPairsAndQubits) {
  MIRecord& r = Slot(1, "grow.mi");
  r.J(1, 2, 0) = 1.5;
  r.Field(2, kHx0) = 2;
  // Reading back into slot 1 itself leaves the values as set. With QubitCount raised to 3, the
  // next write adds the zero pairs 1-3 and 2-3 and a SPIN : 3 block.
  RoundTrip(1, 1);
  Core().QubitCount = 3;
  ASSERT_EQ(WriteMIFile(1), 0);
  const std::string text = FileText("grow.mi");
  EXPECT_NE(text.find("1,2, 1.5,0,0,"), std::string::npos);
  EXPECT_NE(text.find("1,3, 0,0,0,"), std::string::npos);
  EXPECT_NE(text.find("2,3, 0,0,0,"), std::string::npos);
  EXPECT_NE(text.find("SPIN : 3 ("), std::string::npos);
}

TEST_F(MIFileTest, ReadingClearsTheSlotFirst) {
  MIRecord& r = Core().MITable(4);
  r.J(1, 2, 0) = 9;
  r.Field(1, 1) = 9;
  r.About = "old";
  r.TimeStepMode = 1;
  r.CheckNorm = 1;
  r.FieldSteps = r.IntermediateSteps = 9;
  r.TimeStep = 9;
  // An empty file is a successful read: return 0 with every listed field cleared. A missing file
  // returns 1.
  WriteText("empty.mi", "");
  ASSERT_EQ(ReadMIFile(Core().MISetDir + "empty.mi", 4), 0);
  EXPECT_EQ(r.J(1, 2, 0), 0);
  EXPECT_EQ(r.Field(1, 1), 0);
  EXPECT_EQ(r.About, "");
  EXPECT_EQ(r.TimeStepMode, 0);
  EXPECT_EQ(r.CheckNorm, 0);
  EXPECT_EQ(r.FieldSteps + r.IntermediateSteps, 0);
  EXPECT_EQ(r.TimeStep, 0);
  EXPECT_EQ(ReadMIFile(Core().MISetDir + "missing.mi", 4), 1);
}

TEST_F(MIFileTest, WritingReplacesTheFileWhateverTheCaseOfItsName) {
  // The existing Walk.MI receives the new contents, and no second file walk.mi appears beside it.
  WriteText("Walk.MI", "old");
  Slot(1, "walk.mi");
  ASSERT_EQ(WriteMIFile(1), 0);
  EXPECT_EQ(FileText("Walk.MI").substr(0, 19), "!Micro instruction ");
  EXPECT_FALSE(stdfs::exists(dir_ + "/walk.mi"));
}

TEST_F(MIFileTest, WritingIntoAMissingDirectoryFails) {
  // The write does not create the missing directories. It returns 1.
  Core().MISetDir = dir_ + "/no/such/set/";
  Slot(1, "a.mi");
  EXPECT_EQ(WriteMIFile(1), 1);
}

TEST_F(MIFileTest, WriteAllSkipsProgramCallsAndReadOnlyCopies) {
  Slot(1, "a.mi");
  Slot(2, "b.MP");
  Slot(3, "[c]");
  Slot(4, "d.MI");
  // Slot 6 raises MICount to 6 before it is marked unused, and MICount is then set to 4. Only used
  // slots up to MICount whose names are neither ".MP" nor bracketed are written, which leaves a.mi
  // and d.MI.
  Slot(6, "f.mi").Used = kFalse;
  Slot(5, "e.mi");
  Core().MICount = 4;  // slot 5 lies above MICount
  EXPECT_EQ(WriteAllMIFiles(), 0);
  EXPECT_TRUE(stdfs::exists(dir_ + "/a.mi"));
  EXPECT_FALSE(stdfs::exists(dir_ + "/b.MP"));
  EXPECT_FALSE(stdfs::exists(dir_ + "/[c]"));
  EXPECT_TRUE(stdfs::exists(dir_ + "/d.MI"));
  EXPECT_FALSE(stdfs::exists(dir_ + "/e.mi"));
  EXPECT_FALSE(stdfs::exists(dir_ + "/f.mi"));
}

TEST(LeadingValue, Table) {
  struct Case {
    const char* line;
    double value;
  };
  // The number begins after leading blanks and ends at a blank, ';', '(' or '!'. A line with no
  // number gives 0.
  const Case cases[] = {
      {"12", 12},
      {"  12  ", 12},
      {"1 2", 1},  // the first blank cuts
      {"12 ; 34", 12},
      {"3;4 5", 3},
      {"7(8", 7},
      {"1e-5 !x", 1e-5},
      {"6!7", 6},
      {".0628318530717958", 0.0628318530717958},
      {"-2.5E+20", -2.5e20},
      {"", 0},
      {"abc", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LeadingValue(c.line), c.value) << c.line;
}

class ParseLineTest : public ::testing::Test {
 protected:
  // Each test starts from a reset core and reads into slot 1 through R.
  void SetUp() override { ResetCore(); }
  const MIRecord& R() { return Core().MITable(1); }
};

TEST_F(ParseLineTest, CouplingLines) {
  ParseCouplingLine("1,2, 0,0,.5,  ! Jx, Jy, Jz ", 1);
  EXPECT_EQ(R().J(1, 2, 0), 0);
  EXPECT_EQ(R().J(1, 2, 1), 0);
  EXPECT_EQ(R().J(1, 2, 2), 0.5);
  // The qubit numbers take their integer part, so "32.9" is 32, and the pair is ordered to (31,
  // 32). The values may end without a trailing comma.
  ParseCouplingLine("32.9,31, -1,2E-3,3", 1);  // integer parts; no fifth comma
  EXPECT_EQ(R().J(31, 32, 0), -1);
  EXPECT_EQ(R().J(31, 32, 1), 2e-3);
  EXPECT_EQ(R().J(31, 32, 2), 3);
  ParseCouplingLine("2,3, 7", 1);  // the missing values are 0
  EXPECT_EQ(R().J(2, 3, 0), 7);
  EXPECT_EQ(R().J(2, 3, 1), 0);
  // Qubit numbers outside 1 .. 32 leave the record alone.
  for (const char* bad : {"0,2, 1,1,1,", "33,1, 1,1,1,", "1,-4, 1,1,1,", "", "no commas"}) {
    EXPECT_NO_THROW(ParseCouplingLine(bad, 1)) << bad;
  }
}

// The pair of a coupling line as the engine reads it: ordered, and none for
// a qubit with itself; a later line of the same pair replaces its values.
TEST_F(ParseLineTest, CouplingPairsAreReadAsTheEngineReadsThem) {
  struct Case {
    std::vector<const char*> lines;
    int i;  // 0: the record stays empty
    int j;
    double jx, jy, jz;
  };
  // Each later line of a pair replaces the whole triple, so (2,3) ends as 0,4,0. "3.5,3" has
  // integer parts 3 and 3, which make no pair, as does 33.
  const Case cases[] = {
      {{"2,1, 5,6,7,"}, 1, 2, 5, 6, 7},
      {{"1,2, 5,6,7,"}, 1, 2, 5, 6, 7},
      {{"32,31, 1,2,3"}, 31, 32, 1, 2, 3},
      {{"1,2, 1,1,1,", "2,1, 9,8,7,"}, 1, 2, 9, 8, 7},
      {{"3,2, 1,1,1,", "2,3, 0,4,0,"}, 2, 3, 0, 4, 0},
      {{"3,3, 1,1,1,"}, 0, 0, 0, 0, 0},
      {{"3.5,3, 1,1,1,"}, 0, 0, 0, 0, 0},
      {{"33,1, 1,1,1,"}, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // The core is reset for each case so its lines meet an empty record. When i is 0, expected is
    // not used and the record must stay empty.
    ResetCore();
    MIRecord expected;
    expected.J(c.i, c.j, 0) = c.jx;
    expected.J(c.i, c.j, 1) = c.jy;
    expected.J(c.i, c.j, 2) = c.jz;
    std::string text;
    for (const char* line : c.lines) {
      ParseCouplingLine(line, 1);
      text += std::string(line) + " | ";
    }
    EXPECT_TRUE(SameFileValues(R(), c.i != 0 ? expected : MIRecord{})) << text;
  }
}

TEST_F(ParseLineTest, SpinLinesGoThroughLexnum) {
  // The line holds 13 values for 12 parameters, so the last is dropped. "3d1" is read as 30.
  ParseSpinLine("1, -2.5, 3d1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, ", 1, 3);
  // The binding is checked after the first parse, so a missing liblexnum shows up as that rather
  // than as wrong values.
  ASSERT_TRUE(lexnum::float8_vector_dll().IsBound()) << "liblexnum.so not found";
  EXPECT_EQ(R().Field(3, 0), 1);
  EXPECT_EQ(R().Field(3, 1), -2.5);
  EXPECT_EQ(R().Field(3, 2), 30);
  EXPECT_EQ(R().Field(3, 11), 12);
  // Blank-separated values are read too, and the parameters past them become 0.
  ParseSpinLine("1 2 3", 1, 3);  // values not delivered are 0
  EXPECT_EQ(R().Field(3, 2), 3);
  EXPECT_EQ(R().Field(3, 3), 0);
  // Qubits 0 and 33 lie outside 1 .. 32 and must not throw.
  EXPECT_NO_THROW(ParseSpinLine("1, 2", 1, 0));
  EXPECT_NO_THROW(ParseSpinLine("1, 2", 1, 33));
}

}  // namespace
}  // namespace tarsel
