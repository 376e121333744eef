// Changing the set while an editor is open, in the whole application: the
// user is asked, the editor closes through its commit into the old set, and
// the new set starts with no slot that an editor of the old one still holds.
#include <QAction>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "application_fixture.h"
#include "dialogs/get_dir_name.h"
#include "editor/default_mi.h"
#include "editor/editor_windows.h"
#include "file_text.h"
#include "main0/main0_actions.h"
#include "mi_list/mi_list.h"
#include "mi_sets.h"
#include "mi_table_ops.h"

namespace tarsel::testing {
namespace {

class SetChangeEditorsTest : public ApplicationTest {
 protected:
  MIList& List() { return *main_->MIListWindow(); }
  void Select(const QString& text) {
    for (int i = 1; i <= List().Micro()->Count(); ++i) {
      if (List().Micro()->Text(i) == text)
        List().Micro()->SetSelectedIndex(i);
    }
  }
  // GetDirName answers `name`.
  void AnswerName(const std::string& name) {
    driver_->ExpectDialog("GetDirName", [name](QDialog& dialog) {
      auto& names = static_cast<GetDirName&>(dialog);
      names.Text1()->setText(QString::fromStdString(name));
      names.ClickOk();
    });
  }
  std::string SetFile(const std::string& set, const std::string& file) const {
    return ReadAll(DataRoot() + "MI/" + set + "/" + file);
  }
};

TEST_F(SetChangeEditorsTest, NewAndCopiedSetsCloseTheOpenEditorFirst) {
  Start(false);
  const std::string kQuestion =
      "There is still 1 MI open.\r\nDo you want to save it before opening another MI-set?";
  // A set of the user's whose INITIALIZE the old editor must not replace.
  const std::string theirs = "!Micro instruction \r\n!ABOUT\r\n!theirs\r\n!END\r\n";
  std::filesystem::create_directories(DataRoot() + "MI/t");
  std::ofstream(DataRoot() + "MI/t/Initialize.mi", std::ios::binary) << theirs;
  struct Case {
    const char* what;
    const char* set;
    std::function<void()> script;  // after the question and the name
    std::function<void()> change;
  };
  const Case cases[] = {
      {"New MI set", "n",
       [this] {
         driver_->ExpectMessage("Create (sub)directory?", MsgIcon::Information, MsgButtons::YesNo,
                                MsgResult::Yes);
       },
       [this] { main_->Actions().NewMISet->trigger(); }},
      {"New MI set over an existing set, No", "t",
       [this] {
         driver_->ExpectMessage("MI Set " + DataRoot() + "MI/t/ already exists, overwrite?",
                                MsgIcon::Information, MsgButtons::YesNoCancel, MsgResult::No);
       },
       [this] { main_->Actions().NewMISet->trigger(); }},
      {"Copy MI set", "c",
       [this] {
         driver_->ExpectMessage("Create (sub)directory?", MsgIcon::Information, MsgButtons::YesNo,
                                MsgResult::Yes);
       },
       [this] { List().ButtonClick(3); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string old_set = SetNameOf(Core().MISetDir);
    Select("Initialize");
    OpenSelectedMI();
    DefaultMI* editor = ExistingEditorWindow(1);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->Frame().isVisible());
    editor->Text2->setText("edited in " + QString::fromStdString(old_set));

    driver_->ExpectMessage(kQuestion, MsgIcon::Information, MsgButtons::YesNoCancel,
                           MsgResult::Yes);
    AnswerName(c.set);
    c.script();
    c.change();
    EXPECT_EQ(driver_->Pending(), 0u);

    EXPECT_EQ(Core().MISetDir, DataRoot() + "MI/" + c.set + "/");
    EXPECT_FALSE(editor->Frame().isVisible());
    EXPECT_NE(SetFile(old_set, "Initialize.mi").find("!edited in " + old_set), std::string::npos);
    if (old_set != "t") {
      EXPECT_EQ(SetFile("t", "Initialize.mi"), theirs);
    }
    for (int e = 1; e <= kEditorSlots; ++e)
      EXPECT_EQ(Core().EditorOpen(e), kFalse) << e;
    for (int k = 1; k <= kMaxMI; ++k)
      EXPECT_EQ(Core().MITable(k).OpenInEditor, kFalse) << k;

    // A new entry of the new set opens in an editor of its own.
    List().ButtonClick(5);
    ASSERT_TRUE(editor->Frame().isVisible());
    EXPECT_EQ(editor->Text1->text(), "New");
    editor->Text1->setText(QString("entry_") + c.set);
    ASSERT_EQ(CommitMIEditor(0, *editor), 0);
    EXPECT_FALSE(SetFile(c.set, std::string("entry_") + c.set + ".mi").empty());
  }
}

}  // namespace
}  // namespace tarsel::testing
