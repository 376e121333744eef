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

TEST_F(SaveProgramAsTest, NothingIsWrittenIntoASetsFolderOrUnderANameTheProgramCouldNotRunUnder) {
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
  const auto header_read = [](const std::string& chosen, const std::string& as) {
    return "\rThe simulation engine would read the line \"!Quantum program " + chosen + "\" as " +
           as + ".";
  };
  const struct {
    std::string chosen;  // below the data root
    std::string why;
    MsgIcon icon;
  } cases[] = {
      {"MI/default/mine.tsp", in_set, MsgIcon::Critical},
      {"MI/other/mine.tsp", in_set, MsgIcon::Critical},
      {"progs/q.tsp", linked_into_set, MsgIcon::Critical},
      {"progs/new\nline.tsp",
       "\rA program window would read the line \"!Quantum program progs/new\\nline.tsp\" as more "
       "than one line.",
       MsgIcon::Exclamation},
      {"progs/p.tsp ",
       "\rThe simulation engine drops the blanks at the end of the file name, and would look for "
       "\"p.tsp\" instead.",
       MsgIcon::Exclamation},
      {"progs/sub@p.tsp", header_read("progs/sub@p.tsp", "the file \"p.tsp\""),
       MsgIcon::Exclamation},
      {"fresh/TIME STEP.tsp", header_read("fresh/TIME STEP.tsp", "the setting TIME STEP"),
       MsgIcon::Exclamation}};
  for (const auto& c : cases) {
    SCOPED_TRACE(Printable(c.chosen));
    const std::string path = DataRoot() + c.chosen;
    // A name refusal ends with its way out; a set's folder says its own.
    const std::string way_out = c.icon == MsgIcon::Exclamation
                                    ? "\rSave the program under a name under which it can run."
                                    : "";
    SaveAs(path, "Unable to save " + path + c.why + way_out, c.icon);
    EXPECT_EQ(Core().ProgramFiles(p), "progs/mine.tsp");
    EXPECT_EQ(Core().ProgramChanged(p), kTrue);
    EXPECT_EQ(Core().OpenProgramCount, 1);
  }
  EXPECT_EQ(AllFiles(), before);
  EXPECT_FALSE(stdfs::exists(DataRoot() + "fresh"));
}

}  // namespace
}  // namespace tarsel::testing
