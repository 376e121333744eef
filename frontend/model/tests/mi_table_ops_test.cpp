// Table operations: slots, new/copy/delete, program-call entries, opening
// the selected entry and storing it under its name.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "common_dialog1.h"
#include "mi_file.h"
#include "mi_sets.h"
#include "mi_table_ops.h"
#include "program_files.h"
#include "run_views.h"
#include "set_fixture.h"

namespace tarsel {
namespace {

using Strings = std::vector<std::string>;

// Fixture: builds set "s" holding entry Walk (About "a walk") and a qubits.dat of 3, then opens
// it. The list then shows Breakpoint, Initialize and Walk. The editor opener is replaced so each
// open request is recorded in editors_ rather than shown.
class TableTest : public testing::SetTest {
 protected:
  void SetUp() override {
    SetTest::SetUp();
    Write("MI/s/Walk.mi", "!Micro instruction \r\n!ABOUT\r\n!a walk\r\n!END\r\n");
    Write("MI/s/qubits.dat", " 3 \r\n");
    OpenSet("s");
    // Records the editor slot e, the table slot k and the editor's title text.
    Openers().open_editor = [this](int e, int k, const std::string& text) {
      editors_.push_back({e, k, text});
    };
  }
  // Selects the item whose text matches, maps its key back to a table slot and leaves it selected.
  // Later CopyMI, DeleteMI or OpenSelectedMI calls act on that selection.
  int SlotOf(const std::string& text) {
    list_.Select(text);
    return SlotOfKey(list_.ItemKey(list_.SelectedIndex()));
  }
  // One recorded editor request. The defaulted == lets a test compare a whole request, taking k
  // from the record itself where the slot number is not fixed.
  struct Opened {
    int e, k;
    std::string text;
    bool operator==(const Opened&) const = default;
  };
  std::vector<Opened> editors_;
};

// Frees slot a by clearing Used after dirtying it. The next allocation must return a rather than
// the slot after b, with J and Field zeroed, TimeStep 0 and TimeStepMode 1.
TEST_F(TableTest, AllocateTakesTheLowestFreeSlotPrepared) {
  const int a = AllocateMI();
  const int b = AllocateMI();
  EXPECT_EQ(b, a + 1);
  MIRecord& r = Core().MITable(a);
  r.J(32, 31, 2) = 5;
  r.Field(32, 11) = 5;
  r.TimeStep = 3;
  r.TimeStepMode = 0;
  r.Used = kFalse;
  EXPECT_EQ(AllocateMI(), a);
  EXPECT_EQ(r.Used, kTrue);
  EXPECT_EQ(r.J(32, 31, 2), 0);
  EXPECT_EQ(r.Field(32, 11), 0);
  EXPECT_EQ(r.TimeStep, 0);
  EXPECT_EQ(r.TimeStepMode, 1);
}

TEST_F(TableTest, AFullTableIsReported) {
  // Allocates every slot from MICount + 1 up to kMaxMI, so the following allocation finds no free
  // slot.
  for (int k = Core().MICount + 1; k <= kMaxMI; ++k)
    AllocateMI();
  driver_->ExpectMessage(
      "The MI set is full: it holds 500 entries.\rDelete an entry and try again.",
      MsgIcon::Information, MsgButtons::OkOnly, MsgResult::Ok);
  // A full table gives 0, and MICount stays at kMaxMI.
  EXPECT_EQ(AllocateMI(), 0);
  EXPECT_EQ(Core().MICount, kMaxMI);
}

// NewMI names both entries New and writes nothing. Only CommitMIName stores a file, and it
// compares the name with every other entry.
TEST_F(TableTest, TwoNewEntriesShareANameTheEditorCannotStore) {
  NewMI();
  NewMI();
  ASSERT_EQ(editors_.size(), 2u);
  EXPECT_EQ(editors_[0], (Opened{1, editors_[0].k, "New"}));
  EXPECT_EQ(editors_[1].e, 2);
  const int first = editors_[0].k, second = editors_[1].k;
  EXPECT_NE(first, second);
  EXPECT_EQ(Core().MITable(first).Name, "New.MI");
  EXPECT_EQ(Core().MITable(first).About, "(none)");
  EXPECT_EQ(Core().MITable(first).OpenInEditor, kTrue);
  // The second editor shows the second entry in its first place and may edit it.
  EXPECT_EQ(Core().EditorMI(2, 0), second);
  EXPECT_EQ(Core().EditorEditable(2), kTrue);
  EXPECT_FALSE(Exists("MI/s/New.MI"));  // nothing is written before the commit

  const std::string same = "Another Micro instruction has the same name.";
  driver_->ExpectMessage(same, MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
  // Refused because the second entry still holds "New.MI".
  EXPECT_EQ(CommitMIName(first), kCommitNameTaken);
  EXPECT_FALSE(Exists("MI/s/New.MI"));

  // The list takes the new name before the name test.
  Core().MITable(second).Name = "Walk2";
  // A name without an extension is stored with ".mi" in lower case, unlike NewMI's "New.MI".
  EXPECT_EQ(CommitMIName(second), kCommitStored);
  EXPECT_EQ(Core().MITable(second).Name, "Walk2.mi");
  EXPECT_TRUE(Exists("MI/s/Walk2.mi"));
  // "WALK2.MI" differs from "Walk2.mi" only in case and is still refused, so the name test ignores
  // case.
  Core().MITable(first).Name = "WALK2.MI";
  driver_->ExpectMessage(same, MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
  EXPECT_EQ(CommitMIName(first), kCommitNameTaken);
  const Strings texts = list_.Texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "WALK2"), texts.end());
  // The refused commit leaves Walk2.mi as written for the second entry. 3 is the count SetUp put
  // in qubits.dat.
  EXPECT_EQ(Read("MI/s/Walk2.mi"), MIFileText(Core().MITable(second), 3));
}

// Names no file of the set can hold, or that would reach another directory.
const std::string kBadNames[] = {"",       ".",    "..",        "../escape", "a/b",    "a\\b",
                                 "..\\up", "/abs", "tab\there", "line\nend", "del\x7f"};
const std::string kNotPlain =
    "A name must not be empty, \".\" or \"..\", nor hold \"/\", \"\\\" or a control character.";
const std::string kIllegalName = "This name cannot be the name of a file of the set.\r" + kNotPlain;

// Every bad name, including the empty one, gives kCommitNameRefused with one message each. None of
// the paths it would reach outside MI/s, or as a folder "a", is created.
TEST_F(TableTest, CommitRefusesANameThatIsNotOneFileOfTheSet) {
  const int k = AllocateMI();
  for (const std::string& name : kBadNames) {
    Core().MITable(k).Name = name;
    driver_->ExpectMessage(kIllegalName, MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
    EXPECT_EQ(CommitMIName(k), kCommitNameRefused) << name;
  }
  EXPECT_FALSE(Exists("MI/escape.mi"));
  EXPECT_FALSE(Exists("MI/s/a"));
  EXPECT_FALSE(Exists("MI/up.mi"));
}

// A backslash, with or without "..", or a newline in the program's path stops the entry. The
// newline case gives its own reason, since the "@" line would break. The list keeps only the three
// entries from SetUp.
TEST_F(TableTest, AProgramWhoseNameNoLinkFileCanHoldIsNotAdded) {
  const struct {
    std::string file, why;
  } cases[] = {{"progs/a\\b.tsp", kNotPlain},
               {"progs/..\\..\\up.tsp", kNotPlain},
               {"progs/new\nline.tsp",
                "The opening of the MI set would read the line \"@progs/new\\nline.tsp\" as the "
                "file \"progs/new\"."}};
  for (const auto& c : cases) {
    const std::string& file = c.file;
    Write(file, "!Quantum program\r\n");
    // Queues the path that the next file dialog hands back.
    driver_->ExpectFileDialog(false, "Add Quantum Program", root_ + file);
    driver_->ExpectMessage("The program " + root_ + file + " cannot be called by a step.\r" +
                               c.why +
                               "\rRename or move the program so that a program line gives its "
                               "path back whole, then add it again.",
                           MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
    AddProgramCallMI();
  }
  EXPECT_EQ(list_.Texts(), (Strings{"Breakpoint", "Initialize", "Walk"}));
  EXPECT_FALSE(Exists("up.MP"));
}

// A name with its own extension keeps it: no ".mi" is added to "Walk.bak".
TEST_F(TableTest, ANameWithAnotherExtensionIsWrittenAsItIs) {
  const int k = AllocateMI();
  Core().MITable(k).Name = "Walk.bak";
  EXPECT_EQ(CommitMIName(k), kCommitStored);
  EXPECT_TRUE(Exists("MI/s/Walk.bak"));
  EXPECT_EQ(WriteAllMIFiles(), 0);
}

// The copy carries values that were set only in memory, so CopyMI copies the table record. Its
// name is "Copy_of_" plus Walk's, and the editor title drops the extension. The list is kept
// sorted.
TEST_F(TableTest, CopyGivesCopyOfNameWithTheSameData) {
  const int walk = SlotOf("Walk");
  MIRecord& s = Core().MITable(walk);
  s.J(1, 3, 2) = 0.5;
  s.Field(3, kHz0) = 2;
  s.FieldSteps = 4;
  s.TimeStep = 0.25;
  s.CheckNorm = 1;
  CopyMI();
  ASSERT_EQ(editors_.size(), 1u);
  const MIRecord& d = Core().MITable(editors_[0].k);
  EXPECT_EQ(editors_[0].text, "Copy_of_Walk");
  EXPECT_EQ(d.Name, "Copy_of_Walk.mi");
  EXPECT_EQ(d.About, "a walk");
  EXPECT_EQ(d.J(1, 3, 2), 0.5);
  EXPECT_EQ(d.Field(3, kHz0), 2);
  EXPECT_EQ(d.FieldSteps, 4);
  EXPECT_EQ(d.TimeStep, 0.25);
  EXPECT_EQ(d.CheckNorm, 1);
  EXPECT_EQ(list_.Texts(), (Strings{"Breakpoint", "Copy_of_Walk", "Initialize", "Walk"}));
  // Copying again gives a second entry of that name.
  list_.Select("Walk");
  // The second copy is made while the first is no longer marked open. Its equal name is accepted,
  // since the copy makes no taken-name test.
  Core().MITable(editors_[0].k).OpenInEditor = kFalse;
  CopyMI();
  EXPECT_EQ(list_.Texts(),
            (Strings{"Breakpoint", "Copy_of_Walk", "Copy_of_Walk", "Initialize", "Walk"}));
}

// The copy is written with the set before its editor's OK, so its name obeys
// the entry-name rule at once: a copy of a long name that a program line
// would cut is not made.
TEST_F(TableTest, ACopyWhoseNameAStepCouldNotCarryIsNotMade) {
  const int walk = SlotOf("Walk");
  Core().MITable(walk).Name = std::string(125, 'w') + ".mi";  // 128: a step name still
  // The copy's name is 8 + 128 = 136 characters, and the message shows the first 128 of them.
  const std::string copy = "Copy_of_" + std::string(125, 'w') + ".mi";
  driver_->ExpectMessage(
      "This name cannot be the name of a step of a quantum program.\r"
      "The simulation engine would read the line \"@" +
          copy + "\" as the file \"" + copy.substr(0, 128) + "\".\rGive the MI another name.",
      MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
  // Nothing is made: no editor opens, the list is unchanged and MICount stays 2.
  CopyMI();
  EXPECT_TRUE(editors_.empty());
  EXPECT_EQ(list_.Texts(), (Strings{"Breakpoint", "Initialize", "Walk"}));
  EXPECT_EQ(Core().MICount, 2);
}

// Answering No keeps the file. Yes removes the file, frees the slot and drops the item, and the
// next NewMI takes that slot again as the lowest free one.
TEST_F(TableTest, DeleteAsksAndGivesTheSlotBack) {
  const int walk = SlotOf("Walk");
  driver_->ExpectMessage("This will delete the current MI.\rAre you sure ?", MsgIcon::Information,
                         MsgButtons::YesNo, MsgResult::No);
  DeleteMI();
  EXPECT_TRUE(Exists("MI/s/Walk.mi"));
  list_.Select("Walk");
  driver_->ExpectMessage("This will delete the current MI.\rAre you sure ?", MsgIcon::Information,
                         MsgButtons::YesNo, MsgResult::Yes);
  DeleteMI();
  EXPECT_FALSE(Exists("MI/s/Walk.mi"));
  EXPECT_EQ(Core().MITable(walk).Used, kFalse);
  EXPECT_EQ(list_.Texts(), (Strings{"Breakpoint", "Initialize"}));
  // The slot comes back with the next new entry, under the same key.
  NewMI();
  EXPECT_EQ(editors_.back().k, walk);
  // The new item is last in items and carries Walk's old key.
  EXPECT_EQ(list_.items.back().key, MIKey(walk));
}

// No message is expected for any of these calls, and nothing is removed, including for whatever
// item index 0 selects.
TEST_F(TableTest, InitializeAndTheBreakpointAreNeverDeleted) {
  for (const char* text : {"Initialize", "Breakpoint"}) {
    list_.Select(text);
    DeleteMI();
  }
  list_.SetSelectedIndex(0);
  DeleteMI();
  EXPECT_EQ(list_.Texts(), (Strings{"Breakpoint", "Initialize", "Walk"}));
}

// The entry is named by the program's file stem in lower case plus ".MP". Its About holds "Run: "
// and the path relative to the data root in the chosen spelling. The link file holds "@" and that
// path.
TEST_F(TableTest, AProgramCallEntryNamesItsProgramRelativeToTheDataRoot) {
  Write("progs/Walk.TSP", "!Quantum program\r\n");
  driver_->ExpectFileDialog(false, "Add Quantum Program", root_ + "progs/Walk.TSP");
  AddProgramCallMI();
  const FileDialogRequest& request = driver_->FileDialogs().back();
  EXPECT_EQ(request.flags, 6144);
  EXPECT_EQ(request.filter, "Quantum Program (*.TSP)|*.TSP|All files (*.*)|*.*");
  EXPECT_EQ(CommonDialog1().InitDir, root_ + "progs/");
  const int k = SlotOf("walk");
  ASSERT_NE(k, 0);
  EXPECT_EQ(Core().MITable(k).Name, "walk.MP");
  // The program is called by the spelling chosen (twins may share a folder).
  EXPECT_EQ(Core().MITable(k).About, "Run: progs/Walk.TSP");
  EXPECT_EQ(list_.items[static_cast<size_t>(list_.SelectedIndex() - 1)].icon, kIconProgramCall);
  EXPECT_EQ(Read("MI/s/walk.MP"), "@progs/Walk.TSP\r\n");
  // The program already added, chosen again, also by another path to it.
  std::filesystem::create_directory_symlink(root_ + "progs", root_ + "linked");
  // The same file chosen through a symlinked folder is also refused, so the check compares the
  // file reached and not the path text.
  for (const char* again : {"progs/Walk.TSP", "linked/Walk.TSP"}) {
    driver_->ExpectFileDialog(false, "Add Quantum Program", root_ + again);
    driver_->ExpectMessage("This program has already been added.", MsgIcon::Information,
                           MsgButtons::OkOnly, MsgResult::Ok);
    AddProgramCallMI();
  }
  // walk.tsp of the data root only ends like it: it is another program, kept
  // out by its entry's name alone.
  Write("walk.tsp", "!Quantum program\r\n");
  driver_->ExpectFileDialog(false, "Add Quantum Program", root_ + "walk.tsp");
  driver_->ExpectMessage(
      "Another program named walk has already been added.\rA set holds one program of each "
      "file name.",
      MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
  AddProgramCallMI();
  // With progs/xa.tsp added, a.tsp of the data root, whose entry name is
  // free, is added.
  Write("progs/xa.tsp", "!Quantum program\r\n");
  Write("a.tsp", "!Quantum program\r\n");
  // xa ends in "a", yet a.tsp is added: only a whole entry name clashes.
  for (const char* added : {"progs/xa.tsp", "a.tsp"}) {
    driver_->ExpectFileDialog(false, "Add Quantum Program", root_ + added);
    AddProgramCallMI();
  }
  ASSERT_NE(SlotOf("a"), 0);
  EXPECT_EQ(Core().MITable(SlotOf("a")).About, "Run: a.tsp");
  // A cancelled dialog does nothing.
  driver_->ExpectFileDialog(false, "Add Quantum Program", "");
  AddProgramCallMI();
  // A cancelled dialog returns an empty path and adds nothing. The list sorts without regard to
  // case, putting Walk before walk.
  EXPECT_EQ(list_.Texts(), (Strings{"Breakpoint", "a", "Initialize", "Walk", "walk", "xa"}));
}

// Only the first line is read. Without "@", the call succeeds and About is left unchanged, while a
// missing file or a directory fails and also leaves About alone. Blanks around "@" and the path
// are trimmed.
TEST_F(TableTest, ReadProgramCallTargetTakesTheFirstLinesPath) {
  const int k = AllocateMI();
  Core().MITable(k).About = "kept";
  Write("MI/s/none.MP", "no at sign\r\n@ignored\r\n");
  EXPECT_TRUE(ReadProgramCallTarget("none.MP", k));
  EXPECT_EQ(Core().MITable(k).About, "kept");
  // A file that cannot be read is a failure, not an empty link file.
  EXPECT_FALSE(ReadProgramCallTarget("missing.MP", k));
  std::filesystem::create_directories(root_ + "MI/s/dir.MP");
  EXPECT_FALSE(ReadProgramCallTarget("dir.MP", k));
  EXPECT_EQ(Core().MITable(k).About, "kept");
  Write("MI/s/x.MP", "  @  progs/x.tsp  \r\n");
  EXPECT_TRUE(ReadProgramCallTarget("x.MP", k));
  EXPECT_EQ(Core().MITable(k).About, "Run: progs/x.tsp");
}

// The second OpenSelectedMI opens no second editor for the same entry.
TEST_F(TableTest, OpeningAnEntryTwiceOnlyBeeps) {
  list_.Select("Walk");
  OpenSelectedMI();
  OpenSelectedMI();
  EXPECT_EQ(editors_.size(), 1u);
  // With every editor slot in use nothing opens.
  for (int e = 1; e <= kEditorSlots; ++e)
    Core().EditorOpen(e) = kTrue;
  // With every editor slot in use, Initialize opens nothing and is not marked open.
  list_.Select("Initialize");
  OpenSelectedMI();
  EXPECT_EQ(editors_.size(), 1u);
  EXPECT_EQ(Core().MITable(SlotOf("Initialize")).OpenInEditor, kFalse);
}

TEST_F(TableTest, AnEntryOpenInAnEditorIsNotDeleted) {
  list_.Select("Walk");
  // Walk is now open in an editor, so DeleteMI shows the open-editor message and never asks
  // Yes/No.
  OpenSelectedMI();
  driver_->ExpectMessage("This MI is open in an editor.\rClose the editor and try again.",
                         MsgIcon::Information, MsgButtons::OkOnly, MsgResult::Ok);
  DeleteMI();
  EXPECT_TRUE(Exists("MI/s/Walk.mi"));
}

// The program is there but cannot be read (it looks like a file, and its
// first read fails): no window opens and the slot stays free.
TEST_F(TableTest, AProgramCallWhoseProgramCannotBeReadOpensNothing) {
  // The entry is made a program call in place by its ".MP" name and its "Run: " About, then shown
  // through RefreshMIList.
  std::filesystem::create_directories(root_ + "progs");
  std::filesystem::create_symlink("/proc/self/mem", root_ + "progs/walk.tsp");
  bool shown = false;
  Openers().open_program = [&shown](int p, const std::string& path) {
    shown = LoadProgramFile(path, p);
    return shown;
  };
  const int k = AllocateMI();
  Core().MITable(k).Name = "walk.MP";
  Core().MITable(k).About = "Run: progs/walk.tsp";
  RefreshMIList();
  list_.Select("walk");
  // The read error shows the absolute path and the system's error text. No program slot is filled
  // and OpenProgramCount stays 0.
  driver_->ExpectMessage("Unable to read " + root_ + "progs/walk.tsp\rInput/output error",
                         MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
  OpenSelectedMI();
  EXPECT_FALSE(shown);
  EXPECT_EQ(Core().ProgramFiles(1), "");
  EXPECT_EQ(Core().OpenProgramCount, 0);
}

// A missing program shows its relative path and takes no slot. Once the file exists, it opens in
// slot 2, the first free one, with its program counter at -1. The windows are arranged once.
TEST_F(TableTest, AProgramCallEntryOpensAsAProgramWindow) {
  std::vector<std::pair<int, std::string>> opened;
  int arranged = 0;
  Openers().open_program = [&opened](int p, const std::string& path) {
    opened.emplace_back(p, path);
    return LoadProgramFile(path, p);
  };
  Views().arrange_windows = [&arranged] { ++arranged; };
  const int k = AllocateMI();
  Core().MITable(k).Name = "walk.MP";
  Core().MITable(k).About = "Run: progs/walk.tsp";
  RefreshMIList();
  list_.Select("walk");

  driver_->ExpectMessage("Program file \rprogs/walk.tsp\rcould not be found.", MsgIcon::Exclamation,
                         MsgButtons::OkOnly, MsgResult::Ok);
  OpenSelectedMI();
  EXPECT_EQ(Core().ProgramFiles(1), "");

  Write("progs/walk.tsp", "!Quantum program\r\n");
  Core().ProgramFiles(1) = "other.tsp";
  OpenSelectedMI();
  EXPECT_EQ(opened, (std::vector<std::pair<int, std::string>>{{2, "progs/walk.tsp"}}));
  EXPECT_EQ(Core().ProgramFiles(2), "progs/walk.tsp");
  EXPECT_EQ(Core().ProgramCounter(2), -1);
  EXPECT_EQ(Core().OpenProgramCount, 1);
  EXPECT_EQ(arranged, 1);

  // Opening the same program again is refused. With every program slot filled, the too-many
  // message is shown, and a program-call entry cannot be copied.
  driver_->ExpectMessage("This program has already been opened.", MsgIcon::Information,
                         MsgButtons::OkOnly, MsgResult::Ok);
  OpenSelectedMI();
  Core().ProgramFiles(2) = "";
  for (int p = 1; p <= kProgramSlots; ++p)
    Core().ProgramFiles(p) = "p" + std::to_string(p) + ".tsp";
  driver_->ExpectMessage(
      "Too many programs are currently open, close one or more programs and try again.",
      MsgIcon::Information, MsgButtons::OkOnly, MsgResult::Ok);
  OpenSelectedMI();
  driver_->ExpectMessage("Cannot copy a Quantum Program!", MsgIcon::Exclamation, MsgButtons::OkOnly,
                         MsgResult::Ok);
  CopyMI();
}

}  // namespace
}  // namespace tarsel
