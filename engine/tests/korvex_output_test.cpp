// The log and the result files of korvexdll.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "korvex_harness.h"
#include "machine_conditions.h"

namespace korvex_test {
namespace {

class OutputFiles : public EngineTest {
 protected:
  Caller RunProgram(int32_t no_output, int32_t step_mode = 0) {
    Caller c;
    c.no_output = no_output;
    c.step_mode = step_mode;
    c.Start("prog.tsp");
    return c;
  }
  // Timing figures differ from run to run: mask them.
  static std::vector<std::string> MaskTimings(std::vector<std::string> lines) {
    for (auto& line : lines) {
      for (const char* prefix : {" init      :", " diag      :", " exact     :", " H         :",
                                 " exp_H     :", " operation :", " Total CPU :"}) {
        if (line.rfind(prefix, 0) == 0 && line.size() >= 27)
          line.replace(12, 15, "#");
      }
    }
    return lines;
  }
  // The text of each of `names`, timings masked.
  static std::map<std::string, std::string> Texts(const std::vector<std::string>& names) {
    std::map<std::string, std::string> texts;
    for (const std::string& name : names) {
      for (const std::string& line : MaskTimings(Lines(name)))
        texts[name] += line + "\n";
    }
    return texts;
  }
  // The names in `folder`, sorted.
  static std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // True when `name` is a regular file that has no other name.
  static bool IsFileOfItsOwn(const std::string& name) {
    struct stat entry {};
    return ::lstat(name.c_str(), &entry) == 0 && S_ISREG(entry.st_mode) && entry.st_nlink == 1;
  }
};

TEST_F(OutputFiles, CompleteLog) {
  Write("a.mi",
        "HEISENBERG INTERACTION\n1 2 0 0 1\nEND\nNUMBER OF FIELD STEPS\n2\nEND\n"
        "TIME STEP\n0.5\nEND\n");
  Write("prog.tsp", "!Quantum program\n@a.mi\n");
  Caller c = RunProgram(1);
  ASSERT_EQ(c.status, 0);
  const std::string d = dir();
  std::vector<std::string> expected = {
      " ***    Tarsel (TSL)   ***",
      "",
      " ==> Program input data file: prog.tsp",
      "",
      " ==> Reading input data file: " + d + "/prog.tsp",
      "",
      " ==> Current input data file: a.mi",
      "",
      " ==> Reading input data file: " + d + "/a.mi",
      "",
      " --- Operation number    1 : " + d + "/a.mi ---",
      "",
      " Number of time steps =     1 *      2 =              2",
      " Time step =        0.5000000000",
      "",
      " Number of qubits (L) =   2",
      " Qubit number, connection, interactions:",
      "    1  (  1,  2)        0.00000        0.00000        1.00000",
      " ",
  };
  for (int j = 1; j <= 2; ++j) {
    const std::string q = "   " + std::to_string(j);
    const std::string zeros = "        0.00000        0.00000        0.00000";
    expected.push_back(" Qubit number, H-fields :");
    for (const char* axis : {"  x: ", "  y: ", "  z: "})
      expected.push_back(axis + q + zeros);
    expected.push_back(" Qubit number, phases :");
    expected.push_back("  p: " + q + zeros);
  }
  const std::vector<std::string> rest = {
      "",
      "  -> Check on norm OFF",
      "  -> Initial state: |0> (all spins up)",
      "",
      " E_0 =       -0.25000 (current state)",
      "",
      " ==> Reading input data file: " + d + "/prog.tsp",
      " ",
      " *** Timing information ***",
      " ",
      " init      :#           1",
      " diag      :#           0",
      " exact     :#           0",
      " H         :#           1",
      " exp_H     :#           2",
      " operation :#           1",
      "",
      " Total CPU :#",
  };
  expected.insert(expected.end(), rest.begin(), rest.end());
  EXPECT_EQ(MaskTimings(Lines("korvexdll.log")), expected);
}

TEST_F(OutputFiles, QubitAndStateFilesOfTwoOperations) {
  Write("a.mi", "HEISENBERG INTERACTION\n1 2 0 0 1\nEND\nTIME STEP\n0.1\nEND\n");
  Write("prog.tsp", "@a.mi\n@a.mi\n");
  Caller c = RunProgram(0);
  ASSERT_EQ(c.status, 0);
  const std::string zero = "      0.0000000000";
  const std::string one = "      1.0000000000";
  const std::string half = "      0.5000000000";
  const std::string fields = zero + zero + zero;
  EXPECT_EQ(Lines("qubit01.out"),
            (std::vector<std::string>{
                "# istamp,itime,time,qubit_x,qubit_y,qubit_z,norm,total_time,hx,hy,hz",
                "# operation number     1",
                "     0     0" + zero + half + half + zero + one + zero + fields,
                "     1     1      0.1000000000" + half + half + zero + one + "      0.1000000000" +
                    fields,
                "# operation number     2",
                "     2     1      0.1000000000" + half + half + zero + one + "      0.2000000000" +
                    fields,
            }));
  const auto state = Lines("state.out");
  ASSERT_EQ(state.size(), 6u);
  EXPECT_EQ(state[0],
            "# istamp,itime,time,psi_r(11),psi_i(11),psi_r(01),psi_i(01)...psi_r(00),psi_i(00)");
  EXPECT_EQ(state[2], "     0     0" + zero + zero + zero + zero + zero + zero + zero + one + zero);
  EXPECT_EQ(state[4], "# operation number     2");
  EXPECT_EQ(state[5].substr(0, 30), "     2     1      0.1000000000");
  EXPECT_TRUE(Exists("qubit02.out"));
  EXPECT_FALSE(Exists("qubit03.out"));
}

TEST_F(OutputFiles, ContinuationLinesHoldFourAmplitudes) {
  Write("a.mi", "HEISENBERG INTERACTION\n1 3 0 0 1\nEND\n");
  Write("prog.tsp", "@a.mi\n");
  ASSERT_EQ(RunProgram(0).status, 0);
  const auto state = Lines("state.out");
  ASSERT_EQ(state.size(), 2u + 2 * 2);
  EXPECT_EQ(state[3],
            std::string(30, ' ') +
                "      0.0000000000      0.0000000000      0.0000000000      0.0000000000"
                "      0.0000000000      0.0000000000      1.0000000000      0.0000000000");
  const auto final_out = Lines("final_state.out");
  ASSERT_EQ(final_out.size(), 4u);
  EXPECT_EQ(final_out[0], "# Amplitudes in the final state");
  EXPECT_EQ(final_out[2].substr(0, 12), "     1     1");
}

TEST_F(OutputFiles, NoOutputLeavesResultFilesAlone) {
  Write("a.mi", "HEISENBERG INTERACTION\n1 2 0 0 1\nEND\n");
  Write("prog.tsp", "@a.mi\n");
  ASSERT_EQ(RunProgram(1).status, 0);
  EXPECT_FALSE(Exists("qubit01.out"));
  EXPECT_FALSE(Exists("state.out"));
  EXPECT_EQ(Lines("final.state"),
            (std::vector<std::string>{
                "! Final state", "! qubit index i, (1-<Sx(i)>)/2, (1-<Sy(i)>)/2, (1-<Sz(i)>)/2",
                "!                              qubit:    Q_i = (1-<Sz(i)>)/2",
                "! ----------------------------------------------------------",
                "    1      0.5000000000      0.5000000000      0.0000000000",
                "    2      0.5000000000      0.5000000000      0.0000000000"}));
  EXPECT_TRUE(Exists("final_state.out"));
  EXPECT_FALSE(Exists("qubits.dx"));
  // Files of an earlier run: kept with no_output 1, replaced with 0.
  Write("qubit01.out", "old\n");
  Write("qubit03.out", "old\n");
  Write("state.out", "old\n");
  ASSERT_EQ(RunProgram(1).status, 0);
  EXPECT_EQ(Lines("qubit01.out"), std::vector<std::string>{"old"});
  ASSERT_EQ(RunProgram(0).status, 0);
  EXPECT_EQ(Lines("qubit01.out").size(), 4u);
  EXPECT_EQ(Lines("state.out").size(), 4u);
  EXPECT_EQ(Lines("qubit03.out"), std::vector<std::string>{"old"});
}

TEST_F(OutputFiles, DxFramesAndMovie) {
  Write("a.mi",
        "DX VISUALISATION OUTPUT\nHEISENBERG INTERACTION\n1 2 0 0 1\nEND\n"
        "NUMBER OF FIELD STEPS\n3\nEND\n");
  Write("prog.tsp", "@a.mi\n");
  ASSERT_EQ(RunProgram(1).status, 0);
  const auto dx = Lines("qubits.dx");
  const std::vector<std::string> head = {
      "object \"pos\" class array type float rank 1 shape 3 items  2 data follows",
      "  0  0  0",
      "  1  0  0",
      "object \"con\" class array type int rank 1 shape 2 items  2 data follows",
      "  0  1",
      "  0  1",
      " attribute \"dep\" string \"positions\"",
      " attribute \"element type\" string \"lines\"",
      "object        0 class array type float rank 1 shape 3 items  2 data follows",
      "       0.000      0.000      1.000",
      "       0.000      0.000      1.000",
      " attribute \"dep\" string \"positions\"",
      "object \"frame       0\" class field",
      "component \"positions\" value \"pos\"",
      "component \"connections\" value \"con\"",
      "component \"data\" value    0",
  };
  ASSERT_GE(dx.size(), head.size());
  EXPECT_EQ(std::vector<std::string>(dx.begin(), dx.begin() + static_cast<long>(head.size())),
            head);
  EXPECT_EQ(Count(dx, "class field"), 4);
  const std::vector<std::string> movie = {
      "object \"movie\" class series",
      " member       0 value \"frame       0\" position       0",
      " member       1 value \"frame       1\" position       1",
      " member       2 value \"frame       2\" position       2",
      " member       3 value \"frame       3\" position       3",
      "end"};
  EXPECT_EQ(std::vector<std::string>(dx.end() - 6, dx.end()), movie);
}

TEST_F(OutputFiles, RecordTimesAndPrecession) {
  // Only Hx0 = 1 on qubit 1: qubit_z = (1 - cos t)/2, qubit_y = (1 - sin t)/2.
  const double pi = std::acos(-1.0);
  char text[400];
  std::snprintf(text, sizeof text,
                "HEISENBERG INTERACTION\n1 2 0 0 0\nEND\nSPIN : 1\n1 0 0 0 0 0 0\nEND\n"
                "NUMBER OF FIELD STEPS\n2\nEND\nNUMBER OF INTERMEDIATE TIME STEPS\n50\nEND\n"
                "TIME STEP\n%.17g\nEND\n",
                pi / 200);
  Write("a.mi", text);
  Write("prog.tsp", "@a.mi\n");
  Caller c = RunProgram(0);
  ASSERT_EQ(c.status, 0);
  EXPECT_NEAR(c.z[0], 0.5, 1e-9);
  EXPECT_NEAR(c.y[0], 0.0, 1e-9);
  EXPECT_NEAR(c.x[0], 0.5, 1e-9);
  const auto lines = Lines("qubit01.out");
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[3].substr(12, 18), "      0.7853981634");
  EXPECT_EQ(lines[4].substr(12, 18), "      1.5707963268");
}

TEST_F(OutputFiles, ZeroTimeStepKeepsTheState) {
  Write("a.mi",
        "INITIAL STATE : RANDOM\n5\nEND\nHEISENBERG INTERACTION\n1 2 1 0.5 1\nEND\n"
        "SPIN : 2\n0.3 0.1 1 0 0 0 1\nEND\nNUMBER OF FIELD STEPS\n3\nEND\n");
  Write("prog.tsp", "@a.mi\n");
  Caller c = RunProgram(0);
  ASSERT_EQ(c.status, 0);
  const auto lines = Lines("qubit02.out");
  ASSERT_EQ(lines.size(), 6u);
  for (size_t k = 3; k < 6; ++k) {
    EXPECT_EQ(lines[k].substr(12, 18), "      0.0000000000");
    EXPECT_EQ(lines[k].substr(30, 54), lines[2].substr(30, 54));  // same qubit values
  }
}

const std::vector<std::string> kOutputNames = {"korvexdll.log", "final.state", "final_state.out",
                                               "qubits.dx",     "qubit01.out", "qubit02.out",
                                               "state.out"};

// A link (to a file elsewhere, to nothing, to a folder) or a second hard link
// at an output name when a run starts gives way to a file of the run's own:
// the run completes with every file as a run in a clean folder writes it, and
// whatever was elsewhere keeps its bytes.
TEST_F(OutputFiles, LinksAtOutputNamesGiveWayToFilesOfTheRunsOwn) {
  Write("a.mi",
        "DX VISUALISATION OUTPUT\nHEISENBERG INTERACTION\n1 2 0 0 1\nEND\n"
        "NUMBER OF FIELD STEPS\n2\nEND\n");
  Write("prog.tsp", "@a.mi\n");
  ASSERT_EQ(RunProgram(0).status, 0);
  const std::map<std::string, std::string> clean = Texts(kOutputNames);
  for (const std::string& name : kOutputNames)
    std::filesystem::remove(name);

  const std::string outside = dir() + "/outside";
  const std::string kept = "the user's file";
  enum Kind { kLink, kDangling, kFolderLink, kHardLink };
  for (const std::string& name : kOutputNames) {
    for (Kind kind : {kLink, kDangling, kFolderLink, kHardLink}) {
      SCOPED_TRACE(name + " kind " + std::to_string(kind));
      std::filesystem::remove_all(outside);
      std::filesystem::create_directories(outside + "/folder");
      Write(outside + "/folder/inside", kept);
      Write(outside + "/kept", kept);
      if (kind == kLink)
        std::filesystem::create_symlink(outside + "/kept", name);
      if (kind == kDangling)
        std::filesystem::create_symlink(outside + "/made", name);
      if (kind == kFolderLink)
        std::filesystem::create_directory_symlink(outside + "/folder", name);
      if (kind == kHardLink)
        std::filesystem::create_hard_link(outside + "/kept", name);
      EXPECT_EQ(RunProgram(0).status, 0);
      EXPECT_TRUE(IsFileOfItsOwn(name));
      EXPECT_EQ(Texts(kOutputNames), clean);
      EXPECT_EQ(Text(outside + "/kept"), kept);
      EXPECT_FALSE(Exists(outside + "/made"));
      EXPECT_EQ(Entries(outside + "/folder"), std::vector<std::string>{"inside"});
      EXPECT_EQ(Text(outside + "/folder/inside"), kept);
      for (const std::string& written : kOutputNames)
        std::filesystem::remove(written);
    }
  }
}

// A result file replaced by a link while a run is halted between steps: the
// next step puts a file of the run's own in its place and nothing is read
// through the link, so a private file elsewhere is neither changed nor
// copied into the folder, and a folder there stays as it was. The new file
// holds the run's records from that step on. A second hard link is the
// name's own file: its records go on, and the other name keeps the earlier
// ones.
TEST_F(OutputFiles, ALinkPlantedBetweenStepsGivesTheRunNothingToRead) {
  Write("a.mi", MicroInstruction(2, 1, 0.1));
  Write("prog.tsp", "@a.mi\n@a.mi\n");
  ASSERT_EQ(RunProgram(0).status, 0);
  const std::string whole = Text("qubit01.out");

  const std::string outside = dir() + "/private";
  const std::string secret = "a private record\n";
  struct Case {
    const char* kind;
    std::function<void()> plant;  // at qubit01.out, which is gone
    bool own_file;                // a hard link: the name's own records go on
  };
  const Case cases[] = {
      {"link to a private file",
       [&] { std::filesystem::create_symlink(outside + "/secret", "qubit01.out"); }, false},
      {"link to a folder",
       [&] { std::filesystem::create_directory_symlink(outside + "/folder", "qubit01.out"); },
       false},
      {"dangling link", [&] { std::filesystem::create_symlink(outside + "/made", "qubit01.out"); },
       false},
      {"hard link", [&] { std::filesystem::create_hard_link(outside + "/kept", "qubit01.out"); },
       true},
  };
  for (const Case& planted : cases) {
    SCOPED_TRACE(planted.kind);
    Caller c = RunProgram(0, 1);
    ASSERT_EQ(c.status, 0);
    const std::string first_step = Text("qubit01.out");
    ASSERT_FALSE(first_step.empty());
    ASSERT_EQ(whole.rfind(first_step, 0), 0u);
    std::filesystem::remove_all(outside);
    std::filesystem::create_directories(outside + "/folder");
    Write(outside + "/folder/inside", secret);
    Write(outside + "/secret", secret);
    ASSERT_EQ(::chmod((outside + "/secret").c_str(), 0600), 0);
    ASSERT_EQ(::chmod(outside.c_str(), 0700), 0);
    std::filesystem::rename("qubit01.out", outside + "/kept");
    planted.plant();

    c.RunToEnd();
    EXPECT_EQ(c.status, 0);
    EXPECT_TRUE(IsFileOfItsOwn("qubit01.out"));
    EXPECT_EQ(Text("qubit01.out"), planted.own_file ? whole : whole.substr(first_step.size()));
    EXPECT_EQ(Text(outside + "/kept"), first_step);
    EXPECT_EQ(Text(outside + "/secret"), secret);
    struct stat info {};
    ASSERT_EQ(::stat((outside + "/secret").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_EQ(Entries(outside + "/folder"), std::vector<std::string>{"inside"});
    EXPECT_EQ(Text(outside + "/folder/inside"), secret);
    EXPECT_FALSE(Exists(outside + "/made"));
  }
}

// A named pipe or a folder at an output name cannot be a file of the run:
// the run ends at once with the status of that file (qubits.dx is written
// without checks and is left out silently), and nothing waits on the pipe.
TEST_F(OutputFiles, PipesAndFoldersAtOutputNamesEndTheRunAtOnce) {
  Write("a.mi",
        "DX VISUALISATION OUTPUT\nHEISENBERG INTERACTION\n1 2 0 0 1\nEND\n"
        "NUMBER OF FIELD STEPS\n2\nEND\n");
  Write("prog.tsp", "@a.mi\n");
  struct Case {
    const char* name;
    int32_t status;
    const char* last_log_line;  // nullptr: not checked
  };
  const Case cases[] = {
      {"korvexdll.log", -1000, nullptr},
      {"final.state", -30, " Error opening final.state"},
      {"final_state.out", -30, " Error opening final_state.out"},
      {"qubits.dx", 0, nullptr},
  };
  for (const Case& c : cases) {
    for (const bool pipe : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (pipe ? " pipe" : " folder"));
      std::filesystem::remove(c.name);  // a file of an earlier case
      if (pipe) {
        ASSERT_EQ(::mkfifo(c.name, 0644), 0);
      } else {
        std::filesystem::create_directory(c.name);
      }
      EXPECT_EQ(RunProgram(1).status, c.status);
      if (c.last_log_line != nullptr) {
        EXPECT_EQ(Lines("korvexdll.log").back(), c.last_log_line);
      }
      EXPECT_EQ(std::filesystem::is_fifo(c.name), pipe);
      EXPECT_EQ(std::filesystem::is_directory(c.name), !pipe);
      std::filesystem::remove(c.name);
    }
  }
  // So does one put at a result file's name while the run is halted.
  Write("prog.tsp", "@a.mi\n@a.mi\n");
  for (const bool pipe : {true, false}) {
    SCOPED_TRACE(pipe ? "qubit01.out pipe between steps" : "qubit01.out folder between steps");
    Caller c = RunProgram(0, 1);
    ASSERT_EQ(c.status, 0);
    std::filesystem::remove("qubit01.out");
    if (pipe) {
      ASSERT_EQ(::mkfifo("qubit01.out", 0644), 0);
    } else {
      std::filesystem::create_directory("qubit01.out");
    }
    c.RunToEnd();
    EXPECT_EQ(c.status, -30);
    EXPECT_EQ(Lines("korvexdll.log").back(), " Error opening qubit%%.out");
    EXPECT_EQ(std::filesystem::is_fifo("qubit01.out"), pipe);
    EXPECT_EQ(std::filesystem::is_directory("qubit01.out"), !pipe);
    std::filesystem::remove("qubit01.out");
  }
}

// A hard-link copy of a program folder (as `cp -al` makes it) shares every
// file with the folder. The next run there writes and appends files of its
// own, and every file of the copy keeps the bytes it had when it was made:
// after a run, and while a run is halted between steps, whose appends go on
// from the records it had. (The log and the DX file stay open through a
// halt: their lines after it go to both names.)
TEST_F(OutputFiles, AHardLinkCopyOfTheFolderKeepsItsBytesThroughTheNextRun) {
  Write("a.mi",
        "DX VISUALISATION OUTPUT\nHEISENBERG INTERACTION\n1 2 0 0 1\nEND\n"
        "TIME STEP\n0.1\nEND\n");
  Write("prog.tsp", "@a.mi\n@a.mi\n");
  // Every entry of the folder linked into a fresh "copy", with its text.
  const auto copy_folder = [] {
    std::filesystem::remove_all("copy");
    const std::vector<std::string> names = Entries(".");
    std::filesystem::create_directory("copy");
    std::map<std::string, std::string> copied;
    for (const std::string& name : names) {
      EXPECT_EQ(::link(name.c_str(), ("copy/" + name).c_str()), 0) << name;
      copied[name] = Text(name);
    }
    return copied;
  };
  const auto closed_files = [](std::map<std::string, std::string> copied) {
    copied.erase("korvexdll.log");
    copied.erase("qubits.dx");
    return copied;
  };
  const auto expect_copy_kept = [](const std::map<std::string, std::string>& copied) {
    for (const auto& [name, text] : copied)
      EXPECT_EQ(Text("copy/" + name), text) << name;
  };
  ASSERT_EQ(RunProgram(0).status, 0);
  const std::vector<std::string> names = Entries(".");
  for (const std::string& output : kOutputNames)
    ASSERT_TRUE(std::binary_search(names.begin(), names.end(), output)) << output;
  std::map<std::string, std::string> copied = copy_folder();

  // Changed as an editor saves it, by a new file: every result differs.
  std::filesystem::remove("a.mi");
  Write("a.mi",
        "DX VISUALISATION OUTPUT\nHEISENBERG INTERACTION\n1 2 0 0 1\nEND\n"
        "SPIN : 1\n1 0 0 0 0 0 0\nEND\nTIME STEP\n0.2\nEND\n");
  ASSERT_EQ(RunProgram(0).status, 0);
  expect_copy_kept(copied);
  for (const char* output : {"final.state", "qubit01.out", "state.out"}) {
    EXPECT_TRUE(IsFileOfItsOwn(output)) << output;
    EXPECT_NE(Text(output), copied[output]) << output;
  }

  const std::vector<std::string> appended = {"qubit01.out", "qubit02.out", "state.out"};
  const std::map<std::string, std::string> whole = Texts(appended);
  Caller halted = RunProgram(0, 1);
  ASSERT_EQ(halted.status, 0);
  copied = closed_files(copy_folder());
  halted.RunToEnd();
  ASSERT_EQ(halted.status, 0);
  expect_copy_kept(copied);
  for (const std::string& output : appended) {
    EXPECT_TRUE(IsFileOfItsOwn(output)) << output;
    EXPECT_NE(copied[output], whole.at(output)) << output;
  }
  EXPECT_EQ(Texts(appended), whole);
}

TEST_F(OutputFiles, ResultFileFailures) {
  Write("a.mi", "HEISENBERG INTERACTION\n1 2 0 0 1\nEND\n");
  Write("prog.tsp", "@a.mi\n@a.mi\n");
  // A record that cannot be written.
  Caller c = RunProgram(0, 1);
  ASSERT_EQ(c.status, 0);
  std::filesystem::remove("qubit02.out");
  {
    const tarsel::testing::FullFile full("qubit02.out");
    ASSERT_TRUE(full.Bound());
    c.Call();
    EXPECT_EQ(c.status, -30);
    EXPECT_EQ(Lines("korvexdll.log").back(), " Error writing qubit%%.out");
  }
  std::filesystem::remove("qubit02.out");
  // state.out cannot be deleted at the start of a run.
  std::filesystem::remove("state.out");
  std::filesystem::create_directory("state.out");
  c = RunProgram(0);
  EXPECT_EQ(c.status, -30);
  EXPECT_EQ(Lines("korvexdll.log").back(), " Error opening state.out");
  std::filesystem::remove("state.out");
  // final.state that cannot be written: the run end completes, also when
  // the final call began at a boundary pause, and the pause record says so.
  std::filesystem::remove("final_state.out");
  {
    const tarsel::testing::FullFile full("final.state");
    ASSERT_TRUE(full.Bound());
    c = Caller{};
    c.no_output = 1;
    c.pause[3] = -1;
    c.Start("prog.tsp");
    c.RunToEnd();
    EXPECT_EQ(c.status, -30);
    EXPECT_EQ(c.more_steps, 0);
    EXPECT_EQ(c.pause[0], 0);
    EXPECT_TRUE(Exists("final_state.out"));
    const auto log = Lines("korvexdll.log");
    EXPECT_EQ(Count(log, " Error writing final.state"), 1);
    EXPECT_EQ(Count(log, "Timing information"), 1);
  }
  std::filesystem::remove("final.state");
  // final.state that cannot be opened: error exit, no final_state.out.
  std::filesystem::create_directory("final.state");
  std::filesystem::remove("final_state.out");
  c = RunProgram(1);
  EXPECT_EQ(c.status, -30);
  EXPECT_FALSE(Exists("final_state.out"));
  EXPECT_EQ(Lines("korvexdll.log").back(), " Error opening final.state");
}

}  // namespace
}  // namespace korvex_test
