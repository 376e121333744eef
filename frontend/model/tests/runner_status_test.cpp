// Each engine failure the runner can meet becomes its message, after the
// clean-up call, and leaves the program in the failed state.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "runner.h"
#include "runner_fixture.h"

namespace tarsel {
namespace {

using testing::RunnerFixture;

// The same advice ends both the log message and the result-file message, so the two expected texts
// are built from it.
constexpr const char* kDiskAdvice =
    "Make sure the disk is not full or write-protected.\rIf the problem persist contact the "
    "authors.";

// One failure scenario: a test name suffix, the changes that make the engine fail, the program's
// lines and the exact text the message box must show.
struct StatusCase {
  const char* name;
  // Runs before WriteSet and OpenProgram, so changes to the Initialize record or to Core reach the
  // micro-instruction files the engine reads.
  std::function<void(RunnerFixture&, MIRecord&)> arrange;
  std::vector<std::string> lines;
  std::string message;
};

class RunnerStatusTest : public RunnerFixture, public ::testing::WithParamInterface<StatusCase> {
 public:
  using RunnerFixture::AddLink;
  using RunnerFixture::root_;
};

TEST_P(RunnerStatusTest, ShowsTheStatusMessageAndEndsTheRun) {
  const StatusCase& c = GetParam();
  MIRecord& initialize = AddMI("Initialize.mi");
  // The arrangement happens while only Initialize is in the set, so each case starts from the same
  // one-instruction set.
  c.arrange(*this, initialize);
  WriteSet();
  const int p = OpenProgram("fail.tsp", c.lines);
  driver_.ExpectMessage(c.message, MsgIcon::Critical, MsgButtons::OkOnly, MsgResult::Ok);
  // The scripted driver answers the expected critical box with Ok; Pending of zero afterwards
  // shows the box was shown and consumed during this run.
  RunProgram(p, kRunMode);
  EXPECT_EQ(driver_.Pending(), 0u);
  EXPECT_EQ(calls_.commands.back(), -2);  // the clean-up call
  testing::RecordingProgramView& w = Window(p);
  EXPECT_EQ(w.header, "Program has finished");
  EXPECT_EQ(w.Marked(), 0);
  // Zero qubits and a counter of -1 are the state of a program with no run, the same as after a
  // normal finish.
  EXPECT_EQ(Core().ProgramQubits(p), 0);
  EXPECT_EQ(Core().ProgramCounter(p), -1);
  EXPECT_EQ(Core().RunningProgram, -1);
  EXPECT_TRUE(w.Button(4).enabled);
}

// The fixture's data root, for the cases that arrange files in it.
std::string Root(RunnerFixture& f) {
  // root_ is protected in RunnerFixture and made public by RunnerStatusTest's using-declaration;
  // the cast holds because every fixture handed to an arrange function is a RunnerStatusTest.
  return static_cast<RunnerStatusTest&>(f).root_;
}

const std::string kLogNotOpened =
    std::string("Fatal error, cannot open korvexdll.log!\r") + kDiskAdvice;

const StatusCase kCases[] = {
    {"LogCannotBeOpened",
     [](RunnerFixture& f, MIRecord&) {
       // A non-empty folder takes the log's name in the program folder, so no log file can be
       // opened there.
       std::filesystem::create_directories(Root(f) + "/progs/korvexdll.log/inner");
     },
     {"@Initialize.MI"},
     kLogNotOpened},
    // The engine never writes its log into a pipe, whose open would wait for
    // a reader and freeze the window.
    {"LogIsANamedPipe",
     [](RunnerFixture& f, MIRecord&) {
       // An ASSERT inside the lambda only leaves the lambda; a failure is still recorded against
       // the test.
       ASSERT_EQ(::mkfifo((Root(f) + "/progs/korvexdll.log").c_str(), 0644), 0);
     },
     {"@Initialize.MI"},
     kLogNotOpened},
    {"MissingFile",
     [](RunnerFixture&, MIRecord&) {},
     {"@Initialize.MI", "@Missing.MI"},
     "Micro instruction or program file cannot be found."},
    {"RecursiveProgram",
     [](RunnerFixture& f, MIRecord&) {
       // Self.MP's About runs progs/fail.tsp, the very program whose only line calls Self.MP, so
       // the nesting has no end.
       static_cast<RunnerStatusTest&>(f).AddLink("Self.MP", "Run:  progs/fail.tsp ");
     },
     {"@Self.MP"},
     "Too many nested (or recusive) quantum programs."},
    {"QubitAbove16",
     [](RunnerFixture&, MIRecord&) { Core().QubitCount = 17; },
     {"@Initialize.MI"},
     "Syntax error in micro instructions"},
    {"NormLost",
     [](RunnerFixture&, MIRecord& r) {
       // 1e300 times 1e300 is above the largest double (about 1.8e308), so the step leaves the
       // range and the run ends at the norm check.
       r.Field(1, kHz0) = 1e300;
       r.TimeStep = 1e300;
     },
     {"@Initialize.MI"},
     "Check on norm failed\rPlease contact the authors."},
    {"ResultFileCannotBeWritten",
     [](RunnerFixture& f, MIRecord&) {
       // Result files are on for this case only, so the engine tries to write qubit01.out, whose
       // name a non-empty folder already holds.
       Core().NoOutputFiles = 0;
       std::filesystem::create_directories(static_cast<RunnerStatusTest&>(f).root_ +
                                           "/progs/qubit01.out/inner");
     },
     {"@Initialize.MI"},
     std::string("Error accessing qubit%%.out!\r") + kDiskAdvice},
};

// The name callback gives each instance its case name, so a failure report reads as
// EngineStatus/RunnerStatusTest.LogIsANamedPipe and the like.
INSTANTIATE_TEST_SUITE_P(EngineStatus, RunnerStatusTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<StatusCase>& info) {
                           return std::string(info.param.name);
                         });

using RunnerLogTest = RunnerFixture;

// The engine writes its log and result files as files of the program
// folder's own: a link there (to a file elsewhere, to a folder, to nothing)
// gives way to a new file, the run finishes as any other, and what the link
// led to stays as it was.
TEST_F(RunnerLogTest, OutputNamesThatAreLinksGiveWayToFilesOfTheRun) {
  AddMI("Initialize.mi");
  WriteSet();
  // Output files on, so qubit01.out and state.out are written besides the log.
  Core().NoOutputFiles = 0;
  const int p = OpenProgram("run.tsp", {"@Initialize.MI"});
  const std::string elsewhere = root_ + "/elsewhere";
  // One link: the output name in progs, what it points to, and the first line the new file must
  // hold.
  struct Case {
    const char* name;
    const char* target;  // below `elsewhere`
    const char* first_line;
  };
  const Case cases[] = {
      {"korvexdll.log", "kept.txt", " ***    Tarsel (TSL)   ***"},
      {"korvexdll.log", "folder", " ***    Tarsel (TSL)   ***"},
      {"qubit01.out", "kept.txt",
       "# istamp,itime,time,qubit_x,qubit_y,qubit_z,norm,total_time,hx,hy,hz"},
      {"qubit01.out", "folder",
       "# istamp,itime,time,qubit_x,qubit_y,qubit_z,norm,total_time,hx,hy,hz"},
      {"state.out", "missing.txt",
       "# istamp,itime,time,psi_r(11),psi_i(11),psi_r(01),psi_i(01)...psi_r(00),psi_i(00)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " -> " + c.target);
    // The target tree is rebuilt for each case, so what one run changed cannot hide what the next
    // one does.
    std::filesystem::remove_all(elsewhere);
    std::filesystem::create_directories(elsewhere + "/folder");
    WriteText("elsewhere/kept.txt", "kept");
    WriteText("elsewhere/folder/inside.txt", "inside");
    const std::string name = root_ + "/progs/" + c.name;
    // Clears the file the previous run left; remove takes away a link itself, not what it points
    // to.
    std::filesystem::remove(name);
    // For missing.txt this is a dangling link.
    std::filesystem::create_symlink(elsewhere + "/" + c.target, name);

    RunProgram(p, kRunMode);
    EXPECT_EQ(Window(p).header, "Program has finished");
    EXPECT_EQ(Core().RunningProgram, -1);
    // symlink_status does not follow links, so this checks that the name is now a plain file and
    // not the link.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(name)));
    std::ifstream in(name);
    std::string first_line;
    EXPECT_TRUE(std::getline(in, first_line));
    EXPECT_EQ(first_line, c.first_line);
    // The sorted listing must be exactly the three entries made above: nothing added under
    // elsewhere, nothing removed.
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(elsewhere))
      left.push_back(entry.path().lexically_relative(elsewhere).string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"folder", "folder/inside.txt", "kept.txt"}));
    std::ifstream kept(elsewhere + "/kept.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");
    std::ifstream inside(elsewhere + "/folder/inside.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(inside), {}), "inside");
  }
}

}  // namespace
}  // namespace tarsel
