// The names the one rule refuses, derived from the real readers: each name of
// a table is written into the line that would carry it, read back by the
// program window (a program file opened), the opening of a set (a link
// file's first line), the file layer (a set's listing) and the engine itself
// (korvexdll run on the file, its log read), and the rule must refuse exactly
// the names that do not come back whole, or whose line reads as a step or a
// setting.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine_binding.h"
#include "entry_names.h"
#include "file_text.h"
#include "mi_table_ops.h"
#include "paths.h"
#include "program_files.h"
#include "runner_fixture.h"
#include "step_names.h"
#include "text_helpers.h"
#include "winfs.h"

namespace tarsel {
namespace {

namespace stdfs = std::filesystem;
using Strings = std::vector<std::string>;
using testing::Printable;

// What the engine did with one program, run to its end from `dir`.
struct EngineRun {
  int32_t status = 0;
  std::string log;
  bool dx_written = false;
  // The names the engine took from "@" lines, in order.
  Strings steps() const {
    Strings names;
    const std::string marker = " ==> Current input data file: ";
    for (std::size_t at = log.find(marker); at != std::string::npos;
         at = log.find(marker, at + 1)) {
      const std::size_t start = at + marker.size();
      names.push_back(log.substr(start, log.find('\n', start) - start));
    }
    return names;
  }
  // The program input data file, as the engine names it in its log.
  std::string program() const {
    const std::string marker = " ==> Program input data file: ";
    const std::size_t start = log.find(marker) + marker.size();
    return log.substr(start, log.find('\n', start) - start);
  }
};

class NameRoundTripTest : public testing::RunnerFixture {
 protected:
  void SetUp() override {
    RunnerFixture::SetUp();
    AddMI("Initialize.mi");
    WriteSet();
    stdfs::create_directories(root_ + "/rt");
    // A step that sets no run switch, so that a switch a line sets shows.
    WriteText("rt/Initialize.MI",
              "HEISENBERG INTERACTION\n1 2 0 0 0\nEND\nNUMBER OF FIELD STEPS\n1\nEND\n"
              "TIME STEP\n0.1\nEND\n");
  }

  // korvexdll on the program `name` (handed in its 32 characters) of `dir`,
  // called until it ends or fails.
  EngineRun RunEngine(const std::string& dir, std::string name) {
    EXPECT_EQ(chdir(dir.c_str()), 0);
    stdfs::remove(dir + "/qubits.dx");
    int32_t status = 0, more = 1, step_mode = 1, no_output = 1, operation = -1;
    int32_t pause[4] = {0, 0, 0, 0};
    double x[32] = {}, y[32] = {}, z[32] = {};
    name.resize(32, ' ');
    for (int call = 0; call < 20 && status == 0 && more != 0; ++call) {
      engine::korvexdll()(&status, &more, &step_mode, &no_output, &operation, x, y, z, pause,
                          name.c_str(), 32);
    }
    EngineRun run{status, testing::ReadAll(dir + "/korvexdll.log"),
                  stdfs::exists(dir + "/qubits.dx")};
    int32_t reset_status = 0, reset_more = 0, reset = -2;
    int32_t zero[4] = {0, 0, 0, 0};
    engine::korvexdll()(&reset_status, &reset_more, &step_mode, &no_output, &reset, x, y, z, zero,
                        name.c_str(), 32);
    EXPECT_EQ(chdir("/"), 0);
    return run;
  }

  // The items a program window shows for the program file `rel`.
  Strings WindowItems(const std::string& rel) {
    OpenQuantumProgram(rel);
    Strings items;
    for (int p = 1; p <= kProgramSlots; ++p) {
      if (Core().ProgramFiles(p) != rel)
        continue;
      for (const testing::RecordedItem& item : Window(p).items)
        items.push_back(item.text + (item.icon == kMicroInstructionIcon ? ".MI" : ""));
      Core().ProgramFiles(p).clear();
      Core().OpenProgramCount -= 1;
    }
    return items;
  }

  // The file `name` in a folder of its own, as a set's listing gives it.
  bool Listed(const std::string& name) {
    const std::string dir = root_ + "/listed/";
    stdfs::remove_all(dir);
    stdfs::create_directories(dir);
    if (name.empty() || name.find('/') != std::string::npos)
      return false;
    WriteText("listed/" + name, "x");
    const Strings names = fs::ListFiles(dir, "", fs::Names::kShowable);
    return names == Strings{name};
  }
};

// A step's name goes into the "@" line of a program; the set's folder must
// list a file of that name.
TEST_F(NameRoundTripTest, AStepNameIsRefusedExactlyWhenItsLineDoesNotGiveItBack) {
  const Strings names = {"Rotate.MI",
                         "X 90 (fast).MI",
                         "a@b.MI",
                         "TIME STEP.MI",
                         "!x.MI",
                         "#x.MI",
                         "a!b.MI",
                         "a#b.MI",
                         " X90.MI",
                         "X90 .MI",
                         "X90.MI ",
                         "tab\there.MI",
                         "two\nlines.MI",
                         "sub/x.MI",
                         "..",
                         std::string(125, 'w') + ".MI",
                         std::string(126, 'w') + ".MI"};
  for (const std::string& name : names) {
    SCOPED_TRACE(Printable(name));
    WriteText("rt/p.tsp", "@" + name + "\n");
    const bool engine_whole = RunEngine(root_ + "/rt", "p.tsp").steps() == Strings{name};
    const bool window_whole = WindowItems("rt/p.tsp") == Strings{"Start", name};
    const bool whole = Listed(name) && engine_whole && window_whole;
    EXPECT_EQ(NameFaultOf(name, NameUse::kStep).has_value(), !whole)
        << "listed " << Listed(name) << ", engine " << engine_whole << ", window " << window_whole;
  }
}

// A program is run by its file name, which the engine is handed in 32
// characters, and a save writes its path into its first line, which every
// reader must pass over.
TEST_F(NameRoundTripTest, AProgramNameIsRefusedExactlyWhenTheEngineOrItsFirstLineMisreadsIt) {
  const Strings paths = {"rt/x.tsp",
                         "rt/ lead.tsp",
                         "rt/p.tsp ",
                         "rt/bang!.tsp",
                         "rt/hash#.tsp",
                         "rt/tab\there.tsp",
                         "rt/line\nbreak.tsp",
                         "rt/cr\rhere.tsp",
                         "rt/me@b.tsp",
                         "rt/TIME STEP.tsp",
                         "rt/Time step.tsp",
                         "rt/CHECK NORM.tsp",
                         "rt/DX VISUALISATION OUTPUT.tsp",
                         "rt/INITIAL STATE.tsp",
                         "rt/abcdefghijabcdefghijabcdefgh.tsp",
                         "rt/abcdefghijabcdefghijabcdefghi.tsp"};
  for (const std::string& rel : paths) {
    SCOPED_TRACE(Printable(rel));
    const std::string name = GetFileName(rel);
    WriteText(rel, "@Initialize.MI\n");
    const bool engine_name_whole = RunEngine(root_ + "/rt", name).program() == name;
    stdfs::remove(root_ + "/" + rel);
    const std::string header = "!Quantum program " + rel;
    WriteText("rt/header.tsp", header + "\r\n@Initialize.MI\r\n");
    // The first line carries the name whole, as one line.
    const bool header_whole = FirstLine(testing::ReadAll(root_ + "/rt/header.tsp")) == header;
    const EngineRun run = RunEngine(root_ + "/rt", "header.tsp");
    const bool engine_passes = run.status == 0 && run.steps() == Strings{"Initialize.MI"} &&
                               run.log.find("Check on norm ON") == std::string::npos &&
                               !run.dx_written;
    const bool window_passes = WindowItems("rt/header.tsp") == Strings{"Start", "Initialize.MI"};
    const bool whole = engine_name_whole && header_whole && engine_passes && window_passes;
    EXPECT_EQ(NameFaultOf(rel, NameUse::kProgram).has_value(), !whole)
        << "engine name " << engine_name_whole << ", header " << header_whole << ", engine "
        << engine_passes << ", window " << window_passes;
  }
}

// A called program's path goes into the set's link file ("@" and the path
// relative to DataRoot), read back when the set opens, and into the run link
// ("@" and the absolute path), which the engine follows to the file itself.
TEST_F(NameRoundTripTest, ACalledPathIsRefusedExactlyWhenALinkLineDoesNotReachIt) {
  const Strings paths = {"called/x.tsp",
                         "called/TIME STEPS/x.tsp",
                         "called/trail /x.tsp",
                         "called/ lead/x.tsp",
                         "called/me@b.tsp",
                         "called/bang!.tsp",
                         "called/odd#dir/x.tsp",
                         "called/x.tsp ",
                         " called.tsp",
                         "called/a\\b.tsp",
                         "called/line\nbreak.tsp",
                         "called/" + std::string(100 - root_.size(), 'd') + "/x.tsp",
                         "called/" + std::string(110 - root_.size(), 'd') + "/x.tsp"};
  const int k = AllocateMI();
  ASSERT_NE(k, 0);
  Core().MITable(k).Name = "call.MP";
  for (const std::string& rel : paths) {
    SCOPED_TRACE(Printable(rel));
    const std::string called = root_ + "/" + rel;
    stdfs::create_directories(stdfs::path(called).parent_path());
    WriteText(rel, "@Initialize.MI\n");
    WriteText("MI/test/call.MP", "@" + rel + "\r\n");
    Core().MITable(k).About.clear();
    ASSERT_TRUE(ReadProgramCallTarget("call.MP", k, nullptr));
    const bool set_link_whole = ProgramCallPath(k) == rel;
    WriteText("rt/q.tsp", "@" + called + "\r\n");
    const EngineRun run = RunEngine(root_ + "/rt", "q.tsp");
    const bool run_link_whole =
        run.steps() == Strings{called, "Initialize.MI"} && run.status == 0 &&
        run.log.find(" ==> Reading input data file: " + called + "\n") != std::string::npos;
    stdfs::remove(called);
    EXPECT_EQ(CalledPathFault(rel, Core().DataRoot).has_value(),
              !(set_link_whole && run_link_whole))
        << "set link " << set_link_whole << ", run link " << run_link_whole;
  }
}

}  // namespace
}  // namespace tarsel
