// The set's files when they cannot be read or written: the user is told which
// and why, and nothing the application does on its own writes over them.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include "entry_point.h"
#include "lexnum_binding.h"
#include "machine_conditions.h"
#include "mi_file.h"
#include "mi_sets.h"
#include "mi_table_ops.h"
#include "program_directory.h"
#include "program_files.h"
#include "set_fixture.h"

namespace tarsel {
namespace {

namespace stdfs = std::filesystem;
using testing::SetTest;
using Strings = std::vector<std::string>;

// Every entry under `dir`: a file's bytes, or the kind of anything else.
std::map<std::string, std::string> Snapshot(const std::string& dir) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : stdfs::recursive_directory_iterator(dir)) {
    const stdfs::file_type type = entry.symlink_status().type();
    entries[entry.path().string()] = type == stdfs::file_type::regular
                                         ? "file " + testing::ReadAll(entry.path().string())
                                         : "kind " + std::to_string(static_cast<int>(type));
  }
  return entries;
}

// The text WriteMIFile gives `name` with 3 qubits, so that saving it again
// leaves its bytes as they are.
std::string WrittenText(const std::string& name, const std::string& about) {
  MIRecord r;
  r.Name = name;
  r.About = about;
  r.Field(1, 0) = 1.5;
  return MIFileText(r, 3);
}

// liblexnum cannot be loaded while it lives.
class WithoutNumberLibrary {
 public:
  WithoutNumberLibrary() : libraries_(LibraryDirectory()) {
    SetLibraryDirectory(empty_);
    lexnum::float8_vector_dll().Unbind();
  }
  ~WithoutNumberLibrary() {
    SetLibraryDirectory(libraries_);
    lexnum::float8_vector_dll().Unbind();
    stdfs::remove(empty_);
  }

 private:
  std::string libraries_;
  std::string empty_ = [] {
    char dir[] = "/tmp/tarsel-no-lexnum.XXXXXX";
    return std::string(::mkdtemp(dir));
  }();
};

// Sets of 3 qubits whose micro-instruction files read back as they are saved.
class SavedSetTest : public SetTest {
 protected:
  // MI/<set>/ with its qubits.dat and each of `names`, about its own stem.
  void WriteSet(const std::string& set, const Strings& names) const {
    const std::string dir = "MI/" + set + "/";
    Write(dir + "qubits.dat", " 3 \r\n");
    for (const std::string& name : names)
      Write(dir + name, WrittenText(name, name.substr(0, name.rfind('.'))));
  }
};

TEST_F(SetTest, FilesThatCannotBeReadAreReportedOnceAndNeverWrittenOver) {
  enum Spoil { kPipe, kDirectory, kNoPermission, kNoNumberLibrary };
  struct Case {
    Spoil spoil;  // what becomes of Initialize.mi and Walk.mi
    const char* why;
    Strings reported;  // in the order the set lists them
    Strings listed;
  };
  const Case cases[] = {
      // Neither a pipe nor a directory is a file of the set, but the default
      // INITIALIZE must not replace one.
      {kPipe, "not a regular file", {"Initialize.mi"}, {"Breakpoint", "plain"}},
      {kDirectory, "Is a directory", {"Initialize.mi"}, {"Breakpoint", "plain"}},
      {kNoPermission, "Permission denied", {"Initialize.mi", "Walk.mi"}, {"Breakpoint", "plain"}},
      {kNoNumberLibrary,
       "liblexnum.so cannot be loaded to read its numbers",
       {"Initialize.mi", "plain.mi", "Walk.mi"},
       {"Breakpoint"}},
  };
  const std::string set_dir = root_ + "MI/s/";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    stdfs::remove_all(set_dir);
    Write("MI/s/qubits.dat", " 3 \r\n");
    Write("MI/s/plain.mi", WrittenText("plain.mi", "plain"));
    // The readable entry stays writable for whoever runs the set, nobody too.
    ASSERT_EQ(::chmod((set_dir + "plain.mi").c_str(), 0666), 0);
    for (const char* name : {"Initialize.mi", "Walk.mi"}) {
      const std::string path = set_dir + name;
      if (c.spoil == kPipe) {
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
      } else if (c.spoil == kDirectory) {
        stdfs::create_directory(path);
      } else {
        Write(std::string("MI/s/") + name, WrittenText(name, "mine"));
      }
      if (c.spoil == kNoPermission) {
        ASSERT_EQ(::chmod(path.c_str(), 0), 0);
      }
    }
    testing::AsNobody::OpenTree(root_);
    const auto before = Snapshot(set_dir);
    std::string lines;
    for (const std::string& name : c.reported)
      lines += "\r" + name + " (" + c.why + ")";
    driver_->ExpectMessage("These files of " + set_dir + " could not be read:" + lines +
                               "\rThey are not in the list, and they are left as they are.",
                           MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
    // A new entry under the name of a file that could not be read.
    driver_->ExpectMessage("Cannot write " + set_dir +
                               "initialize.mi.\rIt could not be read when the set was opened, so "
                               "it is left as it is.",
                           MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
    {
      std::optional<testing::AsNobody> nobody;
      std::optional<WithoutNumberLibrary> no_lexnum;
      if (c.spoil == kNoPermission)
        nobody.emplace();
      if (c.spoil == kNoNumberLibrary)
        no_lexnum.emplace();
      OpenSet("s");
      EXPECT_EQ(list_.Texts(), c.listed);
      EXPECT_TRUE(SaveAllMIFiles());  // Save MI set
      SaveAllPrograms();              // Save all
      // A file that could not be read counts as a name taken.
      const int k = AllocateMI();
      Core().MITable(k).Name = "initialize";
      EXPECT_EQ(CommitMIName(k), kCommitNameTaken);
    }
    EXPECT_EQ(driver_->Pending(), 0u);
    EXPECT_EQ(Snapshot(set_dir), before);
  }
}

// The copy carries the set as it was loaded: a file that could not be read
// then is no entry, so it is left out, named, and kept where it was; the
// rest of the set is copied whole.
TEST_F(SetTest, ACopyOfTheSetLeavesOutTheFilesThatCouldNotBeRead) {
  Write("MI/s/qubits.dat", " 3 \r\n");
  Write("MI/s/Walk.mi", WrittenText("Walk.mi", "walk"));
  Write("MI/s/Initialize.mi", WrittenText("Initialize.mi", "start"));
  Write("MI/s/Secret.mi", WrittenText("Secret.mi", "mine"));
  stdfs::create_directories(root_ + "MI/t");
  testing::AsNobody::OpenTree(root_);
  for (const char* name : {"qubits.dat", "Walk.mi", "Initialize.mi"})
    ASSERT_EQ(::chmod((root_ + "MI/s/" + name).c_str(), 0666), 0);
  ASSERT_EQ(::chmod((root_ + "MI/s/Secret.mi").c_str(), 0), 0);
  const std::string set_dir = root_ + "MI/s/";
  const auto before = Snapshot(set_dir);
  driver_->ExpectMessage("These files of " + set_dir +
                             " could not be read:\rSecret.mi (Permission denied)\rThey are not in "
                             "the list, and they are left as they are.",
                         MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
  driver_->ExpectMessage("These files of " + set_dir +
                             " could not be read when the set was opened, so they were not "
                             "copied:\rSecret.mi\rThey are not in the list, and they are left as "
                             "they are.",
                         MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
  {
    const testing::AsNobody nobody;
    OpenSet("s");
    AnswerName("t");
    CopyMISet();
  }
  EXPECT_EQ(driver_->Pending(), 0u);
  EXPECT_EQ(Core().MISetDir, root_ + "MI/t/");
  EXPECT_EQ(list_.Texts(), (Strings{"Breakpoint", "Initialize", "Walk"}));
  for (const char* name : {"qubits.dat", "Walk.mi", "Initialize.mi"})
    EXPECT_EQ(Read(std::string("MI/t/") + name), Read(std::string("MI/s/") + name)) << name;
  EXPECT_FALSE(Exists("MI/t/Secret.mi"));
  EXPECT_EQ(Snapshot(set_dir), before);
}

// The set "ro" (Initialize and Walk, 3 qubits) on a small file system of its
// own, which a test makes read-only.
class ReadOnlySetTest : public SavedSetTest {
 protected:
  void SetUp() override {
    SavedSetTest::SetUp();
    set_dir_ = root_ + "MI/ro/";
    stdfs::create_directories(set_dir_);
    scratch_.emplace(set_dir_);
    ASSERT_TRUE(scratch_->Mounted());
    WriteSet("ro", {"Initialize.mi", "Walk.mi"});
  }
  void TearDown() override {
    scratch_.reset();
    SavedSetTest::TearDown();
  }

  std::string set_dir_;
  std::optional<testing::ScratchFileSystem> scratch_;
};

TEST_F(ReadOnlySetTest, MicroInstructionFilesThatCannotBeWrittenAreNamedBySaveMISetAndSaveAll) {
  const std::string& set_dir = set_dir_;
  OpenSet("ro");
  ASSERT_TRUE(scratch_->MakeReadOnly());
  const auto before = Snapshot(set_dir);
  const auto why = [&](const std::string& name) {
    return " (cannot replace " + set_dir + name + ": Read-only file system)";
  };
  const std::function<void()> saves[] = {[] { EXPECT_FALSE(SaveAllMIFiles()); },
                                         [] { SaveAllPrograms(); }};
  for (const auto& save : saves) {
    driver_->ExpectMessage("These micro-instruction files could not be written:\r" + set_dir +
                               "Initialize.mi" + why("Initialize.mi") + "\r" + set_dir + "Walk.mi" +
                               why("Walk.mi") + "\rEach of them is as it was before.",
                           MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
    save();
    EXPECT_EQ(driver_->Pending(), 0u);
  }
  EXPECT_EQ(Snapshot(set_dir), before);
}

// A qubits.dat that could not be read keeps its own message and is left as
// it is by every save of the count, in a set opened or newly made.
TEST_F(SetTest, AQubitsFileThatCannotBeReadIsNeverWrittenOver) {
  const struct {
    const char* what;
    std::function<void()> open;
  } cases[] = {
      {"opened", [this] { OpenSet("s"); }},
      {"made anew",
       [this] {
         AnswerName("s");
         NewMISet();
       }},
  };
  const std::string set_dir = root_ + "MI/s/";
  const std::string kept = "Cannot write " + set_dir +
                           "qubits.dat.\rIt could not be read when the set was opened, so it is "
                           "left as it is.";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    stdfs::remove_all(set_dir);
    Write("MI/s/qubits.dat", " 5 \r\n");
    ASSERT_EQ(::chmod((set_dir + "qubits.dat").c_str(), 0), 0);
    testing::AsNobody::OpenTree(root_);
    driver_->ExpectMessage(
        "The file " + set_dir + "qubits.dat could not be read.\rThe set is opened with 2 qubits.",
        MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
    driver_->ExpectMessage(kept, MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
    driver_->ExpectMessage(kept + "\rThe number of qubits stays at 2.", MsgIcon::Exclamation,
                           MsgButtons::OkOnly, MsgResult::Ok);
    {
      testing::AsNobody nobody;
      c.open();
      EXPECT_FALSE(SaveQubitCount());
      ChangeQubitCount(3);
    }
    EXPECT_EQ(Core().QubitCount, 2);
    EXPECT_EQ(driver_->Pending(), 0u);
    EXPECT_EQ(Read("MI/s/qubits.dat"), " 5 \r\n");
  }
}

// A set unpacked from elsewhere may hold links out of its folder, or to
// nothing: they are reported as files that could not be read, and nothing
// the set does (the default INITIALIZE, Save all, a new entry of the name,
// the qubit count) writes or makes a file outside the set's folder.
TEST_F(SetTest, LinksOutOfTheSetAreReportedAndNeverWrittenThrough) {
  const std::string set_dir = root_ + "MI/s/";
  const std::string outside = root_ + "outside/";
  Write("outside/profile", "export PATH=/usr/bin\n");
  Write("MI/s/qubits.dat", " 3 \r\n");
  Write("MI/s/plain.mi", WrittenText("plain.mi", "plain"));
  Write("MI/s/inner.target", WrittenText("Inner.mi", "inner"));
  stdfs::create_symlink(outside + "made-by-tarsel", set_dir + "Initialize.mi");
  stdfs::create_symlink(outside + "profile", set_dir + "Walk.mi");
  stdfs::create_symlink(outside + "nothing.tsp", set_dir + "Call.MP");
  // A link to a file of the set's own folder is one of its files.
  stdfs::create_symlink("inner.target", set_dir + "Inner.mi");
  driver_->ExpectMessage("These files of " + set_dir +
                             " could not be read:\rInitialize.mi (a link to nothing)\r"
                             "Walk.mi (a link to a file outside its folder)\r"
                             "Call.MP (a link to nothing)\r"
                             "They are not in the list, and they are left as they are.",
                         MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
  driver_->ExpectMessage("Cannot write " + set_dir +
                             "walk.mi.\rIt could not be read when the set was opened, so "
                             "it is left as it is.",
                         MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
  OpenSet("s");
  EXPECT_EQ(list_.Texts(), (Strings{"Breakpoint", "Inner", "plain"}));
  EXPECT_TRUE(SaveAllMIFiles());
  SaveAllPrograms();
  ChangeQubitCount(4);
  const int k = AllocateMI();
  Core().MITable(k).Name = "walk";
  EXPECT_EQ(CommitMIName(k), kCommitNameTaken);
  EXPECT_EQ(driver_->Pending(), 0u);
  EXPECT_EQ(
      Snapshot(outside),
      (std::map<std::string, std::string>{{outside + "profile", "file export PATH=/usr/bin\n"}}));
  for (const char* link : {"Initialize.mi", "Walk.mi", "Call.MP", "Inner.mi"}) {
    SCOPED_TRACE(link);
    EXPECT_TRUE(stdfs::is_symlink(set_dir + link));
  }
  // Saved through the link of the set's own folder.
  MIRecord inner;
  inner.Name = "Inner.mi";
  inner.About = "inner";
  inner.Field(1, 0) = 1.5;
  EXPECT_EQ(Read("MI/s/inner.target"), MIFileText(inner, 4));
}

// Of two names that differ only in letter case, the link out of the folder
// is left out and reported alone: its readable twin is listed and read from
// its own file, and Save MI set writes that file, never through the link.
TEST_F(SavedSetTest, ALinkOutOfTheFolderLeavesItsReadableTwinListed) {
  const std::string set_dir = root_ + "MI/s/";
  WriteSet("s", {"Initialize.mi", "Walk.mi"});
  Write("outside/profile", "export PATH=/usr/bin\n");
  stdfs::create_symlink(root_ + "outside/profile", set_dir + "WALK.MI");
  driver_->ExpectMessage("These files of " + set_dir +
                             " could not be read:\rWALK.MI (a link to a file outside its folder)\r"
                             "They are not in the list, and they are left as they are.",
                         MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
  OpenSet("s");
  EXPECT_EQ(list_.Texts(), (Strings{"Breakpoint", "Initialize", "Walk"}));
  list_.Select("Walk");
  EXPECT_EQ(Core().MITable(SlotOfKey(list_.ItemKey(list_.SelectedIndex()))).About, "Walk");
  const auto before = Snapshot(root_);
  EXPECT_TRUE(SaveAllMIFiles());
  EXPECT_EQ(Snapshot(root_), before);
  EXPECT_TRUE(stdfs::is_symlink(set_dir + "WALK.MI"));
}

// A new set made in a folder that holds a dangling link under the default
// INITIALIZE's name: the link is reported and nothing is made through it. A
// second name the folder holds is reported with it.
TEST_F(SetTest, ANewSetMakesNothingThroughALinkItFinds) {
  const std::string set_dir = root_ + "MI/n/";
  stdfs::create_directories(set_dir);
  stdfs::create_symlink(root_ + "outside/made", set_dir + "Initialize.mi");
  Write("MI/n/Call.MP", "@progs/call.tsp\r\n");
  stdfs::create_symlink("Call.MP", set_dir + "Alias.MP");
  AnswerName("n");
  driver_->ExpectMessage("These files of " + set_dir +
                             " could not be read:\rInitialize.mi (a link to nothing)\r"
                             "Alias.MP (a second name of Call.MP)\r"
                             "They are not in the list, and they are left as they are.",
                         MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
  NewMISet();
  EXPECT_FALSE(Exists("outside/made"));
  EXPECT_TRUE(stdfs::is_symlink(set_dir + "Initialize.mi"));
  EXPECT_EQ(Read("MI/n/qubits.dat"), " 2 \r\n");
}

// The writes of set files refuse a link out of the folder however the link
// came there: made after the set was opened too.
TEST_F(SetTest, SetFileWritesRefuseLinksMadeLater) {
  const std::string outside = root_ + "outside/";
  Write("outside/victim", "the user's own");
  Write("MI/s/qubits.dat", " 3 \r\n");
  Write("MI/s/Walk.mi", WrittenText("Walk.mi", "walk"));
  OpenSet("s");
  stdfs::remove(root_ + "MI/s/Walk.mi");
  stdfs::create_symlink(outside + "victim", root_ + "MI/s/Walk.mi");
  stdfs::remove(root_ + "MI/s/qubits.dat");
  stdfs::create_symlink(outside + "qubits", root_ + "MI/s/qubits.dat");
  const std::string walk = root_ + "MI/s/Walk.mi";
  const std::string qubits = root_ + "MI/s/qubits.dat";
  driver_->ExpectMessage("These micro-instruction files could not be written:\r" + walk +
                             " (cannot replace " + walk +
                             ": a link to a file outside its folder)\r"
                             "Each of them is as it was before.",
                         MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
  EXPECT_FALSE(SaveAllMIFiles());
  driver_->ExpectMessage("Cannot write " + qubits + ".\rcannot replace " + qubits +
                             ": a link to nothing\rThe number of qubits stays at 3.",
                         MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
  ChangeQubitCount(5);
  EXPECT_EQ(Core().QubitCount, 3);
  EXPECT_EQ(Read("outside/victim"), "the user's own");
  EXPECT_FALSE(Exists("outside/qubits"));
}

// A copy of the set gives a folder in which every file reads as its source:
// a link among the target's set files is a stale name, replaced itself by a
// plain file, so nothing in or out of the target is written through it.
TEST_F(SavedSetTest, ACopyReplacesTheLinksOfItsTargetWithPlainFiles) {
  Write("outside/victim", "the user's own");
  WriteSet("s", {"Initialize.mi", "X90_1.mi", "X90_2.mi"});
  Write("MI/t/X90_2.mi", "an older X90_2");
  const std::string target = root_ + "MI/t/";
  stdfs::create_symlink("X90_2.mi", target + "X90_1.mi");
  stdfs::create_symlink(root_ + "outside/victim", target + "qubits.dat");
  stdfs::create_symlink(root_ + "outside/made", target + "Initialize.mi");
  OpenSet("s");
  const auto source = Snapshot(root_ + "MI/s/");
  const auto outside = Snapshot(root_ + "outside/");
  AnswerName("t");
  CopyMISet();
  EXPECT_EQ(Core().MISetDir, target);
  for (const char* name : {"qubits.dat", "Initialize.mi", "X90_1.mi", "X90_2.mi"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(stdfs::symlink_status(target + name).type(), stdfs::file_type::regular);
    EXPECT_EQ(Read(std::string("MI/t/") + name), Read(std::string("MI/s/") + name));
  }
  EXPECT_EQ(Read("MI/t/X90_2.mi"), WrittenText("X90_2.mi", "X90_2"));
  EXPECT_EQ(Snapshot(root_ + "MI/s/"), source);
  EXPECT_EQ(Snapshot(root_ + "outside/"), outside);
}

// One file, one entry: a name that leads to another set file's file (a link
// to it, a hard link after it) is no entry. It is named at opening, and only
// the file's own entry ever writes the file.
TEST_F(SavedSetTest, ASecondNameOfASetFileIsNoEntry) {
  const std::string set_dir = root_ + "MI/s/";
  WriteSet("s", {"Initialize.mi", "X90_1.mi", "Hard.mi"});
  stdfs::create_symlink("X90_1.mi", set_dir + "Alias.mi");
  stdfs::create_hard_link(set_dir + "Hard.mi", set_dir + "Z.mi");
  driver_->ExpectMessage("These files of " + set_dir +
                             " could not be read:\rAlias.mi (a second name of X90_1.mi)\r"
                             "Z.mi (a second name of Hard.mi)\r"
                             "They are not in the list, and they are left as they are.",
                         MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
  OpenSet("s");
  EXPECT_EQ(list_.Texts(), (Strings{"Breakpoint", "Hard", "Initialize", "X90_1"}));
  auto files = Snapshot(set_dir);
  EXPECT_TRUE(SaveAllMIFiles());
  EXPECT_EQ(Snapshot(set_dir), files);
  list_.Select("X90_1");
  const int x90 = SlotOfKey(list_.ItemKey(list_.SelectedIndex()));
  Core().MITable(x90).About = "edited";
  EXPECT_EQ(CommitMIName(x90), kCommitStored);  // the editor's OK
  EXPECT_TRUE(SaveAllMIFiles());
  files[set_dir + "X90_1.mi"] = "file " + WrittenText("X90_1.mi", "edited");
  EXPECT_EQ(Snapshot(set_dir), files);
}

// A name that becomes a second name after the set was opened is written by
// nobody: not by Save all, not by the editor's OK on its entry, so the other
// entry's file keeps its own text. Nor is it read: a run would take the other
// entry's text for its step.
TEST_F(SavedSetTest, AnEntryWhoseFileBecameASecondNameIsNotWritten) {
  const std::string set_dir = root_ + "MI/s/";
  WriteSet("s", {"Initialize.mi", "X90_1.mi", "Y90_1.mi"});
  OpenSet("s");
  stdfs::remove(set_dir + "Y90_1.mi");
  stdfs::create_symlink("X90_1.mi", set_dir + "Y90_1.mi");
  const auto files = Snapshot(set_dir);
  const std::string y90 = set_dir + "Y90_1.mi";
  const std::string why = "cannot replace " + y90 + ": a second name of X90_1.mi";
  driver_->ExpectMessage("These micro-instruction files could not be written:\r" + y90 + " (" +
                             why + ")\rEach of them is as it was before.",
                         MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
  EXPECT_FALSE(SaveAllMIFiles());
  driver_->ExpectMessage("Cannot write " + y90 + ".\r" + why, MsgIcon::Exclamation,
                         MsgButtons::OkOnly, MsgResult::Ok);
  list_.Select("Y90_1");
  EXPECT_EQ(CommitMIName(SlotOfKey(list_.ItemKey(list_.SelectedIndex()))), kCommitNotWritten);
  stdfs::create_directories(root_ + "progs");
  EXPECT_EQ(CopySetFiles(root_ + "progs/"),
            "Unable to copy " + y90 + "\rcannot read " + y90 + ": a second name of X90_1.mi");
  EXPECT_FALSE(Exists("progs/Y90_1.mi"));
  EXPECT_EQ(Snapshot(set_dir), files);
}

// On a read-only set folder Delete MI deletes nothing: the entry stays in the
// table and the list, and the message names the file and why. An entry that
// has no file yet has nothing to delete and goes.
TEST_F(ReadOnlySetTest, DeleteMIKeepsAnEntryWhoseFileCannotBeDeleted) {
  OpenSet("ro");
  ASSERT_TRUE(scratch_->MakeReadOnly());
  const auto files = Snapshot(set_dir_);
  const int unsaved = AllocateMI();
  Core().MITable(unsaved).Name = "New.mi";
  list_.AddItem(MIKey(unsaved), "New", 1);
  const auto ask = [this] {
    driver_->ExpectMessage("This will delete the current MI.\rAre you sure ?", MsgIcon::Information,
                           MsgButtons::YesNo, MsgResult::Yes);
  };
  ask();
  driver_->ExpectMessage(
      "Cannot delete " + set_dir_ + "Walk.mi.\rRead-only file system\rThe MI stays in the set.",
      MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
  list_.Select("Walk");
  const int walk = SlotOfKey(list_.ItemKey(list_.SelectedIndex()));
  DeleteMI();
  EXPECT_EQ(Core().MITable(walk).Used, kTrue);
  ask();
  list_.Select("New");
  DeleteMI();
  EXPECT_EQ(list_.Texts(), (Strings{"Breakpoint", "Initialize", "Walk"}));
  EXPECT_EQ(driver_->Pending(), 0u);
  EXPECT_EQ(Snapshot(set_dir_), files);
  OpenSet("ro");
  EXPECT_EQ(list_.Texts(), (Strings{"Breakpoint", "Initialize", "Walk"}));
}

// A new set in a folder whose files cannot be deleted is not started empty:
// the message names the file and why, and the set opens as it stands.
TEST_F(ReadOnlySetTest, ANewSetThatCannotBeEmptiedOpensAsItStands) {
  ASSERT_TRUE(scratch_->MakeReadOnly());
  const auto files = Snapshot(set_dir_);
  AnswerName("ro");
  driver_->ExpectMessage("MI Set " + set_dir_ + " already exists, overwrite?", MsgIcon::Information,
                         MsgButtons::YesNoCancel, MsgResult::Yes);
  driver_->ExpectMessage("Cannot delete " + set_dir_ +
                             "Initialize.mi.\rRead-only file system\rThe set is opened with the "
                             "files it still holds.",
                         MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
  NewMISet();
  EXPECT_EQ(Core().MISetDir, set_dir_);
  EXPECT_EQ(Core().QubitCount, 3);
  EXPECT_EQ(list_.Texts(), (Strings{"Breakpoint", "Initialize", "Walk"}));
  EXPECT_EQ(Snapshot(set_dir_), files);
}

// A count that qubits.dat cannot hold is not taken: no micro-instruction file
// is written for it, and the next Save all writes them for the count kept.
TEST_F(SetTest, AQubitCountThatCannotBeStoredIsNotTaken) {
  Write("MI/s/qubits.dat", " 3 \r\n");
  Write("MI/s/Initialize.mi", WrittenText("Initialize.mi", "start"));
  Write("MI/s/Walk.mi", WrittenText("Walk.mi", "walk"));
  OpenSet("s");
  const auto before = Snapshot(root_ + "MI/s/");
  ASSERT_EQ(::chmod((root_ + "MI/s/qubits.dat").c_str(), 0444), 0);
  const std::string qubits = root_ + "MI/s/qubits.dat";
  driver_->ExpectMessage("Cannot write " + qubits + ".\rcannot replace " + qubits +
                             ": the file is write-protected\rThe number of qubits stays at 3.",
                         MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
  ChangeQubitCount(12);
  EXPECT_EQ(Core().QubitCount, 3);
  EXPECT_EQ(Snapshot(root_ + "MI/s/"), before);
  EXPECT_TRUE(SaveAllMIFiles());
  EXPECT_EQ(Snapshot(root_ + "MI/s/"), before);
}

// An entry that has come to carry the name of a file that could not be read
// is deleted without that file: under another letter case the entry's name
// means a file of its own, and under the file's own spelling the name reaches
// the file itself, which must stay all the same.
TEST_F(SetTest, DeletingAnEntryNeverDeletesAFileThatCouldNotBeRead) {
  const std::string set_dir = root_ + "MI/s/";
  for (const char* entry : {"X.mi", "x.mi"}) {
    SCOPED_TRACE(entry);
    stdfs::remove_all(set_dir);
    Write("MI/s/qubits.dat", " 3 \r\n");
    Write("MI/s/Initialize.mi", WrittenText("Initialize.mi", "start"));
    Write("MI/s/x.mi", WrittenText("x.mi", "mine"));
    ASSERT_EQ(::chmod((set_dir + "x.mi").c_str(), 0), 0);
    testing::AsNobody::OpenTree(root_);
    const auto before = Snapshot(set_dir);
    driver_->ExpectMessage("These files of " + set_dir +
                               " could not be read:\rx.mi (Permission denied)\rThey are not in "
                               "the list, and they are left as they are.",
                           MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
    driver_->ExpectMessage("This will delete the current MI.\rAre you sure ?", MsgIcon::Information,
                           MsgButtons::YesNo, MsgResult::Yes);
    {
      testing::AsNobody nobody;
      OpenSet("s");
      const int k = AllocateMI();
      Core().MITable(k).Name = entry;
      list_.AddItem(MIKey(k), "X", 1);
      list_.Select("X");
      DeleteMI();
    }
    EXPECT_EQ(driver_->Pending(), 0u);
    EXPECT_EQ(list_.Texts(), (Strings{"Breakpoint", "Initialize"}));
    EXPECT_EQ(Snapshot(set_dir), before);
  }
}

// However many files fail, a message names ten and counts the rest.
TEST(SetFileMessages, NameTenFilesAndCountTheRest) {
  std::vector<mi_messages::FileProblem> files;
  std::string ten;
  for (int i = 1; i <= 12; ++i) {
    std::string name = std::to_string(i);
    name.insert(0, 1, 'f').append(".mi");
    files.push_back({name, "why"});
    if (i <= 10)
      ten.append("\r").append(name).append(" (why)");
  }
  const struct {
    mi_messages::Message message;
    std::string text;
  } cases[] = {
      {mi_messages::UnreadableSetFiles("/s/", files),
       "These files of /s/ could not be read:" + ten +
           "\rand 2 more\rThey are not in the list, and they are left as they are."},
      {mi_messages::FilesNotWritten(files),
       "These micro-instruction files could not be written:" + ten +
           "\rand 2 more\rEach of them is as it was before."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.message.text, c.text);
    EXPECT_EQ(c.message.icon, MsgIcon::Exclamation);
  }
}

}  // namespace
}  // namespace tarsel
