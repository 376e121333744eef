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

TEST_F(SetTest, MicroInstructionFilesThatCannotBeWrittenAreNamedBySaveMISetAndSaveAll) {
  const std::string set_dir = root_ + "MI/ro/";
  stdfs::create_directories(set_dir);
  testing::ScratchFileSystem scratch(set_dir);
  ASSERT_TRUE(scratch.Mounted());
  Write("MI/ro/qubits.dat", " 3 \r\n");
  Write("MI/ro/Initialize.mi", WrittenText("Initialize.mi", "start"));
  Write("MI/ro/Walk.mi", WrittenText("Walk.mi", "walk"));
  OpenSet("ro");
  ASSERT_TRUE(scratch.MakeReadOnly());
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
    driver_->ExpectMessage(kept, MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
    {
      testing::AsNobody nobody;
      c.open();
      EXPECT_FALSE(SaveQubitCount());
      ChangeQubitCount(3);
    }
    EXPECT_EQ(driver_->Pending(), 0u);
    EXPECT_EQ(Read("MI/s/qubits.dat"), " 5 \r\n");
  }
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
