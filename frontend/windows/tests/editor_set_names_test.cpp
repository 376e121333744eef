// The names an editor's OK and Cancel store an entry under, in the whole
// application: a refused name leaves the entry as it was, entries whose names
// differ only in letter case each keep their own file, and a file of the set
// that could not be read is never taken over or deleted.
#include <QLineEdit>
#include <string>
#include <vector>

#include "application_fixture.h"
#include "editor/default_mi.h"
#include "editor/editor_windows.h"
#include "mi_file.h"
#include "mi_list/mi_list.h"
#include "mi_messages.h"
#include "mi_sets.h"
#include "mi_table_ops.h"

namespace tarsel::testing {
namespace {

constexpr char kSameName[] = "Another Micro instruction has the same name.";

class EditorSetNamesTest : public ApplicationTest {
 protected:
  // The shipped set with `files` added (name, description), then started.
  void StartWith(const std::vector<std::pair<std::string, std::string>>& files) {
    for (const auto& [name, about] : files) {
      MIRecord r;
      r.Name = name;
      r.About = about;
      WriteDataFile("MI/default/" + name, MIFileText(r, 3));
    }
    Start(false);
  }
  MIList& List() { return *main_->MIListWindow(); }
  // Opens the listed entry `text` in an editor and returns the editor.
  DefaultMI* EditorOn(const std::string& text) {
    MIList& list = List();
    for (int i = 1; i <= list.ItemCount(); ++i) {
      if (list.ItemText(i) == text)
        list.SetSelectedIndex(i);
    }
    OpenSelectedMI();
    return OpenEditorShowing(text);
  }
  static DefaultMI* OpenEditorShowing(const std::string& text) {
    for (int e = 1; e <= kEditorSlots; ++e) {
      DefaultMI* editor = ExistingEditorWindow(e);
      if (Core().EditorOpen(e) != kFalse && editor != nullptr &&
          editor->Text1->text().toStdString() == text)
        return editor;
    }
    ADD_FAILURE() << "no editor shows " << text;
    return nullptr;
  }
  static std::string NameIn(DefaultMI& editor) {
    return Core().MITable(Core().EditorMI(editor.TagNumber(), 0)).Name;
  }
  std::string SetFile(const std::string& name) const { return ReadDataFile("MI/default/" + name); }
  void ExpectBox(const std::string& text) {
    driver_->ExpectMessage(text, MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
  }
  std::string KeptUnreadable(const std::string& name) const {
    return mi_messages::CannotWrite(Core().MISetDir + name, mi_messages::KeptUnreadable()).text;
  }
};

// Cancel refused for a name another entry has in another case leaves the
// entry's name alone, so saving the set never writes the new entry over the
// user's file.
TEST_F(EditorSetNamesTest, ARefusedCancelKeepsTheNameAndTheUsersFile) {
  StartWith({{"new.mi", "the user's own"}});
  List().ButtonClick(5);
  DefaultMI* editor = OpenEditorShowing("New");
  ASSERT_NE(editor, nullptr);
  ExpectBox(kSameName);
  EXPECT_NE(CommitMIEditor(1, *editor), 0);
  EXPECT_TRUE(editor->Frame().isVisible());
  EXPECT_EQ(NameIn(*editor), "New.MI");

  EXPECT_TRUE(SaveAllMIFiles());
  EXPECT_NE(SetFile("new.mi").find("!the user's own\r\n"), std::string::npos);
  EXPECT_EQ(driver_->Pending(), 0u);
}

// Each of two entries whose names differ only in case closes with OK, with
// Cancel and with its close box under its own spelling, its file its own.
TEST_F(EditorSetNamesTest, TwinsCloseUnderTheirOwnSpelling) {
  StartWith({{"walk.mi", "the lower walk"}, {"WALK.MI", "the upper walk"}});
  const struct {
    const char* listed;
    const char* file;
    const char* about;
  } twins[] = {{"walk", "walk.mi", "the lower walk"}, {"WALK", "WALK.MI", "the upper walk"}};
  for (const auto& twin : twins) {
    const char* closes[] = {"OK", "Cancel", "close box"};
    for (int close = 0; close < 3; ++close) {
      SCOPED_TRACE(std::string(twin.listed) + " " + closes[close]);
      DefaultMI* editor = EditorOn(twin.listed);
      ASSERT_NE(editor, nullptr);
      if (close < 2)
        EXPECT_EQ(CommitMIEditor(close, *editor), 0);
      else
        editor->close();
      EXPECT_FALSE(editor->Frame().isVisible());
      EXPECT_EQ(NameIn(*editor), twin.file);
    }
  }
  for (const auto& twin : twins)
    EXPECT_NE(SetFile(twin.file).find(std::string("!") + twin.about), std::string::npos);
  EXPECT_EQ(driver_->Pending(), 0u);
}

// x.mi could not be read when the set was opened (it stays out of the list;
// the opening's own tests make such files). No editor names an entry after
// it, so neither its Delete nor a later rename removes the file.
TEST_F(EditorSetNamesTest, AFileThatCouldNotBeReadIsNeverTakenNorDeleted) {
  StartWith({{"y.mi", "y"}});
  WriteDataFile("MI/default/x.mi", "the user's unreadable file");
  Core().UnreadableSetFiles.push_back({"x.mi", LeftOut::kUnreadable, "Permission denied"});

  // OK under its name is refused before the entry changes.
  List().ButtonClick(5);
  DefaultMI* added = OpenEditorShowing("New");
  ASSERT_NE(added, nullptr);
  added->Text1->setText("X");
  ExpectBox(KeptUnreadable("x.mi"));
  EXPECT_NE(CommitMIEditor(0, *added), 0);
  EXPECT_EQ(NameIn(*added), "New.MI");
  EXPECT_EQ(CommitMIEditor(1, *added), 0);
  EXPECT_EQ(NameIn(*added), "new.mi");

  // An editor shown while it holds the name keeps no file of it to delete.
  DefaultMI* renamed = EditorOn("y");
  ASSERT_NE(renamed, nullptr);
  renamed->Text1->setText("x");
  renamed->Activate();
  renamed->Text1->setText("z");
  EXPECT_EQ(CommitMIEditor(0, *renamed), 0);
  EXPECT_EQ(NameIn(*renamed), "z.mi");

  EXPECT_EQ(SetFile("x.mi"), "the user's unreadable file");
  EXPECT_EQ(driver_->Pending(), 0u);
}

}  // namespace
}  // namespace tarsel::testing
