// Windows file-name semantics on a temporary tree with mixed-case names.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "machine_conditions.h"
#include "winfs.h"

namespace tarsel::fs {
namespace {

namespace stdfs = std::filesystem;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class WinFsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/winfs-test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    before_ = stdfs::current_path();
    stdfs::create_directories(root_ + "/MI/Default");
    stdfs::create_directories(root_ + "/MI/Other");
    Write("/MI/Default/Alpha.MI", "alpha");
    Write("/MI/Default/beta.mi", "beta");
    Write("/MI/Default/notes.txt", "notes");
    Write("/MI/Default/Same.txt", "upper");
    Write("/MI/Default/same.txt", "lower");
    stdfs::create_directory(root_ + "/MI/Default/Dir.mi");
  }
  void TearDown() override {
    stdfs::current_path(before_);
    stdfs::remove_all(root_);
  }
  void Write(const std::string& relative, const std::string& text) {
    std::ofstream(root_ + relative) << text;
  }

  std::string root_;
  stdfs::path before_;
};

TEST_F(WinFsTest, ResolvesEachComponentWithoutRegardToCase) {
  struct Case {
    std::string given;  // below root_
    std::optional<std::string> want;
  };
  const Case cases[] = {
      {"/mi/default/alpha.mi", "/MI/Default/Alpha.MI"},
      {"\\MI\\DEFAULT\\ALPHA.mi", "/MI/Default/Alpha.MI"},
      {"/mi\\Default//./BETA.MI", "/MI/Default/beta.mi"},
      {"/mi/other/", "/MI/Other"},
      {"/mi/Other/../default/Beta.mi", "/MI/Default/beta.mi"},
      // ".." is folded before anything is looked up, as Windows does.
      {"/mi/nosuchdir/../default/beta.mi", "/MI/Default/beta.mi"},
      {"/mi/default/alpha.mi/../beta.mi", "/MI/Default/beta.mi"},
      {"/same.txt", std::nullopt},
      {"/mi/default/alpha.mi/x", std::nullopt},
      {"/mi/missing/alpha.mi", std::nullopt},
      // An exact match wins; between case-folded matches the first in sorted order.
      {"/mi/default/same.txt", "/MI/Default/same.txt"},
      {"/mi/default/Same.txt", "/MI/Default/Same.txt"},
      {"/mi/default/SAME.TXT", "/MI/Default/Same.txt"},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> got = ResolveExisting(root_ + c.given);
    if (c.want) {
      EXPECT_EQ(got, root_ + *c.want) << c.given;
    } else {
      EXPECT_EQ(got, std::nullopt) << c.given;
    }
  }
  stdfs::create_symlink(root_ + "/MI/Gone", root_ + "/MI/Dangling");
  EXPECT_EQ(ResolveExisting(root_ + "/mi/dangling"), std::nullopt);
  EXPECT_EQ(ResolveExisting(""), std::nullopt);
  EXPECT_EQ(ResolveExisting(root_ + "/MI/Default/Alpha.MI" + std::string("\0x", 2)), std::nullopt);
}

TEST_F(WinFsTest, RelativeNamesStartAtTheCurrentDirectory) {
  ASSERT_TRUE(SetCurrentDirectory(root_ + "\\mi"));
  EXPECT_EQ(CurrentDirectory(), root_ + "/MI");
  EXPECT_EQ(ResolveExisting("default\\ALPHA.MI"), "Default/Alpha.MI");
  EXPECT_EQ(ResolveExisting("."), ".");
  EXPECT_EQ(FullPathName("DEFAULT/../other/./"), root_ + "/MI/Other");
  EXPECT_EQ(FullPathName("Default/beta.MI"), root_ + "/MI/Default/beta.mi");
  EXPECT_EQ(FullPathName("nothing.mi"), std::nullopt);
  EXPECT_FALSE(SetCurrentDirectory("Default/beta.mi"));
  EXPECT_FALSE(SetCurrentDirectory("nowhere"));
  // A ".." that starts a relative name goes up from the current directory.
  EXPECT_EQ(ResolveExisting("../mi/nosuchdir/../Default/BETA.MI"), "../MI/Default/beta.mi");
  EXPECT_EQ(FullPathName("nosuchdir/../../MI/default/beta.mi"), root_ + "/MI/Default/beta.mi");
}

// Through a symbolic link, "link/.." is the directory holding the link, for
// the full name and for the file opened alike.
TEST_F(WinFsTest, FullNameAndOpeningAgreeAcrossSymbolicLinks) {
  stdfs::create_directories(root_ + "/elsewhere/deep");
  Write("/elsewhere/x.tsp", "behind the link");
  Write("/x.tsp", "beside the link");
  stdfs::create_directory_symlink(root_ + "/elsewhere/deep", root_ + "/link");
  const std::string name = root_ + "/LINK/../X.TSP";
  EXPECT_EQ(FullPathName(name), root_ + "/x.tsp");
  std::FILE* in = OpenFile(name, "r");
  ASSERT_NE(in, nullptr);
  char text[32] = {};
  EXPECT_GT(std::fread(text, 1, sizeof text - 1, in), 0u);
  std::fclose(in);
  EXPECT_STREQ(text, "beside the link");
}

TEST_F(WinFsTest, WriteNamesKeepTheMissingPartAsGiven) {
  EXPECT_EQ(ResolveForWrite(root_ + "\\mi\\DEFAULT\\New.Mi"), root_ + "/MI/Default/New.Mi");
  EXPECT_EQ(ResolveForWrite(root_ + "/mi/NewDir/File.mi"), root_ + "/MI/NewDir/File.mi");
  EXPECT_EQ(ResolveForWrite(root_ + "/mi/default/ALPHA.mi"), root_ + "/MI/Default/Alpha.MI");
}

TEST_F(WinFsTest, TellsFilesFromDirectories) {
  EXPECT_TRUE(FileExists(root_ + "/mi/default/ALPHA.MI"));
  EXPECT_FALSE(FileExists(root_ + "/mi/default"));
  EXPECT_FALSE(FileExists(root_ + "/mi/default/gamma.mi"));
  EXPECT_TRUE(DirectoryExists(root_ + "\\MI\\default"));
  EXPECT_FALSE(DirectoryExists(root_ + "/mi/default/alpha.mi"));
}

TEST_F(WinFsTest, OpensForReadingAndWritingThroughTheResolution) {
  std::FILE* in = OpenFile(root_ + "/mi/DEFAULT/alpha.mi", "r");
  ASSERT_NE(in, nullptr);
  char text[16] = {};
  EXPECT_EQ(std::fread(text, 1, sizeof text - 1, in), 5u);
  std::fclose(in);
  EXPECT_STREQ(text, "alpha");
  EXPECT_EQ(OpenFile(root_ + "/mi/default/gamma.mi", "r"), nullptr);

  // Overwriting an existing file reaches it under its own name.
  std::FILE* out = OpenFile(root_ + "/mi/default/BETA.MI", "w");
  ASSERT_NE(out, nullptr);
  std::fputs("new", out);
  std::fclose(out);
  EXPECT_EQ(ReadAll(root_ + "/MI/Default/beta.mi"), "new");
  EXPECT_FALSE(stdfs::exists(root_ + "/MI/Default/BETA.MI"));

  std::FILE* created = OpenFile(root_ + "\\mi\\other\\Gamma.MI", "a");
  ASSERT_NE(created, nullptr);
  std::fclose(created);
  EXPECT_TRUE(stdfs::exists(root_ + "/MI/Other/Gamma.MI"));
  EXPECT_EQ(OpenFile(root_ + "/nowhere/x.mi", "w"), nullptr);
}

// An output file of a run is written only as a regular file of its own
// name. A link (to a file elsewhere, to nothing, to a folder) or a second
// hard link under that name is replaced by a new file, and the file
// elsewhere keeps its bytes. Nothing is read through a link: the new file
// starts empty, except that appending to a hard-linked file goes on from
// that file's bytes, the name's own. A named pipe or a folder is refused at
// once. Reading follows a link but never waits on a pipe.
TEST_F(WinFsTest, OutputFilesAreOpenedOnlyAsRegularFilesOfTheirOwnName) {
  const std::string dir = root_ + "/run";
  const std::string outside = root_ + "/outside";
  const std::string kept = "the user's file";
  struct Case {
    const char* kind;
    std::function<void(const std::string& name)> make;
    std::string own_bytes;  // what an append goes on from
  };
  const Case cases[] = {
      {"link", [&](const std::string& name) { stdfs::create_symlink(outside + "/keep.txt", name); },
       ""},
      {"dangling link",
       [&](const std::string& name) { stdfs::create_symlink(outside + "/made.txt", name); }, ""},
      {"link to a folder",
       [&](const std::string& name) { stdfs::create_directory_symlink(outside + "/sub", name); },
       ""},
      {"hard link",
       [&](const std::string& name) { stdfs::create_hard_link(outside + "/keep.txt", name); },
       kept},
  };
  for (const char* mode : {"w", "a"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(mode) + " " + c.kind);
      stdfs::remove_all(dir);
      stdfs::remove_all(outside);
      stdfs::create_directories(dir);
      stdfs::create_directories(outside + "/sub");
      Write("/outside/keep.txt", kept);
      const std::string name = dir + "/out.log";
      c.make(name);

      std::FILE* file = OpenFile(name, mode);
      ASSERT_NE(file, nullptr);
      std::fputs(" written", file);
      std::fclose(file);
      struct stat entry {};
      ASSERT_EQ(::lstat(name.c_str(), &entry), 0);
      EXPECT_TRUE(S_ISREG(entry.st_mode));
      EXPECT_EQ(entry.st_nlink, 1u);
      EXPECT_EQ(ReadAll(name), (mode[0] == 'a' ? c.own_bytes : "") + " written");
      EXPECT_EQ(ReadAll(outside + "/keep.txt"), kept);
      EXPECT_EQ(stdfs::hard_link_count(outside + "/keep.txt"), 1u);
      EXPECT_FALSE(stdfs::exists(outside + "/made.txt"));
      EXPECT_TRUE(stdfs::is_empty(outside + "/sub"));
    }
  }

  stdfs::create_directories(dir + "/folder.log");
  ASSERT_EQ(::mkfifo((dir + "/pipe.log").c_str(), 0644), 0);
  for (const char* mode : {"w", "a"}) {
    for (const char* name : {"pipe.log", "folder.log"}) {
      SCOPED_TRACE(std::string(mode) + " " + name);
      std::FILE* file = OpenFile(dir + "/" + name, mode);
      EXPECT_EQ(file, nullptr);
      if (file != nullptr)
        std::fclose(file);
    }
  }
  EXPECT_TRUE(stdfs::is_fifo(dir + "/pipe.log"));
  EXPECT_TRUE(stdfs::is_directory(dir + "/folder.log"));

  EXPECT_EQ(OpenFile(dir + "/pipe.log", "r"), nullptr);
  stdfs::create_symlink(outside + "/keep.txt", dir + "/linked.log");
  std::FILE* in = OpenFile(dir + "/linked.log", "r");
  ASSERT_NE(in, nullptr);
  std::fclose(in);

  // A regular file of its own is started afresh or appended to.
  Write("/run/own.log", "old text");
  std::FILE* out = OpenFile(dir + "/own.log", "w");
  ASSERT_NE(out, nullptr);
  std::fputs("new", out);
  std::fclose(out);
  std::FILE* more = OpenFile(dir + "/own.log", "a");
  ASSERT_NE(more, nullptr);
  std::fputs(" and more", more);
  std::fclose(more);
  EXPECT_EQ(ReadAll(dir + "/own.log"), "new and more");
}

// An append to a hard-linked file whose bytes cannot all be copied into the
// name's new file fails the open and leaves no part of a copy; the bytes are
// still under the other name.
TEST_F(WinFsTest, AnAppendWhoseOldBytesCannotBeCopiedLeavesNoPartOfThem) {
  const std::string dir = root_ + "/small";
  stdfs::create_directory(dir);
  tarsel::testing::ScratchFileSystem scratch(dir, "64k");
  ASSERT_TRUE(scratch.Mounted());
  // More than half the file system: a second copy cannot fit.
  const std::string big(40 * 1024, 'x');
  Write("/small/kept.out", big);
  ASSERT_EQ(::link((dir + "/kept.out").c_str(), (dir + "/state.out").c_str()), 0);

  EXPECT_EQ(OpenFile(dir + "/state.out", "a"), nullptr);
  std::vector<std::string> left;
  for (const auto& entry : stdfs::directory_iterator(dir))
    left.push_back(entry.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"kept.out"});
  EXPECT_EQ(ReadAll(dir + "/kept.out"), big);
}

TEST_F(WinFsTest, ListsSortedNamesBySuffixWithoutRegardToCase) {
  EXPECT_EQ(ListFiles(root_ + "/mi/default", ".mi"),
            (std::vector<std::string>{"Alpha.MI", "beta.mi"}));
  EXPECT_EQ(ListFiles(root_ + "/mi/default"),
            (std::vector<std::string>{"Alpha.MI", "beta.mi", "notes.txt", "Same.txt", "same.txt"}));
  EXPECT_EQ(ListDirectories(root_ + "\\mi"), (std::vector<std::string>{"Default", "Other"}));
  EXPECT_TRUE(ListFiles(root_ + "/nowhere").empty());
  EXPECT_TRUE(ListDirectories(root_ + "/mi/default/alpha.mi").empty());
}

TEST_F(WinFsTest, ListsInWindowsDirectoryOrder) {
  // Upper-case comparison puts "." before digits and "_" after the letters,
  // whatever the case of the names on disk.
  stdfs::create_directories(root_ + "/order");
  for (const char* name : {"walk2.mi", "Walk_2.mi", "abd.MI", "Walk.mi", "Abc.mi"}) {
    Write(std::string("/order/") + name, "x");
  }
  EXPECT_EQ(ListFiles(root_ + "/ORDER", ".MI"),
            (std::vector<std::string>{"Abc.mi", "abd.MI", "Walk.mi", "walk2.mi", "Walk_2.mi"}));
}

TEST_F(WinFsTest, CopiesDeletesAndCreates) {
  EXPECT_TRUE(CopyFile(root_ + "/mi/default/ALPHA.mi", root_ + "\\mi\\other\\Copy.mi"));
  EXPECT_EQ(ReadAll(root_ + "/MI/Other/Copy.mi"), "alpha");
  EXPECT_TRUE(CopyFile(root_ + "/mi/default/beta.mi", root_ + "/mi/other/COPY.MI"));
  EXPECT_EQ(ReadAll(root_ + "/MI/Other/Copy.mi"), "beta");
  // A source that is no file fails with the system's reason.
  const struct {
    std::string from, why;
  } unreadable[] = {{root_ + "/mi/default/none.mi", "No such file or directory"},
                    {root_ + "/mi/default", "Is a directory"}};
  for (const auto& c : unreadable) {
    const SaveResult copied = CopyFile(c.from, root_ + "/mi/other/x.mi");
    EXPECT_FALSE(copied) << c.from;
    EXPECT_EQ(copied.error, "cannot read " + c.from + ": " + c.why);
  }

  EXPECT_EQ(DeleteFile(root_ + "/MI/OTHER/copy.MI"), DeleteResult::kDeleted);
  EXPECT_FALSE(stdfs::exists(root_ + "/MI/Other/Copy.mi"));
  EXPECT_EQ(DeleteFile(root_ + "/MI/OTHER/copy.MI"), DeleteResult::kNotFound);
  std::string why;
  EXPECT_EQ(DeleteFile(root_ + "/mi/default/dir.mi", Spelling::kAnyCase, &why),
            DeleteResult::kFailed);
  EXPECT_EQ(why, "Is a directory");
  EXPECT_TRUE(stdfs::is_directory(root_ + "/MI/Default/Dir.mi"));

  EXPECT_TRUE(CreateDirectory(root_ + "\\mi\\NewSet"));
  EXPECT_TRUE(stdfs::is_directory(root_ + "/MI/NewSet"));
  EXPECT_FALSE(CreateDirectory(root_ + "/mi/newset"));
  EXPECT_FALSE(stdfs::exists(root_ + "/MI/newset"));
  EXPECT_FALSE(CreateDirectory(root_ + "/mi/a/b"));
}

// The engine's output is stale in every spelling: deleting it before a run,
// or starting it afresh, leaves no old spelling behind. Files the user keeps
// are each their own: a copy or a delete reaches the one file its name
// resolves to and leaves the file whose name differs only in case.
TEST_F(WinFsTest, EngineOutputGoesInEverySpellingUserFilesOneAtATime) {
  const std::string dir = root_ + "/twins";
  stdfs::create_directory(dir);
  const auto twins = [&](const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      Write("/twins/" + name, "old " + name);
    }
  };
  const auto entries = [&] {
    std::vector<std::string> names;
    for (const auto& entry : stdfs::directory_iterator(dir)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  };

  twins({"state.out", "STATE.OUT", "State.Out", "other.out"});
  EXPECT_EQ(DeleteAllSpellings(root_ + "/TWINS/State.out"), DeleteResult::kDeleted);
  EXPECT_EQ(entries(), std::vector<std::string>{"other.out"});
  EXPECT_EQ(DeleteAllSpellings(dir + "/state.out"), DeleteResult::kNotFound);
  EXPECT_EQ(DeleteFile(dir + "/state.out"), DeleteResult::kNotFound);

  // A directory of that name cannot be deleted: a failure, the files go.
  stdfs::create_directory(dir + "/QUBIT01.OUT");
  twins({"qubit01.out"});
  std::string why;
  EXPECT_EQ(DeleteAllSpellings(dir + "/qubit01.out", &why), DeleteResult::kFailed);
  EXPECT_EQ(why, "Is a directory");
  EXPECT_EQ(entries(), (std::vector<std::string>{"QUBIT01.OUT", "other.out"}));
  stdfs::remove(dir + "/QUBIT01.OUT");
  // A link to a folder is a name like a file's: the link goes, the folder and
  // what it holds stay.
  stdfs::create_directories(root_ + "/elsewhere/folder");
  Write("/elsewhere/folder/inside", "inside");
  stdfs::create_directory_symlink(root_ + "/elsewhere/folder", dir + "/QUBIT01.OUT");
  twins({"qubit01.out"});
  EXPECT_EQ(DeleteAllSpellings(dir + "/qubit01.out"), DeleteResult::kDeleted);
  EXPECT_EQ(entries(), std::vector<std::string>{"other.out"});
  EXPECT_EQ(ReadAll(root_ + "/elsewhere/folder/inside"), "inside");

  twins({"final.state", "FINAL.STATE"});
  std::FILE* out = OpenFile(dir + "/Final.State", "w");
  ASSERT_NE(out, nullptr);
  std::fputs("new", out);
  std::fclose(out);
  ASSERT_EQ(entries().size(), 2u);
  EXPECT_EQ(ReadAll(dir + "/" + entries()[0]), "new");
  stdfs::remove(dir + "/" + entries()[0]);

  // A copy under a third spelling replaces the first in listing order.
  twins({"copy.mi", "COPY.MI"});
  ASSERT_TRUE(CopyFile(dir + "/other.out", dir + "/Copy.Mi"));
  EXPECT_EQ(entries(), (std::vector<std::string>{"COPY.MI", "copy.mi", "other.out"}));
  EXPECT_EQ(ReadAll(dir + "/COPY.MI"), "old other.out");
  EXPECT_EQ(ReadAll(dir + "/copy.mi"), "old copy.mi");
  // Asked for exactly, a spelling no file has is a file of its own.
  ASSERT_TRUE(CopyFile(dir + "/copy.mi", dir + "/Copy.Mi", Spelling::kExact));
  EXPECT_EQ(ReadAll(dir + "/Copy.Mi"), "old copy.mi");

  EXPECT_EQ(DeleteFile(dir + "/copy.mi"), DeleteResult::kDeleted);
  EXPECT_EQ(DeleteFile(dir + "/cOPY.mi", Spelling::kExact), DeleteResult::kNotFound);
  EXPECT_EQ(entries(), (std::vector<std::string>{"COPY.MI", "Copy.Mi", "other.out"}));
  EXPECT_EQ(DeleteFile(dir + "/Copy.Mi", Spelling::kExact), DeleteResult::kDeleted);
  EXPECT_EQ(entries(), (std::vector<std::string>{"COPY.MI", "other.out"}));
}

TEST(SpellingAmongTest, ExactOnlyWhereANameHasATwin) {
  const std::vector<std::string> names = {"walk.mi", "WALK.MI", "run.mi", "New.MI", "New.MI"};
  struct Case {
    const char* name;
    Spelling want;
  };
  const Case cases[] = {
      {"walk.mi", Spelling::kExact},
      {"WALK.MI", Spelling::kExact},
      {"run.mi", Spelling::kAnyCase},
      {"New.MI", Spelling::kExact},  // the same name twice shares nothing either
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SpellingAmong(names, c.name), c.want) << c.name;
  }
}

TEST_F(WinFsTest, ACopyThatCannotBeWrittenKeepsTheOldTarget) {
  stdfs::create_directory(root_ + "/MI/Other/in_the_way.mi");
  EXPECT_FALSE(CopyFile(root_ + "/mi/default/alpha.mi", root_ + "/mi/other/in_the_way.mi"));
  EXPECT_TRUE(stdfs::is_directory(root_ + "/MI/Other/in_the_way.mi"));
  EXPECT_FALSE(CopyFile(root_ + "/mi/default/alpha.mi", root_ + "/mi/nowhere/x.mi"));
}

// Names that are not UTF-8 keep their bytes everywhere; only listings that
// feed a window leave them out.
TEST_F(WinFsTest, NamesThatAreNotUtf8KeepTheirBytes) {
  const std::string latin1 = "caf\xE9.mi";     // as a Windows-1252 system wrote it
  const std::string utf8 = "Caf\xC3\xA9s.mi";  // the same letter in UTF-8
  stdfs::create_directory(root_ + "/bytes");
  Write("/bytes/" + latin1, "latin1");
  Write("/bytes/" + utf8, "utf8");
  stdfs::create_directory(root_ + "/bytes/d\xFCr");

  EXPECT_EQ(ListFiles(root_ + "/bytes", ".MI"), (std::vector<std::string>{utf8, latin1}));
  EXPECT_EQ(ListFiles(root_ + "/bytes", ".MI", Names::kShowable), std::vector<std::string>{utf8});
  EXPECT_EQ(ListDirectories(root_ + "/bytes"), std::vector<std::string>{"d\xFCr"});
  EXPECT_TRUE(ListDirectories(root_ + "/bytes", Names::kShowable).empty());

  EXPECT_EQ(ResolveExisting(root_ + "/BYTES/CAF\xE9.MI"), root_ + "/bytes/" + latin1);
  EXPECT_TRUE(CopyFile(root_ + "/bytes/" + latin1, root_ + "/bytes/D\xFCR/" + latin1));
  EXPECT_EQ(ReadAll(root_ + "/bytes/d\xFCr/" + latin1), "latin1");
  EXPECT_EQ(DeleteFile(root_ + "/bytes/CAF\xE9.mi"), DeleteResult::kDeleted);
  EXPECT_FALSE(stdfs::exists(root_ + "/bytes/" + latin1));
}

TEST(Utf8Test, TellsValidUtf8FromOtherBytes) {
  struct Case {
    const char* text;
    bool valid;
  };
  const Case cases[] = {
      {"plain.mi", true},
      {"\xC3\xA9", true},
      {"\xE2\x82\xAC", true},
      {"\xF0\x9F\x98\x80", true},
      {"\xF4\x8F\xBF\xBF", true},
      {"\xE9", false},
      {"\xC3", false},
      {"\xE2\x82", false},
      {"\xC0\xAF", false},
      {"\xE0\x80\xAF", false},
      {"\xED\xA0\x80", false},
      {"\xF4\x90\x80\x80", false},
      {"\xF5\x80\x80\x80", false},
      {"\x80", false},
      {"a\xC3\xA9\xFF", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsValidUtf8(c.text), c.valid) << c.text;
  }
}

}  // namespace
}  // namespace tarsel::fs
