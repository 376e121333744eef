// Closing the main window with changed programs, in the whole application: a
// Yes whose save did not happen keeps the application open with every
// program and file as it was, as the program window's own close does; No
// ends it.
#include <QCoreApplication>
#include <QMdiSubWindow>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "application_fixture.h"
#include "paths.h"
#include "program_files.h"

namespace tarsel::testing {
namespace {

namespace stdfs = std::filesystem;

// A Yes whose save does not happen.
struct FailedSave {
  const char* what;
  const char* program;  // slot 1's file, "New" for a new program
  // Plays the user's part after the Yes, and makes the save fail.
  void (*after_yes)(ScriptedModalDriver& driver, const std::string& data_root);
};

void CancelTheSaveDialog(ScriptedModalDriver& driver, const std::string&) {
  driver.ExpectFileDialog(true, "Save program as", "");
}

void PutADirectoryWhereTheFileGoes(ScriptedModalDriver& driver, const std::string& data_root) {
  const std::string path = data_root + "Programs/keep.tsp";
  std::error_code error;
  if (stdfs::is_regular_file(path, error))
    stdfs::remove(path);
  stdfs::create_directories(path);
  std::ofstream(path + "/inner.txt") << "kept";
  driver.ExpectMessage("Unable to save " + path + "\rcannot replace " + path + ": Is a directory",
                       MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
}

// A program opened from a file its own run writes: every save refuses it.
void RefuseANameTheRunWrites(ScriptedModalDriver& driver, const std::string& data_root) {
  driver.ExpectMessage("Unable to save " + data_root +
                           "Programs/out/korvexdll.log\rThe simulation engine writes its log "
                           "\"korvexdll.log\" into the program's folder and would write over "
                           "\"korvexdll.log\".\rSave the program under a name under which it "
                           "can run (Tools > Save program as).",
                       MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
}

void PrintTo(const FailedSave& save, std::ostream* os) {
  *os << save.what;
}

const FailedSave kFailedSaves[] = {
    {"DialogCancelled", "New", CancelTheSaveDialog},
    {"DirectoryInTheWay", "Programs/keep.tsp", PutADirectoryWhereTheFileGoes},
    {"NameTheRunWrites", "Programs/out/korvexdll.log", RefuseANameTheRunWrites},
};

class Main0ClosingTest : public ApplicationTest, public ::testing::WithParamInterface<FailedSave> {
 protected:
  // Slot 1 holds `program` and slot 2 a new program, each changed by a step
  // added to its list.
  void OpenChangedPrograms(const std::string& program) {
    Start(false);
    if (program == "New") {
      NewProgram();
    } else {
      WriteDataFile(program, "!Quantum program " + program + "\r\n@Initialize.MI\r\n");
      OpenQuantumProgram(program);
    }
    NewProgram();
    for (int p = 1; p <= 2; ++p) {
      ASSERT_NE(Window(p), nullptr);
      Window(p)->AddItem("Extra", kMicroInstructionIcon);
      Core().ProgramChanged(p) = kTrue;
    }
  }

  static std::vector<std::string> Items(int p) {
    std::vector<std::string> texts;
    for (int i = 1; i <= Window(p)->ItemCount(); ++i)
      texts.push_back(Window(p)->ItemText(i));
    return texts;
  }

  // Every file below the data root with its bytes.
  std::map<std::string, std::string> DataFiles() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : stdfs::recursive_directory_iterator(DataRoot())) {
      const std::string name = entry.path().lexically_relative(DataRoot()).string();
      files[name] = entry.is_regular_file() ? ReadDataFile(name) : "(directory)";
    }
    return files;
  }

  void ExpectQuestion(const std::string& file_name, MsgResult answer) {
    driver_->ExpectMessage("Changes have been made in " + file_name + ".\rSave before closing?",
                           MsgIcon::Exclamation, MsgButtons::YesNoCancel, answer);
  }
};

TEST_P(Main0ClosingTest, AYesThatDidNotSaveKeepsTheApplicationAsItWasAndNoCloses) {
  const FailedSave& c = GetParam();
  OpenChangedPrograms(c.program);
  const std::string file_name = GetFileName(c.program);
  const std::vector<std::string> items = Items(1);
  ExpectQuestion(file_name, MsgResult::Yes);
  c.after_yes(*driver_, DataRoot());
  const std::map<std::string, std::string> files = DataFiles();

  // Slot 2 is not asked: the closing stopped at slot 1.
  EXPECT_FALSE(main_->close());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(driver_->Pending(), 0u);
  EXPECT_TRUE(main_->isVisible());
  EXPECT_EQ(Core().AppClosing, kFalse);
  EXPECT_TRUE(main_->MIListFrame()->isVisible());
  EXPECT_EQ(Core().OpenProgramCount, 2);
  for (int p = 1; p <= 2; ++p) {
    ASSERT_NE(Window(p), nullptr) << p;
    EXPECT_TRUE(Window(p)->isVisible()) << p;
    EXPECT_EQ(Core().ProgramChanged(p), kTrue) << p;
  }
  EXPECT_EQ(Core().ProgramFiles(1), c.program);
  EXPECT_EQ(Items(1), items);
  EXPECT_EQ(DataFiles(), files) << "nothing written";

  // The program window's own close follows the same rule.
  ExpectQuestion(file_name, MsgResult::Yes);
  c.after_yes(*driver_, DataRoot());
  EXPECT_FALSE(Window(1)->close());
  EXPECT_EQ(Core().ProgramFiles(1), c.program);
  EXPECT_EQ(Core().OpenProgramCount, 2);

  // No lets the application close.
  ExpectQuestion(file_name, MsgResult::No);
  ExpectQuestion("New", MsgResult::No);
  EXPECT_TRUE(main_->close());
  EXPECT_EQ(driver_->Pending(), 0u);
  EXPECT_EQ(DataFiles(), files) << "nothing written";
}

INSTANTIATE_TEST_SUITE_P(FailedSaves, Main0ClosingTest, ::testing::ValuesIn(kFailedSaves),
                         [](const ::testing::TestParamInfo<FailedSave>& info) {
                           return std::string(info.param.what);
                         });

}  // namespace
}  // namespace tarsel::testing
