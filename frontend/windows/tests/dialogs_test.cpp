// The dialogs: the set-name check, the set chooser, the qubit count with its
// questions and the rewrite of every file, the About box and ShellOpen.
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <filesystem>

#include "dialogs/frm_about.h"
#include "dialogs/get_dir_name.h"
#include "dialogs/select_mi.h"
#include "dialogs/set_qubits.h"
#include "dialogs/shell_open.h"
#include "mi_file.h"
#include "mi_sets.h"
#include "tarsel_core.h"
#include "win32.h"
#include "window_fixture.h"

namespace tarsel {
namespace {

using testing::WindowTest;

// Legal names include the empty name and names with spaces, hyphens or underscores; each refused
// name holds one character the check rejects, such as path separators, wildcards, punctuation,
// control characters or characters outside ASCII.
TEST(GetDirNameCheck, RefusesEveryCharacterASetNameMayNotHold) {
  for (const char* name : {"set1", "", "my set", "a-b_c"})
    EXPECT_TRUE(IsLegalDirName(QString::fromUtf8(name))) << name;
  for (const char* name :
       {"set.1", "a/b",    "50\u00a3", "a\\b", "c:",       "x*",        "q?",      "<",
        ">",     "$",      "'",        ";",    "[",        "{",         "}",       "#",
        "@",     "\u00ac", "\u00a6",   "`",    "tab\tset", "line\nend", "del\x7f", "c1\u0085"})
    EXPECT_FALSE(IsLegalDirName(QString::fromUtf8(name))) << name;
}

// The scripted dialog first submits an illegal name and answers the error box, then checks that
// the text stays for correction; only the second OK, with a legal name, ends Ask, which returns
// that name and uses its argument as the title.
TEST_F(WindowTest, GetDirNameRefusesAnIllegalNameAndKeepsItOpen) {
  GetDirName dialog;
  driver_->ExpectDialog("GetDirName", [this](QDialog& d) {
    auto& names = static_cast<GetDirName&>(d);
    names.Text1()->setText("set.1");
    driver_->ExpectMessage("Illegal directory name", MsgIcon::Critical, MsgButtons::OkOnly,
                           MsgResult::Ok);
    names.ClickOk();
    EXPECT_EQ(names.Text1()->text(), "set.1");
    names.Text1()->setText("set1");
    names.ClickOk();
  });
  EXPECT_EQ(dialog.Ask("New MI set"), "set1");
  EXPECT_EQ(dialog.windowTitle(), "New MI set");
  // The close box clears the name and leaves the dialog open.
  dialog.show();
  dialog.Text1()->setText("x");
  // A false return from close() shows that the close event was ignored, so the dialog is still
  // open.
  EXPECT_FALSE(dialog.close());
  EXPECT_EQ(dialog.Text1()->text(), "");
}

// The directories are created out of order to show that the list is sorted; the plain file and the
// directory whose name is not valid UTF-8 are left out, leaving three entries with "default" last.
TEST_F(WindowTest, SelectMIListsTheSetDirectoriesOnly) {
  std::filesystem::create_directories(DataRoot() + "MI/B");
  std::filesystem::create_directories(DataRoot() + "MI/A");
  // A name that is not valid UTF-8 could not be chosen: it is not listed.
  std::filesystem::create_directories(DataRoot() + "MI/C\xff");
  WriteDataFile("MI/plain.txt", "a file");
  SelectMI dialog;
  dialog.FillList();
  ListView* list = dialog.ListView1();
  ASSERT_EQ(list->Count(), 3);
  EXPECT_EQ(list->Text(1), "A");
  EXPECT_EQ(list->Text(3), "default");
  EXPECT_EQ(list->SelectedIndex(), 1);
  EXPECT_EQ(list->ColumnHeaderText(), "MI sets");
  // The expected column width is the list's width less the 375 twips that FitColumn also keeps
  // when no scroll bar is needed.
  EXPECT_EQ(list->ColumnWidthTwips(), 2715 - 375);
  // Cancel at start-up takes the selection; with a set open it keeps it.
  dialog.ClickCancel();
  EXPECT_EQ(Core().MISetDir, DataRoot() + "MI/A");
  list->SetSelectedIndex(2);
  dialog.ClickCancel();
  EXPECT_EQ(Core().MISetDir, DataRoot() + "MI/A");
  dialog.ClickOk();
  EXPECT_EQ(Core().MISetDir, DataRoot() + "MI/B");
}

// Each test starts with a set holding 5 qubits in qubits.dat, one micro-instruction file, and a
// table of one used record in the ground state, so that a change of count has a file to rewrite.
class SetQubitsTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    Core().MISetDir = DataRoot() + "MI/default/";
    WriteDataFile("MI/default/qubits.dat", " " + std::to_string(start_) + " \r\n");
    WriteDataFile("MI/default/INITIALIZE.MI", "INITIAL STATE: GROUND STATE\r\nEND\r\n");
    LoadQubitCount();
    Core().MICount = 1;
    MIRecord& r = Core().MITable(1);
    r.Used = kTrue;
    r.Name = "INITIALIZE.MI";
    r.InitialState = kGroundState;
  }
  // The user will choose `count` in the dialog and press OK.
  void ExpectChoice(int count) {
    driver_->ExpectDialog("SetQubits", [count](QDialog& d) {
      auto& dialog = static_cast<SetQubits&>(d);
      EXPECT_EQ(dialog.Combo1()->currentText().toInt(), Core().QubitCount);
      // The combo's items run from 2 to 32, so index count - 2 selects count; for example, 4 is at
      // index 2.
      dialog.Combo1()->setCurrentIndex(count - 2);
      dialog.ClickOk();
    });
  }
  int start_ = 5;
  SetQubits dialog_;
};

// Going from 5 to 4 names only qubit 5 and is cancelled, so both the count and the file keep 5.
// Going from 5 to 2 names the range 3 - 5; OK rewrites qubits.dat and each micro-instruction file
// for 2 qubits.
TEST_F(SetQubitsTest, FewerQubitsAskFirstAndCancelChangesNothing) {
  EXPECT_EQ(dialog_.Combo1()->count(), 31);
  EXPECT_EQ(dialog_.Combo1()->itemText(30), "32");
  const std::string tail =
      " will be removed permanently.\rConsider copying this MI Set to another location first.\r"
      "Press OK to update the current MI set.";
  ExpectChoice(4);
  driver_->ExpectMessage("Micro-instruction data for qubit 5" + tail, MsgIcon::Information,
                         MsgButtons::OkCancel, MsgResult::Cancel);
  dialog_.Choose();
  EXPECT_EQ(Core().QubitCount, 5);
  EXPECT_EQ(ReadDataFile("MI/default/qubits.dat"), " 5 \r\n");
  ExpectChoice(2);
  driver_->ExpectMessage("Micro-instruction data for qubits 3 - 5" + tail, MsgIcon::Information,
                         MsgButtons::OkCancel, MsgResult::Ok);
  dialog_.Choose();
  EXPECT_EQ(Core().QubitCount, 2);
  EXPECT_EQ(ReadDataFile("MI/default/qubits.dat"), " 2 \r\n");
  EXPECT_EQ(ReadDataFile("MI/default/INITIALIZE.MI"), MIFileText(Core().MITable(1), 2));
}

// Escape is each dialog's Cancel: no name comes back, the open set stays,
// and the count is not changed (nothing asked, nothing rewritten).
TEST_F(SetQubitsTest, EscapeIsCancelInEveryDialog) {
  // Escape is sent as a real key press, so each dialog's own Cancel handling runs rather than a
  // direct call.
  const auto escape = [](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); };
  GetDirName names;
  driver_->ExpectDialog("GetDirName", [&escape](QDialog& d) {
    static_cast<GetDirName&>(d).Text1()->setText("set1");
    escape(d);
  });
  EXPECT_EQ(names.Ask("New MI set"), "");
  std::filesystem::create_directories(DataRoot() + "MI/A");
  SelectMI sets;
  driver_->ExpectDialog("SelectMI", escape);
  sets.Choose();
  // The fixture's set, with its trailing slash, stays open: Escape in SelectMI takes no selection
  // when a set is already open.
  EXPECT_EQ(Core().MISetDir, DataRoot() + "MI/default/");
  driver_->ExpectDialog("SetQubits", [&escape](QDialog& d) {
    static_cast<SetQubits&>(d).Combo1()->setCurrentIndex(4 - 2);
    escape(d);
  });
  dialog_.Choose();
  EXPECT_EQ(Core().QubitCount, 5);
  EXPECT_EQ(ReadDataFile("MI/default/qubits.dat"), " 5 \r\n");
}

// A count above 8 moves the ground-state record to spin up and shows a message; the rewritten file
// then carries the new count and the new initial state.
TEST_F(SetQubitsTest, MoreThanEightQubitsLeaveTheGroundStateAndRewriteEveryFile) {
  ExpectChoice(12);
  driver_->ExpectMessage("Ground state changed  xxxx", MsgIcon::Information, MsgButtons::OkOnly,
                         MsgResult::Ok);
  dialog_.Choose();
  EXPECT_EQ(Core().QubitCount, 12);
  EXPECT_EQ(Core().MITable(1).InitialState, kSpinUp);
  EXPECT_EQ(ReadDataFile("MI/default/qubits.dat"), " 12 \r\n");
  const std::string written = ReadDataFile("MI/default/INITIALIZE.MI");
  EXPECT_NE(written.find("SPIN : 12 "), std::string::npos);
  EXPECT_NE(written.find("INITIAL STATE: SPIN UP"), std::string::npos);
  // The same count asks nothing and still writes every file.
  WriteDataFile("MI/default/INITIALIZE.MI", "stale");
  ExpectChoice(12);
  dialog_.Choose();
  EXPECT_EQ(ReadDataFile("MI/default/INITIALIZE.MI").substr(0, 20), written.substr(0, 20));
}

// A missing registry key makes GetKeyValue return false and empty its output; StartSysInfo then
// reports, under the title "Tarsel", that system information cannot be shown.
TEST_F(WindowTest, AboutShowsTheVersionAndNoSystemInfo) {
  FrmAbout about;
  EXPECT_EQ(about.windowTitle(), "About Tarsel");
  EXPECT_TRUE(about.LblVersion()->text().startsWith("Version "));
  EXPECT_EQ(about.LblVersion()->text().count('.'), 2);
  std::string value = "before";
  EXPECT_FALSE(FrmAbout::GetKeyValue(win32::RegistryRoot::LocalMachine,
                                     "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", value));
  EXPECT_EQ(value, "");
  driver_->ExpectMessage("System Information Is Unavailable At This Time", MsgIcon::None,
                         MsgButtons::OkOnly, MsgResult::Ok, "Tarsel");
  about.StartSysInfo();
}

// A missing file gives "File not found"; an existing file that the opener refuses gives the
// association message, with the path after two carriage returns; an accepted file gives no
// message.
TEST_F(WindowTest, ShellOpenSaysWhyADocumentDidNotOpen) {
  driver_->ExpectMessage("File not found", MsgIcon::Critical, MsgButtons::OkOnly, MsgResult::Ok);
  ShellOpen(DataRoot() + "missing.htm", "", "");
  win32::SetDocumentOpener([](const std::string&) { return false; });
  driver_->ExpectMessage(
      "No application is associated with the specified file for this operation\r\r" + DataRoot() +
          "help.htm",
      MsgIcon::Critical, MsgButtons::OkOnly, MsgResult::Ok);
  ShellOpen(DataRoot() + "help.htm", "", "");
  win32::SetDocumentOpener([](const std::string&) { return true; });
  ShellOpen(DataRoot() + "help.htm", "", "");  // opened: no message
}

// Codes 13 and 15 share one text, and codes with no entry, such as 2 and 42, give an empty string.
TEST(ShellOpenMessage, SaysWhatWentWrongInTermsThatHoldHere) {
  const struct {
    int result;
    const char* message;
  } cases[] = {
      {0, "Insufficent system memory or corrupt program file"},
      {6, "Seperate data segments are required for each task"},
      {10, "The file's application was made for another version of the system"},
      {12, "Program file requires a different operating system"},
      {13, "The file's application cannot be started"},
      {15, "The file's application cannot be started"},
      {21, "The file's application needs libraries that are not installed"},
      {2, ""},
      {42, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ShellOpenMessage(c.result), c.message) << c.result;
}

}  // namespace
}  // namespace tarsel
