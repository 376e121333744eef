// Tools > Save program as, in the whole application: the name chosen keeps
// its letter case (saving a.tsp as A.tsp writes A.tsp and opens it, a.tsp
// stays as it was), a file open in another window is refused however it is
// reached, and neither a set's folder, a link to a set's file, nor a name
// that a program's "@" lines would not give back whole or that the engine
// would read in its first line is written to.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <filesystem>
#include <map>
#include <string>

#include "application_fixture.h"
#include "file_text.h"
#include "program_files.h"
#include "scripted_modal_driver.h"

namespace tarsel::testing {
namespace {

namespace stdfs = std::filesystem;
using Files = std::map<std::string, std::string>;

class SaveProgramAsTest : public ApplicationTest {
 protected:
  // Opens `name` (relative to the data root) and makes its window the active
  // one; its slot.
  int OpenActive(const std::string& name) {
    OpenQuantumProgram(name);
    for (int p = 1; p <= kProgramSlots; ++p) {
      if (Core().ProgramFiles(p) == name) {
        main_->Area()->setActiveSubWindow(main_->Hooks().program_window(p));
        EXPECT_EQ(main_->ActiveProgram(), p);
        return p;
      }
    }
    ADD_FAILURE() << name << " not opened";
    return 0;
  }
  // Tools > Save program as, choosing `path` in the dialog; `answer` is the
  // message that answers it, if any.
  void SaveAs(const std::string& path, const std::string& answer = "",
              MsgIcon icon = MsgIcon::Exclamation) {
    driver_->ExpectFileDialog(true, "Save program as", path);
    if (!answer.empty())
      driver_->ExpectMessage(answer, icon, MsgButtons::OkOnly, MsgResult::Ok);
    main_->MenuRename_Click();
    EXPECT_EQ(driver_->Pending(), 0u);
  }
  // The bytes of every regular file below the data root, by path.
  Files AllFiles() const {
    Files files;
    for (const auto& entry : stdfs::recursive_directory_iterator(DataRoot())) {
      if (!entry.is_symlink() && entry.is_regular_file())
        files[entry.path().string()] = ReadAll(entry.path().string());
    }
    return files;
  }
};

TEST_F(SaveProgramAsTest, SavingAsTheTwinOfTheOpenFileWritesTheTwinAndOpensIt) {
  const std::string lower = "!Quantum program progs/a.tsp\r\n@Initialize.MI\r\n";
  WriteDataFile("progs/a.tsp", lower);
  WriteDataFile("progs/A.tsp", "!Quantum program progs/A.tsp\r\n@Walk.MI\r\n");
  stdfs::create_directory_symlink(DataRoot() + "progs", DataRoot() + "proglink");
  Start(false);
  const int p = OpenActive("progs/a.tsp");
  ASSERT_NE(p, 0);

  SaveAs(DataRoot() + "progs/A.tsp");
  EXPECT_EQ(ReadDataFile("progs/A.tsp"), "!Quantum program progs/A.tsp\r\n@Initialize.MI\r\n");
  EXPECT_EQ(ReadDataFile("progs/a.tsp"), lower);
  EXPECT_EQ(Core().ProgramFiles(p), "progs/a.tsp");
  int twin = 0;
  for (int q = 1; q <= kProgramSlots; ++q) {
    if (Core().ProgramFiles(q) == "progs/A.tsp")
      twin = q;
  }
  ASSERT_NE(twin, 0);
  ASSERT_NE(Window(twin), nullptr);
  EXPECT_EQ(Window(twin)->windowTitle(), "A");
  EXPECT_EQ(Window(twin)->ItemText(2), "Initialize");
  EXPECT_EQ(Core().OpenProgramCount, 2);

  // A.tsp is open in the other window, by any name that reaches it.
  main_->Area()->setActiveSubWindow(main_->Hooks().program_window(p));
  const Files before = AllFiles();
  for (const char* other : {"proglink/A.tsp", "progs/../progs/A.tsp"}) {
    SCOPED_TRACE(other);
    SaveAs(DataRoot() + other,
           "This program has already been opened.\rCannot save to an open program");
  }
  EXPECT_EQ(AllFiles(), before);
  EXPECT_EQ(Core().OpenProgramCount, 2);
}

TEST_F(SaveProgramAsTest, NothingIsWrittenIntoASetsFolderOrUnderANameAProgramLineWouldCut) {
  WriteDataFile("progs/mine.tsp", "!Quantum program progs/mine.tsp\r\n@Initialize.MI\r\n");
  WriteDataFile("progs/p.tsp", "!Quantum program progs/p.tsp\r\n@Initialize.MI\r\n");
  stdfs::create_directories(DataRoot() + "MI/other");
  WriteDataFile("MI/other/Y90_2.mi", "the set's own Y90_2");
  // Program saves follow links: this one would write the set's file.
  stdfs::create_symlink(DataRoot() + "MI/other/Y90_2.mi", DataRoot() + "progs/q.tsp");
  Start(false);
  const int p = OpenActive("progs/mine.tsp");
  ASSERT_NE(p, 0);
  Core().ProgramChanged(p) = kTrue;
  const Files before = AllFiles();
  const std::string in_set =
      "\rThis is the folder of an MI set.\rA run replaces the MI files of the program's folder, "
      "and so would replace the set's own files.\rSave the program in a folder of its own.";
  const std::string linked_into_set =
      "\rIt is a link to " + DataRoot() +
      "MI/other/Y90_2.mi, a file in the folder of an MI set, which a save of the program would "
      "replace.\rSave the program in a folder of its own.";
  const std::string cut =
      "\rA program line ends a name at its first \"!\" or \"#\", and a line at a control "
      "character, so a name holding one would not come back whole.";
  const std::string not_plain =
      "\rA name must not be empty, \".\" or \"..\", nor hold \"/\", \"\\\" or a control "
      "character.";
  const std::string blank_at_end =
      "\rA program line drops the blanks at either end of a name, so a name, or a folder of its "
      "path, that begins or ends with a blank would name another file.";
  const std::string read_as_step =
      "\rThe name or its folder holds \"@\" or a word of the program language in capitals (such "
      "as TIME STEP), and the simulation engine would read the program's first line, which "
      "carries the name, as part of the program.";
  const struct {
    std::string chosen;  // below the data root
    std::string why;
    MsgIcon icon;
  } cases[] = {{"MI/default/mine.tsp", in_set, MsgIcon::Critical},
               {"MI/other/mine.tsp", in_set, MsgIcon::Critical},
               {"progs/q.tsp", linked_into_set, MsgIcon::Critical},
               {"progs/mine!.tsp", cut, MsgIcon::Exclamation},
               {"progs/mine#2.tsp", cut, MsgIcon::Exclamation},
               {"progs/new\nline.tsp", not_plain, MsgIcon::Exclamation},
               {"fresh/tab\there.tsp", not_plain, MsgIcon::Exclamation},
               {"progs/p.tsp ", blank_at_end, MsgIcon::Exclamation},
               {"progs/sub@p.tsp", read_as_step, MsgIcon::Exclamation},
               {"progs/TIME STEP.tsp", read_as_step, MsgIcon::Exclamation}};
  for (const auto& c : cases) {
    SCOPED_TRACE(Printable(c.chosen));
    const std::string path = DataRoot() + c.chosen;
    SaveAs(path, "Unable to save " + path + c.why, c.icon);
    EXPECT_EQ(Core().ProgramFiles(p), "progs/mine.tsp");
    EXPECT_EQ(Core().ProgramChanged(p), kTrue);
    EXPECT_EQ(Core().OpenProgramCount, 1);
  }
  EXPECT_EQ(AllFiles(), before);
  EXPECT_FALSE(stdfs::exists(DataRoot() + "fresh"));
}

}  // namespace
}  // namespace tarsel::testing
