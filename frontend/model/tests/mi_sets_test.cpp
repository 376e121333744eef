// Sets on disk: opening, creating and copying sets, qubits.dat, the list
// order and the default INITIALIZE.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>

#include "mi_file.h"
#include "mi_sets.h"
#include "mi_table_ops.h"
#include "program_files.h"
#include "set_fixture.h"

namespace tarsel {
namespace {

using testing::SetTest;
using Strings = std::vector<std::string>;

// Text of the question that EnsureDirectory shows, with Information and Yes/No buttons, before it
// makes each missing directory level. The new-set and directory tests queue it word for word.
constexpr char kCreateDirectory[] = "Create (sub)directory?";

// Builds the exact bytes a freshly written Initialize.mi should hold. The record is marked used,
// named Initialize.mi, has the about text "All qubits |0>" and a spin-up initial state, and is
// passed to MIFileText with 2. Tests compare whole files against this text, so any change to
// MIFileText's layout shows up here.
std::string DefaultInitializeText() {
  MIRecord r;
  r.Used = kTrue;
  r.Name = "Initialize.mi";
  r.About = "All qubits |0>";
  r.InitialState = kSpinUp;
  return MIFileText(r, 2);
}

// The set directory exists but holds nothing. Opening it writes qubits.dat and Initialize.mi into
// it, so the list shows only the Breakpoint row and Initialize.
TEST_F(SetTest, AnEmptySetOpensWithTwoQubitsAndTheDefaultInitialize) {
  std::filesystem::create_directories(root_ + "MI/empty");
  OpenSet("empty");
  EXPECT_EQ(Core().MISetDir, root_ + "MI/empty/");
  EXPECT_EQ(list_.caption, "Set: empty");
  EXPECT_EQ(list_.Texts(), (Strings{"Breakpoint", "Initialize"}));
  // The Breakpoint row carries an empty key because it names no table slot. Only the entry rows
  // have keys that SlotOfKey can turn into slots.
  EXPECT_EQ(list_.items[0].key, "");
  EXPECT_EQ(list_.items[0].icon, kIconBreakpoint);
  EXPECT_EQ(list_.status, "");
  EXPECT_EQ(Core().QubitCount, 2);
  // qubits.dat is compared byte for byte, line ending included.
  EXPECT_EQ(Read("MI/empty/qubits.dat"), std::string("\x20\x32\x20\x0d\x0a"));
  EXPECT_EQ(Read("MI/empty/Initialize.mi"), DefaultInitializeText());
}

// Names differ in letter case and in the case of their extension. Sorting compares upper-cased
// names, so "abd" lands between "Abc" and "Initialize". WALK, WALK2 and WALK_2 sort by character
// code, with the shorter prefix first. The listed text drops the extension.
TEST_F(SetTest, EntriesAreListedByUpperCaseNameWithTheBreakpointFirst) {
  for (const char* name : {"Walk_2.mi", "abd.MI", "Walk2.mi", "Walk.mi", "Abc.mi", "Initialize.mi"})
    Write(std::string("MI/s/") + name,
          "!Micro instruction \r\n!ABOUT\r\n!" + std::string(name) + "\r\n!END\r\n");
  // A count of 5 is within range, so it loads without a message.
  Write("MI/s/qubits.dat", " 5 \r\n");
  OpenSet("s");
  EXPECT_EQ(list_.Texts(),
            (Strings{"Breakpoint", "Abc", "abd", "Initialize", "Walk", "Walk2", "Walk_2"}));
  EXPECT_EQ(Core().QubitCount, 5);
  // Keys name the slots the entries were read into, in listing order.
  const int abc = SlotOfKey(list_.items[1].key);
  EXPECT_EQ(Core().MITable(abc).Name, "Abc.mi");
  EXPECT_EQ(Core().MITable(abc).About, "Abc.mi");
}

// A .MP file is one "@path" line naming a program. walk.MP's program exists, so it is listed with
// the program-call icon and an about text built from that path. gone.MP's program is missing, so
// it is reported once and left out of the list, yet its file is not deleted.
TEST_F(SetTest, ProgramCallEntriesNeedTheirProgram) {
  Write("progs/walk.tsp", "!Quantum program progs/walk.tsp\r\n");
  Write("MI/s/walk.MP", "@progs/walk.tsp\r\n");
  Write("MI/s/gone.MP", "@progs/gone.tsp\r\n");
  // Every message in these tests separates its lines with \r.
  driver_->ExpectMessage(
      "Program file \rprogs/gone.tsp\rcould not be found.\rMicro program gone.MP not loaded.",
      MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
  OpenSet("s");
  EXPECT_EQ(list_.Texts(), (Strings{"Breakpoint", "Initialize", "walk"}));
  EXPECT_EQ(list_.items[2].icon, kIconProgramCall);
  EXPECT_EQ(Core().MITable(SlotOfKey(list_.items[2].key)).About, "Run: progs/walk.tsp");
  EXPECT_TRUE(Exists("MI/s/gone.MP"));
}

// A name that is not valid UTF-8 would come back from the list window changed
// and name no file: such entries are reported at opening like the files that
// could not be read, not listed, and Save all, which writes every listed
// entry, leaves their files alone.
TEST_F(SetTest, EntriesWhoseNamesAreNotUtf8AreReportedLeftOutAndTheirFilesAlone) {
  const std::string mi = "!Micro instruction \r\n!ABOUT\r\n!as written\r\n!END\r\n";
  const std::string link = "@progs/walk.tsp\r\n";
  Write("progs/walk.tsp", "!Quantum program\r\n");
  Write("MI/s/Walk.mi", mi);
  Write("MI/s/walk.MP", link);
  Write("MI/s/bad\xff.mi", mi);
  Write("MI/s/Bad\xe9.MI", mi);
  Write("MI/s/bad\xc3.MP", link);
  const std::string why = " (its name is not valid UTF-8, so no window can show it as it is)";
  // One message covers all three bad names, each followed by the same reason, and it names the set
  // directory with its trailing slash.
  driver_->ExpectMessage("These files of " + root_ + "MI/s/ could not be read:\rBad\xe9.MI" + why +
                             "\rbad\xff.mi" + why + "\rbad\xc3.MP" + why +
                             "\rThey are not in the list, and they are left as they are.",
                         MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
  OpenSet("s");
  // Walk.mi and walk.MP are both listed. They share an upper-cased name but are different kinds of
  // entry, and neither replaces the other.
  EXPECT_EQ(list_.Texts(), (Strings{"Breakpoint", "Initialize", "Walk", "walk"}));
  SaveAllPrograms();
  // Save all rewrites Walk.mi in its own format, so its bytes differ from the hand-written text.
  // This is what shows that saving ran, which gives meaning to the unchanged bytes of the unlisted
  // files below.
  EXPECT_NE(Read("MI/s/Walk.mi"), mi) << "Save all writes the listed entries";
  for (const char* file : {"MI/s/bad\xff.mi", "MI/s/Bad\xe9.MI"})
    EXPECT_EQ(Read(file), mi) << file;
  EXPECT_EQ(Read("MI/s/bad\xc3.MP"), link);
}

// A set file whose name no program step could carry (" X90.mi" would come
// back from a step as X90.mi, "Wait!2.mi" as Wait) is reported at opening
// like a file that could not be read: it is not listed, so it cannot be
// dropped into a program, and Save all leaves it alone.
TEST_F(SetTest, SetFilesWhoseNamesNoStepCouldCarryAreReportedAndLeftAlone) {
  const std::string mi = "!Micro instruction \r\n!ABOUT\r\n!as written\r\n!END\r\n";
  const std::string link = "@progs/walk.tsp\r\n";
  Write("progs/walk.tsp", "!Quantum program\r\n");
  // Only the plain "X90.mi" is a name a step can carry. The leading blank and the "!" make the
  // other two unusable.
  for (const char* name : {"X90.mi", " X90.mi", "Wait!2.mi"})
    Write(std::string("MI/s/") + name, mi);
  Write("MI/s/ walk.MP", link);
  const std::string step = "This name cannot be the name of a step of a quantum program. ";
  // Builds the reason given for names with a leading blank: the program window reads "@ name"
  // without the blank, so it would name a different file.
  const auto window_reads = [&](const std::string& name) {
    return step + "A program window would read the line \"@ " + name + "\" as the file \"" + name +
           "\".";
  };
  // Builds the reason given for a name containing "!": the engine cuts the name at that character.
  const std::string cut =
      step + "The simulation engine would read the line \"@Wait!2.mi\" as the file \"Wait\".";
  driver_->ExpectMessage("These files of " + root_ + "MI/s/ could not be read:\r X90.mi (" +
                             window_reads("X90.mi") + ")\rWait!2.mi (" + cut + ")\r walk.MP (" +
                             window_reads("walk.MP") +
                             ")\rThey are not in the list, and they are left as they are.",
                         MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
  OpenSet("s");
  // " walk.MP" is not listed even though its program exists. It is rejected for its name before
  // its link is looked at.
  EXPECT_EQ(list_.Texts(), (Strings{"Breakpoint", "Initialize", "X90"}));
  SaveAllPrograms();
  EXPECT_NE(Read("MI/s/X90.mi"), mi) << "Save all writes the listed entries";
  for (const char* name : {" X90.mi", "Wait!2.mi"})
    EXPECT_EQ(Read(std::string("MI/s/") + name), mi) << name;
  EXPECT_EQ(Read("MI/s/ walk.MP"), link);
}

// Each case pairs file bytes with the count expected and whether a message is expected. 7, and 32
// after a blank first line, load silently. "junk" and "2.5" fall back to 2, 40 is lowered to 32
// and 1 is raised to 2, each with a message. In every case the file's bytes stay as written.
TEST_F(SetTest, AQubitCountOutsideTwoToThirtyTwoIsBroughtIntoRangeAndTheFileKept) {
  struct Case {
    std::string file;
    int count;
    bool message;
  } cases[] = {{" 7 \r\n", 7, false},  {"\r\n  32\r\n", 32, false}, {"junk", 2, true},
               {" 40 \r\n", 32, true}, {" 1 \r\n", 2, true},        {" 2.5 \r\n", 2, true}};
  for (const Case& c : cases) {
    Write("MI/q/qubits.dat", c.file);
    // Setting MISetDir directly, instead of opening a set, means that only LoadQubitCount reads
    // the file.
    Core().MISetDir = root_ + "MI/q/";
    // The message names the count the load settled on, so for " 40 " it says 32.
    if (c.message) {
      driver_->ExpectMessage("The file " + root_ +
                                 "MI/q/qubits.dat holds no number of qubits from 2 to 32.\r"
                                 "The set is opened with " +
                                 std::to_string(c.count) + " qubits.",
                             MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
    }
    LoadQubitCount();
    EXPECT_EQ(Core().QubitCount, c.count) << c.file;
    EXPECT_EQ(Read("MI/q/qubits.dat"), c.file);
  }
}

TEST_F(SetTest, AQubitsFileThatCannotBeReadIsReportedAndLeftAsItIs) {
  // A directory or a named pipe of that name: neither is read as a number
  // nor replaced, and reading never waits for a writer.
  const std::string path = root_ + "MI/q/qubits.dat";
  const std::function<void()> makers[] = {[&] { std::filesystem::create_directories(path); },
                                          [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }};
  for (const auto& make : makers) {
    // Each maker starts from an empty directory, because the node made by the previous one still
    // occupies the path.
    std::filesystem::remove_all(root_ + "MI/q");
    std::filesystem::create_directories(root_ + "MI/q");
    make();
    // The node's type is kept so the test can later check that loading did not replace it with a
    // regular file.
    const auto kind = std::filesystem::status(path).type();
    Core().MISetDir = root_ + "MI/q/";
    // The count is set to 7 first, so ending at 2 proves that the load wrote the count rather than
    // leaving the old value in place.
    Core().QubitCount = 7;
    driver_->ExpectMessage(
        "The file " + path + " could not be read.\rThe set is opened with 2 qubits.",
        MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
    LoadQubitCount();
    EXPECT_EQ(Core().QubitCount, 2);
    EXPECT_EQ(std::filesystem::status(path).type(), kind);
  }
}

TEST_F(SetTest, SaveQubitCountWritesBlankDigitsBlankCrLf) {
  std::filesystem::create_directories(root_ + "MI/q");
  Core().MISetDir = root_ + "MI/q/";
  for (int n : {2, 5, 32}) {
    Core().QubitCount = static_cast<int16_t>(n);
    // SaveQubitCount reports success with true. The file gets a blank, the digits, a blank and CR
    // LF, whatever the number of digits.
    EXPECT_TRUE(SaveQubitCount());
    EXPECT_EQ(Read("MI/q/qubits.dat"), " " + std::to_string(n) + " \r\n");
  }
}

TEST_F(SetTest, NewSetCreatesItsDirectoryAfterAsking) {
  // Queues "fresh" for the set-name prompt. The directory question that follows is answered Yes.
  AnswerName("fresh");
  driver_->ExpectMessage(kCreateDirectory, MsgIcon::Information, MsgButtons::YesNo, MsgResult::Yes);
  NewMISet();
  EXPECT_EQ(Core().MISetDir, root_ + "MI/fresh/");
  EXPECT_EQ(list_.caption, "Set: fresh");
  EXPECT_EQ(list_.Texts(), (Strings{"Breakpoint", "Initialize"}));
  EXPECT_EQ(Read("MI/fresh/qubits.dat"), " 2 \r\n");
  EXPECT_EQ(Read("MI/fresh/Initialize.mi"), DefaultInitializeText());
}

// The first NewMISet gets an empty name from the prompt, whose caption is checked, and stops. The
// second gets a name but the directory question is answered No. Neither call creates MI/fresh or
// opens a set, so MISetDir and the caption stay empty.
TEST_F(SetTest, NewSetDeclinedOrUnnamedChangesNothing) {
  Openers().ask_set_name = [](const std::string& caption) {
    EXPECT_EQ(caption, "New MI set");
    return std::string();
  };
  NewMISet();
  AnswerName("fresh");
  driver_->ExpectMessage(kCreateDirectory, MsgIcon::Information, MsgButtons::YesNo, MsgResult::No);
  NewMISet();
  EXPECT_FALSE(Exists("MI/fresh"));
  EXPECT_EQ(Core().MISetDir, "");
  EXPECT_EQ(list_.caption, "");
}

// Fixture for a new set whose name is already taken. It opens the empty set "old" first, then
// fills MI/s with its own ground-state Initialize, a micro instruction, a program call and a count
// of 4, and queues "s" as the next name to be asked for.
class ExistingSetTest : public SetTest {
 protected:
  void SetUp() override {
    SetTest::SetUp();
    std::filesystem::create_directories(root_ + "MI/old");
    OpenSet("old");  // the open set
    Write("progs/walk.tsp", "!Quantum program\r\n");
    Write(
        "MI/s/Initialize.mi",
        "!Micro instruction \r\nINITIAL STATE: GROUND STATE\r\nEND\r\n!ABOUT\r\n!mine\r\n!END\r\n");
    Write("MI/s/Walk.mi", "!Micro instruction \r\n");
    Write("MI/s/walk.MP", "@progs/walk.tsp\r\n");
    Write("MI/s/qubits.dat", " 4 \r\n");
    AnswerName("s");
  }
  // Queues the overwrite question, with the given reply, that NewMISet asks when the named set
  // exists.
  void Answer(MsgResult answer) {
    driver_->ExpectMessage("MI Set " + root_ + "MI/s/ already exists, overwrite?",
                           MsgIcon::Information, MsgButtons::YesNoCancel, answer);
  }
};

// Cancel leaves "old" open and MI/s untouched.
TEST_F(ExistingSetTest, CancelKeepsTheOpenSet) {
  Answer(MsgResult::Cancel);
  NewMISet();
  EXPECT_EQ(Core().MISetDir, root_ + "MI/old/");
  EXPECT_EQ(list_.caption, "Set: old");
  EXPECT_TRUE(Exists("MI/s/Walk.mi"));
}

// Yes deletes the micro instructions and rewrites the count and Initialize to their defaults, but
// keeps the .MP files. The list shown right after does not include walk; only a later opening
// lists it again.
TEST_F(ExistingSetTest, YesEmptiesTheSetButKeepsItsProgramCalls) {
  Answer(MsgResult::Yes);
  NewMISet();
  EXPECT_FALSE(Exists("MI/s/Walk.mi"));
  EXPECT_TRUE(Exists("MI/s/walk.MP"));
  EXPECT_EQ(Read("MI/s/qubits.dat"), " 2 \r\n");
  EXPECT_EQ(Read("MI/s/Initialize.mi"), DefaultInitializeText());
  EXPECT_EQ(list_.Texts(), (Strings{"Breakpoint", "Initialize"}));
  // The next opening loads the program call again.
  OpenSet("s");
  EXPECT_EQ(list_.Texts(), (Strings{"Breakpoint", "Initialize", "walk"}));
}

// A qubit count that cannot be deleted (a folder of its name) stops the
// emptying: the set opens with what it still holds, and says why.
TEST_F(ExistingSetTest, YesSaysSoWhenTheQubitCountCannotBeDeleted) {
  // A directory named QUBITS.DAT is added beside the qubits.dat file written in SetUp. The two
  // messages queued below show that deleting the count fails and that the count then falls back to
  // 2. The directory survives, and walk is still listed.
  std::filesystem::create_directory(root_ + "MI/s/QUBITS.DAT");
  Answer(MsgResult::Yes);
  const std::string qubits = root_ + "MI/s/qubits.dat";
  driver_->ExpectMessage("Cannot delete " + qubits +
                             ".\rIs a directory\rThe set is opened with the files it still holds.",
                         MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
  driver_->ExpectMessage(
      "The file " + qubits + " could not be read.\rThe set is opened with 2 qubits.",
      MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
  NewMISet();
  EXPECT_EQ(Core().MISetDir, root_ + "MI/s/");
  EXPECT_TRUE(std::filesystem::is_directory(root_ + "MI/s/QUBITS.DAT"));
  EXPECT_EQ(list_.Texts(), (Strings{"Breakpoint", "Initialize", "walk"}));
}

// No opens MI/s as it is: its count of 4, both Walk entries, and its own ground-state Initialize,
// which is left byte for byte unchanged.
TEST_F(ExistingSetTest, NoOpensTheSetAsItStandsWithoutReplacingItsInitialize) {
  const std::string own = Read("MI/s/Initialize.mi");
  Answer(MsgResult::No);
  NewMISet();
  EXPECT_EQ(Core().MISetDir, root_ + "MI/s/");
  EXPECT_EQ(Core().QubitCount, 4);
  EXPECT_EQ(list_.Texts(), (Strings{"Breakpoint", "Initialize", "Walk", "walk"}));
  EXPECT_EQ(Read("MI/s/Initialize.mi"), own);
}

TEST_F(SetTest, CopySetCopiesEveryFileAndKeepsTheTable) {
  Write("progs/walk.tsp", "!Quantum program\r\n");
  Write("MI/s/Walk.mi", "!Micro instruction \r\n");
  Write("MI/s/walk.MP", "@progs/walk.tsp\r\n");
  // notes.txt is not a set file, so the copy skips it.
  Write("MI/s/notes.txt", "not part of the set");
  OpenSet("s");
  // A copy of the rows, kept to show that copying leaves the keys, and so the table slots, as they
  // were rather than reloading them.
  const auto keys_before = list_.items;
  std::filesystem::create_directories(root_ + "MI/t");
  AnswerName("t");
  CopyMISet();
  EXPECT_EQ(Core().MISetDir, root_ + "MI/t/");
  EXPECT_EQ(list_.caption, "Set: t");
  for (const char* file : {"Walk.mi", "walk.MP", "Initialize.mi", "qubits.dat"})
    EXPECT_EQ(Read(std::string("MI/t/") + file), Read(std::string("MI/s/") + file)) << file;
  EXPECT_FALSE(Exists("MI/t/notes.txt"));
  ASSERT_EQ(list_.items.size(), keys_before.size());
  for (size_t i = 0; i < keys_before.size(); ++i)
    EXPECT_EQ(list_.items[i].key, keys_before[i].key);
  // Later writes go to the new set.
  const int walk = SlotOfKey(list_.items[2].key);
  Core().MITable(walk).About = "changed";
  EXPECT_EQ(CommitMIName(walk), kCommitStored);
  EXPECT_NE(Read("MI/t/Walk.mi").find("!changed"), std::string::npos);
  EXPECT_EQ(Read("MI/s/Walk.mi"), "!Micro instruction \r\n");
}

TEST_F(SetTest, CopyingASetOntoItselfLosesNothing) {
  Write("MI/s/Walk.mi", "!Micro instruction \r\n!ABOUT\r\n!walk\r\n!END\r\n");
  OpenSet("s");
  const std::string walk = Read("MI/s/Walk.mi");
  // The name given is the open set itself. No file may be lost or emptied by copying onto itself.
  AnswerName("s");
  CopyMISet();
  EXPECT_EQ(Read("MI/s/Walk.mi"), walk);
  EXPECT_EQ(Core().MISetDir, root_ + "MI/s/");
}

// A set name that is a link to the open set names the open set: its files
// are not copied onto themselves (which would replace one of two names that
// differ in letter case only by the other).
TEST_F(SetTest, CopyingASetOntoItselfThroughALinkLosesNothing) {
  Write("MI/s/Walk.mi", "!Micro instruction \r\n!ABOUT\r\n!walk\r\n!END\r\n");
  Write("MI/s/WALK.MI", "!Micro instruction \r\n!ABOUT\r\n!WALK\r\n!END\r\n");
  // MI/link points at MI/s, which holds Walk.mi and WALK.MI, two names that differ only in letter
  // case.
  std::filesystem::create_directory_symlink(root_ + "MI/s", root_ + "MI/link");
  OpenSet("s");
  // Every file's bytes are recorded before the copy, so any overwrite through the link shows up as
  // a difference.
  std::map<std::string, std::string> before;
  for (const auto& entry : std::filesystem::directory_iterator(root_ + "MI/s"))
    before[entry.path().filename().string()] = Read("MI/s/" + entry.path().filename().string());
  AnswerName("link");
  CopyMISet();
  for (const auto& [name, bytes] : before)
    EXPECT_EQ(Read("MI/s/" + name), bytes) << name;
  // The set is then known by the link's path, even though no file was copied.
  EXPECT_EQ(Core().MISetDir, root_ + "MI/link/");
}

TEST_F(SetTest, SetOperationsRefuseWhileAProgramRuns) {
  std::filesystem::create_directories(root_ + "MI/s");
  OpenSet("s");
  // A nonzero RunningProgram makes each operation stop with a critical message before it changes
  // anything.
  Core().RunningProgram = 1;
  // A name is queued in case a prompt were shown. MI/other must still not be created.
  AnswerName("other");
  for (void (*operation)() : {&OpenMISet, &NewMISet, &CopyMISet}) {
    driver_->ExpectMessage(
        "A Quantum Program is currently running,\rstop the Quantum Program and try again",
        MsgIcon::Critical, MsgButtons::OkOnly, MsgResult::Ok);
    operation();
    EXPECT_EQ(Core().MISetDir, root_ + "MI/s/");
  }
  EXPECT_FALSE(Exists("MI/other"));
}

TEST_F(SetTest, OpenEditorsAreAskedAboutAndClosedThroughTheirCommit) {
  std::filesystem::create_directories(root_ + "MI/s");
  OpenSet("s");
  std::vector<std::pair<int, bool>> closed;
  // The stub records each editor and its save flag, marks the editor closed and returns 0 for
  // success.
  Openers().close_editor = [&closed](int e, bool save) {
    closed.emplace_back(e, save);
    Core().EditorOpen(e) = kFalse;
    return 0;
  };
  Core().EditorOpen(2) = kTrue;
  // With one editor open the question is singular; with three it is plural. Either way its lines
  // end in \r\n rather than \r alone.
  driver_->ExpectMessage(
      "There is still 1 MI open.\r\nDo you want to save it before opening another MI-set?",
      MsgIcon::Information, MsgButtons::YesNoCancel, MsgResult::Cancel);
  OpenMISet();
  // Cancel closes no editor and keeps the same set open.
  EXPECT_TRUE(closed.empty());
  EXPECT_EQ(list_.Texts(), (Strings{"Breakpoint", "Initialize"}));

  Core().EditorOpen(4) = kTrue;
  Core().EditorOpen(7) = kTrue;
  driver_->ExpectMessage(
      "There are still 3 MIs open.\r\nDo you want to save them before opening another MI-set?",
      MsgIcon::Information, MsgButtons::YesNoCancel, MsgResult::Yes);
  OpenMISet();
  // Yes closes each open editor with saving, in ascending editor order.
  EXPECT_EQ(closed, (std::vector<std::pair<int, bool>>{{2, true}, {4, true}, {7, true}}));
}

// An editor left open across a set change would hold a freed slot and write
// the old set's entry into the new one: every change asks and closes first.
TEST_F(SetTest, EverySetChangeClosesTheOpenEditorsFirst) {
  const std::string overwrite = "MI Set " + root_ + "MI/t/ already exists, overwrite?";
  // Each case has a label, the action that changes the set, the set expected afterwards and any
  // question that follows the editors' question.
  struct Case {
    const char* what;
    std::function<void()> change;
    const char* set_after;
    std::string question;  // asked after the editors, "" for none
  };
  const Case cases[] = {
      {"open", [this] { OpenSet("t"); }, "t", ""},
      {"new", [this] { AnswerName("n"), NewMISet(); }, "n", ""},
      {"new over an existing set, No", [this] { AnswerName("t"), NewMISet(); }, "t", overwrite},
      {"copy", [this] { AnswerName("c"), CopyMISet(); }, "c", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case starts clean. n and c are made empty beforehand, so the new and copy cases raise
    // no directory question.
    for (const char* set : {"s", "t", "n", "c"})
      std::filesystem::remove_all(root_ + "MI/" + set);
    std::filesystem::create_directories(root_ + "MI/n");
    std::filesystem::create_directories(root_ + "MI/c");
    Write("MI/s/Walk.mi", "!Micro instruction \r\n!ABOUT\r\n!old\r\n!END\r\n");
    Write("MI/t/Walk.mi", "!Micro instruction \r\n!ABOUT\r\n!theirs\r\n!END\r\n");
    Write("MI/t/Initialize.mi", "!Micro instruction \r\n");
    Write("MI/t/qubits.dat", " 2 \r\n");
    const std::string theirs = Read("MI/t/Walk.mi");
    OpenSet("s");
    // Walk is open in editor 3, changed there; the editor's OK stores it.
    list_.Select("Walk");
    const int walk = SlotOfKey(list_.ItemKey(list_.SelectedIndex()));
    Core().MITable(walk).OpenInEditor = kTrue;
    Core().EditorOpen(3) = kTrue;
    // Editor 3 holds Walk's slot as its first entry, as it would after being opened from the list.
    Core().EditorMI(3, 0) = static_cast<int16_t>(walk);
    std::vector<std::pair<int, bool>> closed;
    // The stub changes About and commits when asked to save. If the commit does not store, it
    // returns 1 and leaves the editor open.
    Openers().close_editor = [&closed](int e, bool save) {
      closed.emplace_back(e, save);
      const int k = Core().EditorMI(e, 0);
      Core().MITable(k).About = "edited";
      if (save && CommitMIName(k) != kCommitStored)
        return 1;
      Core().MITable(k).OpenInEditor = kFalse;
      Core().EditorOpen(e) = kFalse;
      return 0;
    };
    driver_->ExpectMessage(
        "There is still 1 MI open.\r\nDo you want to save it before opening another MI-set?",
        MsgIcon::Information, MsgButtons::YesNoCancel, MsgResult::Yes);
    // The overwrite question comes after the editors' question, so it is queued second.
    if (!c.question.empty())
      driver_->ExpectMessage(c.question, MsgIcon::Information, MsgButtons::YesNoCancel,
                             MsgResult::No);
    c.change();
    // Nothing is left unshown: every queued message was asked.
    EXPECT_EQ(driver_->Pending(), 0u);
    EXPECT_EQ(closed, (std::vector<std::pair<int, bool>>{{3, true}}));
    EXPECT_EQ(Core().MISetDir, root_ + "MI/" + c.set_after + "/");
    // The edit went into s, the set that was open, while t's Walk.mi keeps its own bytes.
    EXPECT_NE(Read("MI/s/Walk.mi").find("!edited"), std::string::npos);
    EXPECT_EQ(Read("MI/t/Walk.mi"), theirs);
    // After the change, no slot is still marked as open in an editor.
    for (int k = 1; k <= kMaxMI; ++k)
      EXPECT_EQ(Core().MITable(k).OpenInEditor, kFalse) << k;
    // A new entry takes a slot no editor holds.
    const int fresh = AllocateMI();
    EXPECT_EQ(Core().MITable(fresh).OpenInEditor, kFalse);
  }
}

// Missing levels are asked about one at a time, starting from the outside. Answering No for b
// stops the call, and a, made on the first Yes, stays. The next call finds a already there and
// asks only for b and c.
TEST_F(SetTest, EnsureDirectoryAsksForEachMissingLevelFromTheOutside) {
  EXPECT_TRUE(EnsureDirectory(root_ + "MI/"));  // every level exists: no question
  driver_->ExpectMessage(kCreateDirectory, MsgIcon::Information, MsgButtons::YesNo, MsgResult::Yes);
  driver_->ExpectMessage(kCreateDirectory, MsgIcon::Information, MsgButtons::YesNo, MsgResult::No);
  EXPECT_FALSE(EnsureDirectory(root_ + "a/b/c/"));
  EXPECT_TRUE(Exists("a"));
  EXPECT_FALSE(Exists("a/b"));
  driver_->ExpectMessage(kCreateDirectory, MsgIcon::Information, MsgButtons::YesNo, MsgResult::Yes);
  driver_->ExpectMessage(kCreateDirectory, MsgIcon::Information, MsgButtons::YesNo, MsgResult::Yes);
  EXPECT_TRUE(EnsureDirectory(root_ + "a/b/c/"));
  EXPECT_TRUE(std::filesystem::is_directory(root_ + "a/b/c"));
}

TEST_F(SetTest, EnsureDirectoryReportsALevelThatCannotBeMade) {
  // A regular file stands where a directory level should be. The question is still asked; once it
  // is answered Yes, the failure to make the level is reported and the call returns false.
  Write("plain", "a file where a directory should be");
  driver_->ExpectMessage(kCreateDirectory, MsgIcon::Information, MsgButtons::YesNo, MsgResult::Yes);
  driver_->ExpectMessage("Cannot create the directory " + root_ + "plain.", MsgIcon::Exclamation,
                         MsgButtons::OkOnly, MsgResult::Ok);
  EXPECT_FALSE(EnsureDirectory(root_ + "plain/sub/"));
}

TEST_F(SetTest, GroundStateInitializeSwitchesToSpinUpOnce) {
  // The upper-case INITIALIZE.MI is read as the Initialize entry, row 1.
  Write("MI/s/INITIALIZE.MI", "!Micro instruction \r\nINITIAL STATE: GROUND STATE\r\nEND\r\n");
  OpenSet("s");
  const int k = SlotOfKey(list_.items[1].key);
  ASSERT_EQ(Core().MITable(k).InitialState, kGroundState);
  driver_->ExpectMessage("Ground state changed  xxxx", MsgIcon::Information, MsgButtons::OkOnly,
                         MsgResult::Ok);
  CheckInitializeGroundState();
  EXPECT_EQ(Core().MITable(k).InitialState, kSpinUp);
  // The entry is now spin-up, so a second check finds nothing to switch.
  CheckInitializeGroundState();  // no second message
}

TEST_F(SetTest, RefreshLowersMICountToTheHighestUsedSlot) {
  std::filesystem::create_directories(root_ + "MI/s");
  OpenSet("s");
  // Opening the empty set fills slot 1 with Initialize. Three more allocations bring MICount to 4.
  for (int i = 0; i < 3; ++i)
    AllocateMI();
  ASSERT_EQ(Core().MICount, 4);
  Core().MITable(4).Used = kFalse;
  Core().MITable(3).Used = kFalse;
  RefreshMIList();
  // Clearing slots 3 and 4 lowers MICount to 2, the highest slot still used. Clearing all four
  // below brings it to 0 and leaves only the Breakpoint row.
  EXPECT_EQ(Core().MICount, 2);
  for (int k = 1; k <= 4; ++k)
    Core().MITable(k).Used = kFalse;
  RefreshMIList();
  EXPECT_EQ(Core().MICount, 0);
  EXPECT_EQ(list_.Texts(), (Strings{"Breakpoint"}));
}

}  // namespace
}  // namespace tarsel
