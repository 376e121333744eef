// The names of program files, against the real engine: a program is opened,
// saved and run by the name the user chose, letter case included, so twins
// (A.tsp beside a.tsp) each stay themselves; a name that a program's "@"
// lines would not give back whole is refused wherever it is chosen; and a
// name longer than the engine reads is refused at Start before anything is
// written or deleted, since the engine would run the file of its first 32
// characters instead.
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
#include "runner_fixture.h"
#include "set_fixture.h"
#include "window_openers.h"

namespace tarsel {
namespace {

namespace stdfs = std::filesystem;
using Strings = std::vector<std::string>;
using Files = std::map<std::string, std::string>;
using testing::Printable;

const std::string kNameRefusedReason =
    "\rThe name of a program file must not hold a control character, \"!\" or \"#\": the lines "
    "of a program would not give it back whole.";
const std::string kNameCutInProgram =
    "This name cannot be the name of a step of a quantum program.\r"
    "A program reads the name of a step only up to its first \"!\" or \"#\", and at most 128 "
    "characters of it, so a name must not hold either, nor be longer.";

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
// two lines) from a program's "@" line: such a file is not opened, whether
// chosen in File > Open or called by an entry of the set, and no program is
// saved under such a name. Nothing is written or made.
TEST_F(RefusedProgramNamesTest, ANameAProgramLineWouldNotGiveBackWholeIsRefusedWhereverChosen) {
  const std::string names[] = {"line\nbreak.tsp", "cr\rhere.tsp", "tab\there.tsp",
                               "bell\a.tsp",      "del\x7f.tsp",  "bang!.tsp",
                               "hash#.tsp",       "#first.tsp",   "last!"};
  for (const std::string& name : names)
    Write("progs/" + name, ProgramText("progs/x.tsp", {"@Initialize.MI"}));
  NewProgram();  // slot 1, never saved
  Window(1).AddItem("Rotate", kMicroInstructionIcon);
  const Files before = AllFiles();

  for (const std::string& name : names) {
    SCOPED_TRACE(Printable(name));
    const std::string path = root_ + "/progs/" + name;
    const std::string unable_to_open = "Unable to open " + path + kNameRefusedReason;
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
    driver_.ExpectMessage("Unable to save " + path + kNameRefusedReason, MsgIcon::Exclamation,
                          MsgButtons::OkOnly, MsgResult::Ok);
    driver_.ExpectFileDialog(true, "Save program as", fresh);
    driver_.ExpectMessage("Unable to save " + fresh + kNameRefusedReason, MsgIcon::Exclamation,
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
// link file of the set) is refused naming it, before the engine is called.
TEST_F(RefusedProgramNamesTest, AProgramWhosePathACutCharacterWouldEndIsNeitherAddedNorCalled) {
  const char* const paths[] = {"progs/bang!.tsp", "progs/hash#.tsp", "odd!dir/x.tsp",
                               "odd#dir/y.tsp"};
  for (const char* path : paths)
    Write(path, ProgramText(path, {"@Initialize.MI"}));
  const int p = OpenProgram("run.tsp", {"@Initialize.MI"});
  ASSERT_NE(p, 0);
  RefreshMIList();
  const Strings listed = list_.Texts();
  const Files set_before = AllFiles(Core().MISetDir);

  for (const char* path : paths) {
    SCOPED_TRACE(path);
    driver_.ExpectFileDialog(false, "Add Quantum Program", root_ + "/" + path);
    driver_.ExpectMessage(kNameCutInProgram, MsgIcon::Exclamation, MsgButtons::OkOnly,
                          MsgResult::Ok);
    AddProgramCallMI();
    EXPECT_EQ(list_.Texts(), listed);

    const int k = AddCallEntry(path);
    driver_.ExpectMessage("The program " + root_ + "/" + path +
                              " called by the step call cannot be called: its path holds \"!\", "
                              "\"#\" or a control character, or is longer than 128 characters, "
                              "and a program line would not give it back whole.\rMove it to a "
                              "folder whose path holds none of them and is shorter.\r"
                              "The quantum program is not started.",
                          MsgIcon::Critical, MsgButtons::OkOnly, MsgResult::Ok);
    RunProgram(p, kRunMode);
    EXPECT_EQ(calls_.Count(), 0);
    EXPECT_EQ(Core().RunningProgram, -1);
    EXPECT_EQ(Window(p).header, "Program ready");
    EXPECT_FALSE(Exists("progs/call.MP"));
    Core().MITable(k).Used = kFalse;
    RefreshMIList();
  }
  EXPECT_EQ(AllFiles(Core().MISetDir), set_before);
}

// An entry typed with "!" or "#" would be cut at it by every program step
// that names it: refused before anything is written.
TEST_F(RefusedProgramNamesTest, AnEntryNameWithACutCharacterIsNotStored) {
  const Files before = AllFiles();
  // The engine reads 128 characters of a step's name, so a longer one is cut.
  const std::string too_long = std::string(126, 'w') + ".mi";
  for (const std::string name :
       {"a!b", "x#y.mi", "!", "#.MI", "walk!.mi", "Call#.MP", too_long.c_str()}) {
    SCOPED_TRACE(name);
    const int k = AllocateMI();
    ASSERT_NE(k, 0);
    Core().MITable(k).Name = name;
    driver_.ExpectMessage(kNameCutInProgram, MsgIcon::Exclamation, MsgButtons::OkOnly,
                          MsgResult::Ok);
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

// A save writes the program's name into its first line, which the engine
// reads too: a name holding "@" would run another program (me@b.tsp runs
// b.tsp), and a keyword in capitals would be read as a setting. Such a start
// touches nothing.
TEST_F(ProgramNamesTest, AStartOfAProgramWhoseNameTheEngineWouldReadAsAStepTouchesNothing) {
  const Strings steps = {"@Initialize.MI", "@Rotate.MI"};
  Write("progs/b.tsp", ProgramText("progs/b.tsp", {"@Couple.MI"}));
  for (const std::string name : {"progs/me@b.tsp", "at@home/run.tsp", "progs/TIME STEP.tsp"}) {
    SCOPED_TRACE(name);
    Write(name, ProgramText(name, steps));
    ChooseToOpen(name);
    const int p = SlotOf(name);
    ASSERT_NE(p, 0);
    Core().ProgramChanged(p) = kTrue;
    const Files before = AllFiles();
    driver_.ExpectMessage(
        "The name " + name +
            " of the quantum program holds \"@\" or a word of the program language in capitals "
            "(such as TIME STEP), and the simulation engine would read the program's first "
            "line, which carries the name, as part of the program.\rSave the program under "
            "another name, in a folder whose name holds neither (Tools > Save program as).\r"
            "The quantum program is not started.",
        MsgIcon::Critical, MsgButtons::OkOnly, MsgResult::Ok);
    RunProgram(p, kRunMode);
    EXPECT_EQ(AllFiles(), before);
    EXPECT_TRUE(names_.Take().empty());
    EXPECT_EQ(Core().RunningProgram, -1);
  }
}

}  // namespace
}  // namespace tarsel
