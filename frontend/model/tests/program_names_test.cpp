// The names of program files, against the real engine: a program is opened,
// saved and run by the name the user chose, letter case included, so twins
// (A.tsp beside a.tsp) each stay themselves; a name that a program's "@"
// lines would not give back whole, or that the engine would read in a
// program's first line, is refused wherever it is chosen and, for every
// program of a run, at Start; and a name longer than the engine reads is
// refused at Start before anything is written or deleted, since the engine
// would run the file of its first 32 characters instead.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine_binding.h"
#include "file_text.h"
#include "mi_list_view.h"
#include "mi_sets.h"
#include "mi_table_ops.h"
#include "program_files.h"
#include "program_messages.h"
#include "runner_fixture.h"
#include "set_fixture.h"
#include "window_openers.h"

namespace tarsel {
namespace {

namespace stdfs = std::filesystem;
using Strings = std::vector<std::string>;
using Files = std::map<std::string, std::string>;
using testing::Printable;

// Why a name is refused, as each message gives it on a line of its own.
const std::string kNotPlain =
    "A name must not be empty, \".\" or \"..\", nor hold \"/\", \"\\\" or a control character.";
const std::string kCut =
    "A program line ends a name at its first \"!\" or \"#\", and a line at a control character, "
    "so a name holding one would not come back whole.";
const std::string kBlankAtEnd =
    "A program line drops the blanks at either end of a name, so a name, or a folder of its "
    "path, that begins or ends with a blank would name another file.";
const std::string kTooLong =
    "The simulation engine reads at most 128 characters of a name in a program line, so a "
    "longer one would not come back whole.";
const std::string kReadAsStep =
    "The name or its folder holds \"@\" or a word of the program language in capitals (such as "
    "TIME STEP), and the simulation engine would read the program's first line, which carries "
    "the name, as part of the program.";
const std::string kNoStep = "This name cannot be the name of a step of a quantum program.\r";
const std::string kNotStarted = "\rThe quantum program is not started.";

// A name and why it is refused.
struct RefusedName {
  std::string name;
  std::string why;
};

// The program file name of every engine call, as the engine is handed it (32
// characters); the calls go on to the observer installed before.
class ProgramNameRecorder : public engine::KorvexObserver {
 public:
  ProgramNameRecorder() : previous_(engine::SetKorvexObserver(this)) {}
  ~ProgramNameRecorder() override { engine::SetKorvexObserver(previous_); }
  ProgramNameRecorder(const ProgramNameRecorder&) = delete;
  ProgramNameRecorder& operator=(const ProgramNameRecorder&) = delete;
  void BeforeCall(const engine::KorvexCall& call) override {
    names.emplace_back(call.program_file, 32);
    if (previous_ != nullptr)
      previous_->BeforeCall(call);
  }
  void AfterCall(const engine::KorvexCall& call) override {
    if (previous_ != nullptr)
      previous_->AfterCall(call);
  }
  // The names of the calls since the last Take.
  Strings Take() { return std::exchange(names, {}); }

 private:
  Strings names;
  engine::KorvexObserver* previous_;
};

// `name` blank-padded to the 32 characters the engine is given.
std::string Padded(std::string name) {
  name.resize(32, ' ');
  return name;
}

std::string ProgramText(const std::string& header, const Strings& lines) {
  std::string text = "!Quantum program " + header + "\r\n";
  for (const std::string& line : lines)
    text += line + "\r\n";
  return text;
}

class ProgramNamesTest : public testing::RunnerFixture {
 protected:
  void SetUp() override {
    RunnerFixture::SetUp();
    AddStandardSet();
    WriteSet();
  }
  void TearDown() override {
    EXPECT_EQ(driver_.Pending(), 0u) << "scripted boxes that never came";
    RunnerFixture::TearDown();
  }

  std::string Text(const std::string& name) { return testing::ReadAll(root_ + "/" + name); }
  void Write(const std::string& name, const std::string& text) {
    stdfs::create_directories(stdfs::path(root_ + "/" + name).parent_path());
    WriteText(name, text);
  }
  // File > Open, choosing `name` (relative to the data root) in the dialog;
  // `answer` is the message that answers it, if any.
  void ChooseToOpen(const std::string& name, const std::string& answer = "",
                    MsgIcon icon = MsgIcon::Information) {
    driver_.ExpectFileDialog(false, "Open quantum program", root_ + "/" + name);
    if (!answer.empty())
      driver_.ExpectMessage(answer, icon, MsgButtons::OkOnly, MsgResult::Ok);
    OpenQuantumProgram();
  }
  // The slot holding `name`, 0 when none does.
  int SlotOf(const std::string& name) {
    for (int p = 1; p <= kProgramSlots; ++p) {
      if (Core().ProgramFiles(p) == name)
        return p;
    }
    return 0;
  }
  Strings Items(int p) {
    Strings texts;
    for (const testing::RecordedItem& item : Window(p).items)
      texts.push_back(item.text);
    return texts;
  }
  // The bytes of every regular file below `dir` (the data root when
  // empty), by path.
  Files AllFiles(const std::string& dir = "") const {
    Files files;
    for (const auto& entry : stdfs::recursive_directory_iterator(dir.empty() ? root_ : dir)) {
      if (!entry.is_symlink() && entry.is_regular_file())
        files[entry.path().string()] = testing::ReadAll(entry.path().string());
    }
    return files;
  }

  // Every engine call since the last look was handed `name`, and there was
  // at least one.
  void ExpectEngineGiven(const std::string& name) {
    const Strings given = names_.Take();
    EXPECT_FALSE(given.empty());
    for (const std::string& g : given)
      EXPECT_EQ(g, Padded(name));
  }

  ProgramNameRecorder names_;
};

// A.tsp and a.tsp in one folder, with different steps: each opens, saves and
// runs as itself, and the same file reached by another name is the one
// already open.
TEST_F(ProgramNamesTest, TwinsDifferingInLetterCaseAreOpenedSavedAndRunEachAsItself) {
  const std::string upper = ProgramText("progs/A.tsp", {"@Initialize.MI", "@Rotate.MI"});
  const std::string lower = ProgramText("progs/a.tsp", {"@Initialize.MI", "@Initialize.MI"});
  Write("progs/A.tsp", upper);
  Write("progs/a.tsp", lower);
  stdfs::create_directory_symlink(root_ + "/progs", root_ + "/proglink");
  stdfs::create_hard_link(root_ + "/progs/A.tsp", root_ + "/progs/hard.tsp");

  ChooseToOpen("progs/a.tsp");
  ChooseToOpen("progs/A.tsp");
  const int low = SlotOf("progs/a.tsp");
  const int up = SlotOf("progs/A.tsp");
  ASSERT_NE(low, 0);
  ASSERT_NE(up, 0);
  EXPECT_EQ(Items(low), (Strings{"Start", "Initialize", "Initialize"}));
  EXPECT_EQ(Items(up), (Strings{"Start", "Initialize", "Rotate"}));
  EXPECT_EQ(Window(up).caption, "A");
  EXPECT_EQ(Core().OpenProgramCount, 2);

  for (const char* other : {"proglink/A.tsp", "proglink/a.tsp", "progs/hard.tsp"}) {
    SCOPED_TRACE(other);
    ChooseToOpen(other, "This program has already been opened.");
    EXPECT_EQ(Core().OpenProgramCount, 2);
  }

  // Ctrl+S writes A.tsp only.
  Window(up).AddItem("Couple", kMicroInstructionIcon);
  Core().ProgramChanged(up) = kTrue;
  ASSERT_EQ(SaveProgram(up), 0);
  const std::string saved =
      ProgramText("progs/A.tsp", {"@Initialize.MI", "@Rotate.MI", "@Couple.MI"});
  EXPECT_EQ(Text("progs/A.tsp"), saved);
  EXPECT_EQ(Text("progs/a.tsp"), lower);

  // The engine is handed each one's own name, and its values are that
  // program's: Rotate turns qubit 1, a second Initialize leaves it as it is.
  RunProgram(up, kRunMode);
  EXPECT_EQ(Window(up).header, "Program has finished");
  ExpectEngineGiven("A.tsp");
  EXPECT_GT(std::abs(Core().HistoryZ(3, 1) - Core().HistoryZ(2, 1)), 0.01);

  RunProgram(low, kRunMode);
  EXPECT_EQ(Window(low).header, "Program has finished");
  ExpectEngineGiven("a.tsp");
  EXPECT_EQ(Core().HistoryZ(3, 1), Core().HistoryZ(2, 1));
  EXPECT_EQ(Core().QubitZ(low, 1), Core().HistoryZ(2, 1));

  EXPECT_EQ(Text("progs/A.tsp"), saved);
  EXPECT_EQ(Text("progs/a.tsp"), lower);
}

// A new program started while twin.tsp is open asks for its name: Twin.tsp
// is another file, so it may be chosen, and from then on the program is
// saved and run as Twin.tsp.
TEST_F(ProgramNamesTest, ANewProgramSavedAsATwinKeepsTheSpellingChosen) {
  const std::string lower = ProgramText("progs/twin.tsp", {"@Initialize.MI"});
  Write("progs/twin.tsp", lower);
  Write("progs/Twin.tsp", ProgramText("progs/Twin.tsp", {"@Couple.MI"}));
  ChooseToOpen("progs/twin.tsp");
  ASSERT_EQ(SlotOf("progs/twin.tsp"), 1);

  NewProgram();
  Window(2).AddItem("Initialize", kMicroInstructionIcon);
  Window(2).AddItem("Rotate", kMicroInstructionIcon);
  driver_.ExpectFileDialog(true, "Save program as", root_ + "/progs/Twin.tsp");
  RunProgram(2, kRunMode);
  EXPECT_EQ(Core().ProgramFiles(2), "progs/Twin.tsp");
  EXPECT_EQ(Window(2).caption, "Twin");
  EXPECT_EQ(Text("progs/Twin.tsp"), ProgramText("New", {"@Initialize.MI", "@Rotate.MI"}));
  EXPECT_EQ(Text("progs/twin.tsp"), lower);
  EXPECT_EQ(Window(2).header, "Program has finished");
  ExpectEngineGiven("Twin.tsp");

  Window(2).AddItem("Couple", kMicroInstructionIcon);
  Core().ProgramChanged(2) = kTrue;
  ASSERT_EQ(SaveProgram(2), 0);
  EXPECT_EQ(Text("progs/Twin.tsp"),
            ProgramText("progs/Twin.tsp", {"@Initialize.MI", "@Rotate.MI", "@Couple.MI"}));
  EXPECT_EQ(Text("progs/twin.tsp"), lower);
}

// With a list window and program windows opened by the program-call entries.
class RefusedProgramNamesTest : public ProgramNamesTest {
 protected:
  void SetUp() override {
    ProgramNamesTest::SetUp();
    SetMIListWindow(&list_);
    Openers().open_program = [](int p, const std::string& name) {
      return LoadProgramFile(name, p);
    };
  }
  void TearDown() override {
    Openers() = WindowOpeners{};
    SetMIListWindow(nullptr);
    ProgramNamesTest::TearDown();
  }
  // A program-call entry named call.MP that runs `path`; its slot.
  int AddCallEntry(const std::string& path) {
    AddLink("call.MP", "Run: " + path);
    RefreshMIList();
    return Core().MICount;
  }

  testing::RecordingList list_;
};

// A file name with a control character, "!" or "#" comes back cut (or on
// two lines) from a program's "@" line, and one holding "@" or a keyword in
// capitals makes the engine read the program's first line as a step or a
// setting: such a file is not opened, whether chosen in File > Open or
// called by an entry of the set, and no program is saved under such a name,
// since it could never run. Nothing is written or made.
TEST_F(RefusedProgramNamesTest, ANameAProgramLineWouldNotGiveBackWholeIsRefusedWhereverChosen) {
  const RefusedName cases[] = {{"line\nbreak.tsp", kNotPlain},
                               {"cr\rhere.tsp", kNotPlain},
                               {"tab\there.tsp", kNotPlain},
                               {"bell\a.tsp", kNotPlain},
                               {"del\x7f.tsp", kNotPlain},
                               {"bang!.tsp", kCut},
                               {"hash#.tsp", kCut},
                               {"#first.tsp", kCut},
                               {"last!", kCut},
                               {"me@b.tsp", kReadAsStep},
                               {"TIME STEP.tsp", kReadAsStep}};
  for (const auto& c : cases)
    Write("progs/" + c.name, ProgramText("progs/x.tsp", {"@Initialize.MI"}));
  Write("progs/b.tsp", ProgramText("progs/b.tsp", {"@Initialize.MI"}));
  NewProgram();  // slot 1, never saved
  Window(1).AddItem("Rotate", kMicroInstructionIcon);
  const Files before = AllFiles();

  for (const auto& c : cases) {
    const std::string& name = c.name;
    SCOPED_TRACE(Printable(name));
    const std::string path = root_ + "/progs/" + name;
    const std::string unable_to_open = "Unable to open " + path + "\r" + c.why;
    ChooseToOpen("progs/" + name, unable_to_open, MsgIcon::Exclamation);

    const int k = AddCallEntry("progs/" + name);
    list_.Select("call");
    driver_.ExpectMessage(unable_to_open, MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
    OpenSelectedMI();
    Core().MITable(k).Used = kFalse;
    RefreshMIList();

    for (int p = 2; p <= kProgramSlots; ++p) {
      EXPECT_EQ(Core().ProgramFiles(p), "") << p;
      const auto& window = views_.windows[static_cast<std::size_t>(p)];
      EXPECT_TRUE(window == nullptr || !window->IsVisible()) << p;
    }
    EXPECT_EQ(Core().OpenProgramCount, 1);

    // Save as: the existing file, then one in a folder not made yet; each is
    // refused and the dialog asks again.
    const std::string fresh = root_ + "/fresh/" + name;
    driver_.ExpectFileDialog(true, "Save program as", path);
    driver_.ExpectMessage("Unable to save " + path + "\r" + c.why, MsgIcon::Exclamation,
                          MsgButtons::OkOnly, MsgResult::Ok);
    driver_.ExpectFileDialog(true, "Save program as", fresh);
    driver_.ExpectMessage("Unable to save " + fresh + "\r" + c.why, MsgIcon::Exclamation,
                          MsgButtons::OkOnly, MsgResult::Ok);
    driver_.ExpectFileDialog(true, "Save program as", "");
    EXPECT_EQ(SaveProgram(1), 1);
    EXPECT_EQ(Core().ProgramFiles(1), "New");
    EXPECT_EQ(driver_.Pending(), 0u);
  }
  EXPECT_EQ(AllFiles(), before);
  EXPECT_FALSE(stdfs::exists(root_ + "/fresh"));
  EXPECT_EQ(calls_.Count(), 0);
}

// The path of a called program goes whole into the entry's link file and the
// run link: with "!" or "#" in its file title or in a folder, Add Quantum
// Program makes no entry, and a run of a set holding such an entry (from a
// link file of the set) is refused naming it, before anything of the
// program's folder is touched: the run writes a link for every entry.
TEST_F(RefusedProgramNamesTest, AProgramWhosePathACutCharacterWouldEndIsNeitherAddedNorCalled) {
  const char* const paths[] = {"progs/bang!.tsp", "progs/hash#.tsp", "odd!dir/x.tsp",
                               "odd#dir/y.tsp"};
  for (const char* path : paths)
    Write(path, ProgramText(path, {"@Initialize.MI"}));
  const int p = OpenProgram("run.tsp", {"@Initialize.MI"});
  ASSERT_NE(p, 0);
  Write("progs/Old.MI", "left from the last run");
  RefreshMIList();
  const Strings listed = list_.Texts();
  const Files before = AllFiles();

  for (const char* path : paths) {
    SCOPED_TRACE(path);
    const std::string called = root_ + "/" + path;
    driver_.ExpectFileDialog(false, "Add Quantum Program", called);
    driver_.ExpectMessage("The program " + called + " cannot be called by a step.\r" + kCut,
                          MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
    AddProgramCallMI();
    EXPECT_EQ(list_.Texts(), listed);

    const int k = AddCallEntry(path);
    driver_.ExpectMessage("The program " + called + " called by the step call cannot be called.\r" +
                              kCut + kNotStarted,
                          MsgIcon::Critical, MsgButtons::OkOnly, MsgResult::Ok);
    RunProgram(p, kRunMode);
    EXPECT_EQ(calls_.Count(), 0);
    EXPECT_EQ(Core().RunningProgram, -1);
    EXPECT_EQ(Window(p).header, "Program ready");
    EXPECT_EQ(AllFiles(), before);
    Core().MITable(k).Used = kFalse;
    RefreshMIList();
  }
}

// An entry typed with "!" or "#" would be cut at it by every program step
// that names it, one with a blank at an end would lose it, and the engine
// reads 128 characters of a step's name: refused before anything is written.
TEST_F(RefusedProgramNamesTest, AnEntryNameAStepWouldNotGiveBackWholeIsNotStored) {
  const Files before = AllFiles();
  const RefusedName cases[] = {{"a!b", kCut},
                               {"x#y.mi", kCut},
                               {"!", kCut},
                               {"#.MI", kCut},
                               {"walk!.mi", kCut},
                               {"Call#.MP", kCut},
                               {" X90.mi", kBlankAtEnd},
                               {"X90.mi ", kBlankAtEnd},
                               {"walk ", kBlankAtEnd},
                               {std::string(126, 'w') + ".mi", kTooLong}};
  for (const auto& c : cases) {
    const std::string& name = c.name;
    SCOPED_TRACE(name);
    const int k = AllocateMI();
    ASSERT_NE(k, 0);
    Core().MITable(k).Name = name;
    driver_.ExpectMessage(kNoStep + c.why, MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
    EXPECT_EQ(CommitMIName(k), kCommitNameRefused);
    EXPECT_EQ(Core().MITable(k).Name, name);
    Core().MITable(k).Used = kFalse;
  }
  EXPECT_EQ(AllFiles(), before);
}

std::string TooLong(const std::string& name) {
  return "The file name of the quantum program " + name +
         " is longer than 32 characters.\r"
         "The simulation engine reads only the first 32 characters of it, and would run another "
         "file or none.\r"
         "Save the program under a name of at most 32 characters (Tools > Save program as).\r"
         "The quantum program is not started.";
}

// The engine is handed the first 32 characters of the program's file name.
// A longer name is refused at Start, while a program of its first 32
// characters lies beside it (which the engine would run instead): a named
// program, changed since its save, before its save; an unnamed one right
// after the save that names it. Nothing else is written or deleted, and the
// engine is not called. A name of exactly 32 characters runs as itself.
TEST_F(ProgramNamesTest, AStartOfAProgramWhoseNameTheEngineWouldCutTouchesNothing) {
  const struct {
    const char* name;
    bool runs;
  } cases[] = {{"abcdefghijabcdefghijabcdefghij_long.tsp", false},
               {"abcdefghijabcdefghijabcdefghi.tsp", false},  // 33
               {"abcdefghijabcdefghijabcdefgh.tsp", true}};   // 32
  const Strings steps = {"@Initialize.MI", "@Rotate.MI"};
  for (const auto& c : cases) {
    const std::string name = c.name;
    SCOPED_TRACE(name);
    const std::string namesake = name.substr(0, 32);
    for (const char* dir : {"named/", "unnamed/"}) {
      if (!c.runs)
        Write(dir + namesake, ProgramText("namesake", steps));
      Write(std::string(dir) + "Old.MI", "left from another set");
      Write(std::string(dir) + "Old.mp", "@elsewhere.tsp");
    }
    Write("named/" + name, ProgramText("named/" + name, steps));

    // A named program, changed since its last save.
    ChooseToOpen("named/" + name);
    const int named = SlotOf("named/" + name);
    ASSERT_NE(named, 0);
    Window(named).AddItem("Couple", kMicroInstructionIcon);
    Core().ProgramChanged(named) = kTrue;
    Files before = AllFiles();
    if (!c.runs) {
      driver_.ExpectMessage(TooLong(name), MsgIcon::Critical, MsgButtons::OkOnly, MsgResult::Ok);
    }
    RunProgram(named, kRunMode);
    if (c.runs) {
      EXPECT_EQ(Window(named).header, "Program has finished");
      ExpectEngineGiven(name);
      EXPECT_FALSE(Exists("named/Old.MI"));
    } else {
      EXPECT_EQ(AllFiles(), before);
      EXPECT_EQ(Core().ProgramChanged(named), kTrue);
      EXPECT_EQ(Window(named).header, "Program ready");
      EXPECT_EQ(Window(named).Marked(), 0);
    }

    // An unnamed program, named at its Start.
    NewProgram();
    const int unnamed = SlotOf("New");
    ASSERT_NE(unnamed, 0);
    for (const std::string& step : steps)
      AddProgramLine(step, unnamed);
    before = AllFiles();
    driver_.ExpectFileDialog(true, "Save program as", root_ + "/unnamed/" + name);
    if (!c.runs) {
      driver_.ExpectMessage(TooLong(name), MsgIcon::Critical, MsgButtons::OkOnly, MsgResult::Ok);
    }
    RunProgram(unnamed, kRunMode);
    EXPECT_EQ(Core().ProgramFiles(unnamed), "unnamed/" + name);
    EXPECT_EQ(Text("unnamed/" + name), ProgramText("New", steps));
    if (c.runs) {
      EXPECT_EQ(Window(unnamed).header, "Program has finished");
      ExpectEngineGiven(name);
    } else {
      before[root_ + "/unnamed/" + name] = ProgramText("New", steps);
      EXPECT_EQ(AllFiles(), before);
      EXPECT_EQ(Window(unnamed).Marked(), 0);
    }
    EXPECT_EQ(Core().RunningProgram, -1);
    if (!c.runs) {
      EXPECT_TRUE(names_.Take().empty());
    }
  }
}

// A program named so that the engine would run another one in its place
// ("p.tsp " runs p.tsp, me@b.tsp runs b.tsp as well) or read its first line
// as a setting (TIME STEP) can never run: it is neither opened, saved nor
// added as a called program, and a slot that holds one all the same (named
// before these names were refused) is refused at Start before anything is
// written or deleted. The namesake is never run in its place.
TEST_F(RefusedProgramNamesTest, AProgramTheEngineWouldTakeForAnotherIsRefusedWhereverChosen) {
  const Strings steps = {"@Initialize.MI", "@Rotate.MI"};
  Write("progs/p.tsp", ProgramText("progs/p.tsp", {"@Couple.MI"}));
  Write("progs/b.tsp", ProgramText("progs/b.tsp", {"@Couple.MI"}));
  Write("progs/Old.MI", "left from the last run");
  const RefusedName cases[] = {{"progs/p.tsp ", kBlankAtEnd},
                               {"progs/ p.tsp", kBlankAtEnd},
                               {"progs/me@b.tsp", kReadAsStep},
                               {"at@home/run.tsp", kReadAsStep},
                               {"progs/TIME STEP.tsp", kReadAsStep}};
  for (const auto& c : cases)
    Write(c.name, ProgramText(c.name, steps));
  RefreshMIList();
  const Strings listed = list_.Texts();
  const Files before = AllFiles();

  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = root_ + "/" + c.name;
    ChooseToOpen(c.name, "Unable to open " + path + "\r" + c.why, MsgIcon::Exclamation);
    EXPECT_EQ(SlotOf(c.name), 0);

    driver_.ExpectFileDialog(false, "Add Quantum Program", path);
    driver_.ExpectMessage("The program " + path + " cannot be called by a step.\r" + c.why,
                          MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
    AddProgramCallMI();
    EXPECT_EQ(list_.Texts(), listed);

    NewProgram();
    const int p = SlotOf("New");
    ASSERT_NE(p, 0);
    for (const std::string& step : steps)
      AddProgramLine(step, p);
    driver_.ExpectFileDialog(true, "Save program as", path);
    driver_.ExpectMessage("Unable to save " + path + "\r" + c.why, MsgIcon::Exclamation,
                          MsgButtons::OkOnly, MsgResult::Ok);
    driver_.ExpectFileDialog(true, "Save program as", "");
    EXPECT_EQ(SaveProgram(p), 1);

    Core().ProgramFiles(p) = c.name;
    Core().ProgramChanged(p) = kTrue;
    driver_.ExpectMessage(
        "The quantum program " + c.name + " cannot be run under this name.\r" + c.why +
            "\rSave the program under another name (Tools > Save program as)." + kNotStarted,
        MsgIcon::Critical, MsgButtons::OkOnly, MsgResult::Ok);
    RunProgram(p, kRunMode);
    EXPECT_EQ(AllFiles(), before);
    EXPECT_EQ(calls_.Count(), 0);
    EXPECT_TRUE(names_.Take().empty());
    EXPECT_EQ(Core().RunningProgram, -1);
    EXPECT_EQ(Window(p).header, "New program");
  }
}

// The run writes a link file for every program-call entry of the set, and
// the engine follows an "@" wherever a line it reads holds one (a remark or a
// description too): every entry's program could be run, whatever the main
// program's steps are. One the engine would misread (by its name, or by the
// first line stored in its file) stops the Start before anything is touched.
TEST_F(RefusedProgramNamesTest, AProgramOfTheSetTheEngineWouldMisreadStopsTheStart) {
  Write("progs/x.tsp", ProgramText("progs/x.tsp", {"@Couple.MI"}));
  Write("progs/sub@x.tsp", ProgramText("progs/sub@x.tsp", {"@Rotate.MI"}));
  Write("progs/TIME STEP.tsp", ProgramText("progs/TIME STEP.tsp", {"@Rotate.MI"}));
  // Saved as me@b.tsp, then renamed elsewhere: its first line still says so.
  Write("progs/renamed.tsp", ProgramText("progs/me@b.tsp", {"@Rotate.MI"}));
  Write("progs/good.tsp", ProgramText("progs/good.tsp", {"@Rotate.MI"}));
  AddLink("good.MP", "Run: progs/good.tsp");
  Write("run/Old.MI", "left from the last run");
  const struct {
    std::string entry;   // the set's program-call entry
    std::string called;  // the program it runs, refused
    std::string reason;
  } cases[] = {{"sub", "progs/sub@x.tsp", kReadAsStep},
               {"deep", "progs/TIME STEP.tsp", kReadAsStep},
               {"old", "progs/renamed.tsp", std::string(messages::kFirstLineReadAsProgram)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    AddLink(c.entry + ".MP", "Run: " + c.called);
    for (const std::string& step : {c.entry, std::string("good")}) {
      const std::string name = "run/" + step + ".tsp";
      if (SlotOf(name) == 0) {
        Write(name, ProgramText(name, {"@Initialize.MI", "@" + step + ".MP"}));
        ChooseToOpen(name);
      }
      const int p = SlotOf(name);
      ASSERT_NE(p, 0);
      const Files before = AllFiles();
      driver_.ExpectMessage("The program " + root_ + "/" + c.called + " called by the step " +
                                c.entry + " cannot be called.\r" + c.reason + kNotStarted,
                            MsgIcon::Critical, MsgButtons::OkOnly, MsgResult::Ok);
      RunProgram(p, kRunMode);
      EXPECT_EQ(AllFiles(), before);
      EXPECT_EQ(calls_.Count(), 0);
      EXPECT_EQ(Core().RunningProgram, -1);
      EXPECT_EQ(Window(p).header, "Program ready");
    }
    Core().MITable(Core().MICount).Used = kFalse;
  }

  const int good = SlotOf("run/good.tsp");
  RunProgram(good, kRunMode);
  EXPECT_EQ(Window(good).header, "Program has finished");
  ExpectEngineGiven("good.tsp");
  EXPECT_FALSE(Exists("run/Old.MI"));
}

// A step read from a program file made elsewhere takes the name its "@" line
// gives; one that no line of ours gives back whole, or that reaches out of
// the program's folder, is refused at Start before anything is touched.
TEST_F(RefusedProgramNamesTest, AStepReadFromAProgramFileMustHaveAStepName) {
  const struct {
    std::string line;
    std::string file;
    std::string reason;
  } cases[] = {{"@../other/Rotate.MI", "../other/Rotate.MI", kNotPlain}, {"@!x.MI", "!x.MI", kCut}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string name = "run/" + std::to_string(&c - cases) + ".tsp";
    Write(name, ProgramText(name, {"@Initialize.MI", c.line}));
    ChooseToOpen(name);
    const int p = SlotOf(name);
    ASSERT_NE(p, 0);
    const Files before = AllFiles();
    driver_.ExpectMessage("The step " + c.file + " cannot be run.\r" + c.reason + kNotStarted,
                          MsgIcon::Critical, MsgButtons::OkOnly, MsgResult::Ok);
    RunProgram(p, kRunMode);
    EXPECT_EQ(AllFiles(), before);
    EXPECT_EQ(calls_.Count(), 0);
  }
}

// A main program run as it is stored (Start saves only a changed one) is
// read by the engine from its first line on, whatever its name is now.
TEST_F(RefusedProgramNamesTest, AMainProgramWhoseStoredFirstLineTheEngineWouldMisreadIsNotRun) {
  Write("run/me.tsp", ProgramText("run/me@b.tsp", {"@Initialize.MI"}));
  Write("run/b.tsp", ProgramText("run/b.tsp", {"@Rotate.MI"}));
  ChooseToOpen("run/me.tsp");
  const int p = SlotOf("run/me.tsp");
  ASSERT_NE(p, 0);
  const Files before = AllFiles();
  driver_.ExpectMessage("The quantum program " + root_ +
                            "/run/me.tsp cannot be run as it is "
                            "stored.\r" +
                            std::string(messages::kFirstLineReadAsProgram) +
                            "\rSave the program (Tools > Save program as), so that its first "
                            "line carries its name." +
                            kNotStarted,
                        MsgIcon::Critical, MsgButtons::OkOnly, MsgResult::Ok);
  RunProgram(p, kRunMode);
  EXPECT_EQ(AllFiles(), before);
  EXPECT_EQ(calls_.Count(), 0);
  // Changed, it is saved under its own name first, and then runs.
  Core().ProgramChanged(p) = kTrue;
  RunProgram(p, kRunMode);
  EXPECT_EQ(Window(p).header, "Program has finished");
  ExpectEngineGiven("me.tsp");
}

}  // namespace
}  // namespace tarsel
