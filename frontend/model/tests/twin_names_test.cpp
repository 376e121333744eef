// Files of a set whose names differ only in letter case (walk.mi and
// WALK.MI, as a system that tells case apart can hold them) are separate
// entries: each reads, writes and deletes its own file, and nothing the user
// sees in the list is lost by saving, deleting or reopening. Two programs
// with one file title cannot share one link file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>

#include "entry_names.h"
#include "machine_conditions.h"
#include "mi_file.h"
#include "mi_sets.h"
#include "mi_table_ops.h"
#include "paths.h"
#include "program_directory.h"
#include "set_fixture.h"

namespace tarsel {
namespace {

using Strings = std::vector<std::string>;
using Files = std::map<std::string, std::string>;

constexpr char kDeleteQuestion[] = "This will delete the current MI.\rAre you sure ?";

// The text the writer gives a record named `name` with `about` and one
// coupling that tells the two apart, for 2 qubits.
std::string MIText(const std::string& name, const std::string& about, double jz) {
  MIRecord r;
  r.Used = kTrue;
  r.Name = name;
  r.About = about;
  r.J(1, 2, 2) = jz;
  return MIFileText(r, 2);
}

class TwinNamesTest : public testing::SetTest {
 protected:
  // Every file of the set directory with its bytes, qubits.dat aside.
  Files SetFiles() const {
    Files files;
    for (const auto& entry : std::filesystem::directory_iterator(root_ + "MI/s")) {
      const std::string name = entry.path().filename().string();
      if (name != "qubits.dat")
        files[name] = Read("MI/s/" + name);
    }
    return files;
  }
  void WriteSet(const Files& files) {
    Write("MI/s/qubits.dat", " 2 \r\n");
    for (const auto& [name, text] : files)
      Write("MI/s/" + name, text);
  }
  void DeleteListed(const std::string& text) {
    list_.Select(text);
    driver_->ExpectMessage(kDeleteQuestion, MsgIcon::Information, MsgButtons::YesNo,
                           MsgResult::Yes);
    DeleteMI();
  }
  // Opens a set holding walk.mi and WALK.MI with different contents;
  // returns its files.
  Files OpenTwins() {
    const Files files = {{"Initialize.mi", MIText("Initialize.mi", "start", 0)},
                         {"walk.mi", MIText("walk.mi", "the lower walk", 0.25)},
                         {"WALK.MI", MIText("WALK.MI", "the upper walk", -0.5)}};
    WriteSet(files);
    OpenSet("s");
    return files;
  }
  std::string AboutOf(const std::string& text) {
    list_.Select(text);
    return Core().MITable(SlotOfKey(list_.ItemKey(list_.SelectedIndex()))).About;
  }
};

TEST_F(TwinNamesTest, TwinsAreListedSavedDeletedAndReopenedEachAsItself) {
  const Files before = OpenTwins();
  EXPECT_EQ(list_.Texts(), (Strings{"Breakpoint", "Initialize", "WALK", "walk"}));
  EXPECT_EQ(AboutOf("walk"), "the lower walk");
  EXPECT_EQ(AboutOf("WALK"), "the upper walk");

  ASSERT_TRUE(SaveAllMIFiles());
  EXPECT_EQ(SetFiles(), before);

  DeleteListed("walk");
  Files after = before;
  after.erase("walk.mi");
  EXPECT_EQ(SetFiles(), after);
  EXPECT_EQ(list_.Texts(), (Strings{"Breakpoint", "Initialize", "WALK"}));

  OpenSet("s");
  EXPECT_EQ(list_.Texts(), (Strings{"Breakpoint", "Initialize", "WALK"}));
  EXPECT_EQ(AboutOf("WALK"), "the upper walk");
  ASSERT_TRUE(SaveAllMIFiles());
  EXPECT_EQ(SetFiles(), after);
}

// A new entry named New.MI beside the set's new.mi gets a file of its own
// and never takes over, or deletes, the other's.
TEST_F(TwinNamesTest, ANewEntryNeverReachesItsTwinsFile) {
  const Files before = {{"Initialize.mi", MIText("Initialize.mi", "start", 0)},
                        {"new.mi", MIText("new.mi", "the user's own", 0.75)}};
  WriteSet(before);
  OpenSet("s");
  NewMI();
  EXPECT_EQ(list_.Texts(), (Strings{"Breakpoint", "Initialize", "new", "New"}));
  list_.Select("New");
  const int added = SlotOfKey(list_.ItemKey(list_.SelectedIndex()));
  Core().MITable(added).OpenInEditor = kFalse;

  ASSERT_TRUE(SaveAllMIFiles());
  Files saved = before;
  saved["New.MI"] = MIFileText(Core().MITable(added), 2);
  EXPECT_EQ(SetFiles(), saved);

  DeleteListed("New");
  EXPECT_EQ(SetFiles(), before);
  OpenSet("s");
  EXPECT_EQ(list_.Texts(), (Strings{"Breakpoint", "Initialize", "new"}));
  EXPECT_EQ(AboutOf("new"), "the user's own");
}

// With walk.mi unreadable, WALK.MI is still an entry of its own: it is saved
// and stored under its spelling, while every other spelling of walk.mi counts
// as the unreadable file.
TEST_F(TwinNamesTest, AnUnreadableTwinKeepsOnlyItsOwnSpelling) {
  const Files before = {{"Initialize.mi", MIText("Initialize.mi", "start", 0)},
                        {"walk.mi", MIText("walk.mi", "the lower walk", 0.25)},
                        {"WALK.MI", MIText("WALK.MI", "the upper walk", -0.5)}};
  WriteSet(before);
  const std::string set_dir = root_ + "MI/s/";
  // The readable ones stay writable for whoever runs the set, nobody too.
  for (const char* name : {"Initialize.mi", "WALK.MI"})
    ASSERT_EQ(::chmod((set_dir + name).c_str(), 0666), 0);
  ASSERT_EQ(::chmod((set_dir + "walk.mi").c_str(), 0), 0);
  testing::AsNobody::OpenTree(root_);
  driver_->ExpectMessage("These files of " + set_dir +
                             " could not be read:\rwalk.mi (Permission denied)\rThey are not in "
                             "the list, and they are left as they are.",
                         MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
  {
    testing::AsNobody nobody;
    OpenSet("s");
    EXPECT_EQ(list_.Texts(), (Strings{"Breakpoint", "Initialize", "WALK"}));
    const struct {
      const char* name;
      bool unreadable;
    } cases[] = {{"WALK.MI", false}, {"walk.mi", true}, {"Walk.mi", true}, {"walk.MI", true}};
    for (const auto& c : cases)
      EXPECT_EQ(IsUnreadableSetFile(c.name), c.unreadable) << c.name;

    EXPECT_TRUE(SaveAllMIFiles());
    list_.Select("WALK");
    EXPECT_EQ(CommitMIName(SlotOfKey(list_.ItemKey(list_.SelectedIndex()))), kCommitStored);
  }
  EXPECT_EQ(SetFiles(), before);
}

// Two entries of exactly one name (two new entries, or one that took the
// name of the user's file) are neither written: the file stays the user's.
TEST_F(TwinNamesTest, EntriesOfExactlyOneNameNeverWriteOverEachOther) {
  const Files before = {{"Initialize.mi", MIText("Initialize.mi", "start", 0)},
                        {"new.mi", MIText("new.mi", "the user's own", 0.75)}};
  const std::string set_dir = root_ + "MI/s/";
  const std::string why =
      " (Another entry of the set has exactly the same name, so neither of "
      "them is written.)";
  for (const char* name : {"new.mi", "New.MI"}) {
    SCOPED_TRACE(name);
    std::filesystem::remove_all(set_dir);
    WriteSet(before);
    OpenSet("s");
    const bool users = std::string(name) == "new.mi";
    for (int i = users ? 1 : 0; i < 2; ++i)
      Core().MITable(AllocateMI()).Name = name;
    driver_->ExpectMessage("These micro-instruction files could not be written:\r" + set_dir +
                               name + why + "\r" + set_dir + name + why +
                               "\rEach of them is as it was before.",
                           MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
    EXPECT_FALSE(SaveAllMIFiles());
    EXPECT_EQ(driver_->Pending(), 0u);
    EXPECT_EQ(SetFiles(), before);
  }
}

// The run directory gets each twin's own text under its own name.
TEST_F(TwinNamesTest, ARunCopiesEachTwinUnderItsOwnName) {
  const Files before = OpenTwins();
  Write("progs/stale.MI", "from another set");
  ASSERT_EQ(DeleteSetFiles(root_ + "progs/"), "");
  ASSERT_EQ(CopySetFiles(root_ + "progs/"), "");
  for (const auto& [name, text] : before)
    EXPECT_EQ(Read("progs/" + name), text) << name;
}

// Program-call entries are named after their program's file title: a title
// that an entry, or a link file of the set, already has is refused, and
// every link file keeps its bytes.
TEST_F(TwinNamesTest, AProgramWhoseTitleIsTakenIsNotAdded) {
  struct Case {
    const char* what;
    Files links;          // link files already in the set
    std::string program;  // the program chosen, below the data root
    bool added;
  };
  const Case cases[] = {
      {"same title in another directory", {{"run.MP", "@a/run.tsp\r\n"}}, "b/run.tsp", false},
      {"a title in another case", {{"Run.MP", "@a/run.tsp\r\n"}}, "b/RUN.tsp", false},
      {"a link whose program is missing", {{"gone.MP", "@lost/gone.tsp\r\n"}}, "b/gone.tsp", false},
      {"a title of its own", {{"run.MP", "@a/run.tsp\r\n"}}, "b/walk.tsp", true},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(root_ + "MI/s");
    Write("a/run.tsp", "!Quantum program\r\n");
    Write(c.program, "!Quantum program\r\n");
    Files before = c.links;
    before["Initialize.mi"] = MIText("Initialize.mi", "start", 0);
    WriteSet(before);
    if (c.links.begin()->first == "gone.MP")
      driver_->ExpectMessage(
          "Program file \rlost/gone.tsp\rcould not be found.\rMicro program gone.MP not loaded.",
          MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
    OpenSet("s");
    const Strings listed = list_.Texts();

    driver_->ExpectFileDialog(false, "Add Quantum Program", root_ + c.program);
    if (!c.added) {
      // The entry's name is the title in lower case, as its link file's.
      const std::string title = std::filesystem::path(LowerCase(c.program)).stem().string();
      driver_->ExpectMessage("Another program named " + title +
                                 " has already been added.\rA set holds one program of each "
                                 "file name.",
                             MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
    }
    AddProgramCallMI();
    if (c.added) {
      EXPECT_EQ(list_.Texts().size(), listed.size() + 1) << c.what;
    } else {
      EXPECT_EQ(list_.Texts(), listed) << c.what;
      EXPECT_EQ(SetFiles(), before) << c.what;
    }
  }
}

}  // namespace
}  // namespace tarsel
