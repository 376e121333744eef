// The list window: its toolbar, keys, status bar, refused close, first
// resize and the start of a drag.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <filesystem>
#include <functional>

#include "file_text.h"
#include "mi_list/mi_list.h"
#include "mi_sets.h"
#include "mi_table_ops.h"
#include "quoted_text.h"
#include "tarsel_core.h"
#include "twips.h"
#include "window_fixture.h"
#include "window_openers.h"

namespace tarsel {
namespace {

// Puts a real MIList in a standalone QMdiArea and loads the shipped default set. The set chooser
// is replaced by an opener that points MISetDir at that set, and editor opens are recorded as MI
// slots in opened_. main_inner_height reports 6000, so the first resize has a fixed height to
// take. TearDown resets every opener, because the lambdas capture this and the fixture is about to
// go. Entries are found by text, since their positions depend on the set.
class MIListTest : public testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    area_.resize(800, 600);
    list_ = new MIList();
    list_->main_inner_height = [] { return 6000; };
    frame_ = area_.addSubWindow(list_);
    list_->Load();
    area_.show();
    frame_->show();
    Openers().select_set = [this] { Core().MISetDir = DataRoot() + "MI/default"; };
    OpenMISet();
    Openers().open_editor = [this](int, int k, const std::string&) { opened_.push_back(k); };
  }
  void TearDown() override {
    Openers() = WindowOpeners{};
    WindowTest::TearDown();
  }
  int IndexOf(const QString& text) {
    for (int i = 1; i <= list_->Micro()->Count(); ++i)
      if (list_->Micro()->Text(i) == text)
        return i;
    // A text not in the list gives 0; list positions start at 1.
    return 0;
  }
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(list_->Micro(), key, modifiers);
  }

  QMdiArea area_;
  MIList* list_ = nullptr;
  QMdiSubWindow* frame_ = nullptr;
  std::vector<int> opened_;
};

TEST_F(MIListTest, ShowsTheSetWithItsToolbarAndStatusText) {
  EXPECT_EQ(list_->windowTitle(), "Set: default");
  EXPECT_EQ(list_->Micro()->Text(1), "Breakpoint");
  // Breakpoint shows image 8. The toolbar has nine buttons, numbered from 1, each checked against
  // its tooltip and image.
  EXPECT_EQ(list_->Micro()->Icon(1), 8);
  const char* tips[] = {
      "Open MI set", "Save MI set", "Copy MI Set", "Set number of qubits",    "New MI",
      "Copy MI",     "Sort MI",     "Delete MI",   "Add Quantum Program (QP)"};
  const int images[] = {10, 3, 11, 12, 2, 4, 9, 6, 20};
  ASSERT_EQ(list_->Toolbar1()->Count(), 9);
  for (int i = 1; i <= 9; ++i) {
    EXPECT_EQ(list_->Toolbar1()->ToolTip(i).toStdString(), tips[i - 1]);
    EXPECT_EQ(list_->Toolbar1()->Image(i), images[i - 1]);
  }
  list_->MicroItemClick(1);
  EXPECT_EQ(list_->StatusBar1()->Text(), "Breakpoint");
  list_->MicroItemClick(IndexOf("Initialize"));
  EXPECT_EQ(list_->StatusBar1()->Text(), "All qubits |0>");
  // A description of many megabytes (a damaged or foreign file) is shown in
  // part: laid out whole it took the process down.
  const int k = SlotOfKey(list_->Micro()->Key(IndexOf("Initialize")).toStdString());
  // 8 << 20 is 8,388,608 characters of padding. The shown text must be exactly kQuoteLimit
  // characters and keep both the "start " and " end" markers.
  Core().MITable(k).About = "start " + std::string(8 << 20, 'x') + " end";
  list_->MicroItemClick(IndexOf("Initialize"));
  const QString shown = list_->StatusBar1()->Text();
  EXPECT_EQ(static_cast<std::size_t>(shown.size()), kQuoteLimit);
  EXPECT_TRUE(shown.startsWith("start ") && shown.endsWith(" end")) << shown.left(20).toStdString();
}

TEST_F(MIListTest, KeysDeleteCopyAndCreateEntries) {
  const int before = list_->Micro()->Count();
  list_->Micro()->setFocus();
  // Ctrl+N adds one entry and opens its editor, so opened_[0] is the new entry's slot.
  Press(Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(list_->Micro()->Count(), before + 1);
  ASSERT_EQ(opened_.size(), 1u);
  Core().MITable(opened_[0]).OpenInEditor = kFalse;  // its editor has closed
  // Ctrl with Shift does nothing; Delete and Ctrl+D both ask.
  list_->Micro()->SetSelectedIndex(IndexOf("New"));
  // Ctrl+Shift+D shows no question; had it asked, the No queued next would be used up and Delete
  // would find no answer waiting.
  Press(Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
  const std::string question = "This will delete the current MI.\rAre you sure ?";
  driver_->ExpectMessage(question, MsgIcon::Information, MsgButtons::YesNo, MsgResult::No);
  Press(Qt::Key_Delete);
  driver_->ExpectMessage(question, MsgIcon::Information, MsgButtons::YesNo, MsgResult::No);
  Press(Qt::Key_D, Qt::ControlModifier);
  // Both questions were answered No, so the count still includes only the Ctrl+N entry.
  EXPECT_EQ(list_->Micro()->Count(), before + 1);
  list_->Micro()->SetSelectedIndex(IndexOf("Initialize"));
  Press(Qt::Key_C, Qt::ControlModifier);
  // Ctrl+C adds a copy named by prefixing "Copy_of_" to the selected entry.
  EXPECT_NE(IndexOf("Copy_of_Initialize"), 0);
  // Ctrl+S writes the set.
  std::filesystem::remove(DataRoot() + "MI/default/Initialize.mi");
  Press(Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(std::filesystem::exists(DataRoot() + "MI/default/Initialize.mi"));
}

// A file that cannot be written is named, with the reason, by the toolbar's
// Save and by Ctrl+S alike; the file keeps its bytes.
TEST_F(MIListTest, SavingTheSetTellsWhyAFileWasNotWritten) {
  const std::string file = DataRoot() + "MI/default/Initialize.mi";
  const std::string before = testing::ReadAll(file);
  // Read-only for everyone makes the save fail, and the message reports the write protection as
  // the reason.
  std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                         std::filesystem::perms::group_read |
                                         std::filesystem::perms::others_read);
  const std::string message = "These micro-instruction files could not be written:\r" + file +
                              " (cannot replace " + file +
                              ": the file is write-protected)\rEach of them is as it was before.";
  driver_->ExpectMessage(message, MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
  // Toolbar button 2 is Save MI set; each save shows the message once, and Pending 0 confirms that
  // both were shown.
  list_->Toolbar1()->Action(2)->trigger();
  list_->Micro()->setFocus();
  driver_->ExpectMessage(message, MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
  Press(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(driver_->Pending(), 0u);
  EXPECT_EQ(testing::ReadAll(file), before);
}

// Save MI set, from its button and from Ctrl+S, names the file that could
// not be written (a directory stands in its place).
TEST_F(MIListTest, SavingTheSetNamesEveryFileThatCouldNotBeWritten) {
  const std::string blocked = DataRoot() + "MI/default/Blocked.mi";
  std::filesystem::create_directory(blocked);
  // A fresh slot named Blocked.mi makes the save try to write over the directory.
  const int k = AllocateMI();
  Core().MITable(k).Name = "Blocked.mi";
  const std::function<void()> saves[] = {[this] { list_->ButtonClick(2); },
                                         [this] {
                                           list_->Micro()->setFocus();
                                           Press(Qt::Key_S, Qt::ControlModifier);
                                         }};
  for (const auto& save : saves) {
    driver_->ExpectMessage("These micro-instruction files could not be written:\r" + blocked +
                               " (cannot replace " + blocked +
                               ": Is a directory)\rEach of them is as it was before.",
                           MsgIcon::Exclamation, MsgButtons::OkOnly, MsgResult::Ok);
    save();
    EXPECT_EQ(driver_->Pending(), 0u);
    // Each failed save leaves the directory in place, so the second save meets the same obstacle.
    EXPECT_TRUE(std::filesystem::is_directory(blocked));
  }
}

TEST_F(MIListTest, TheCloseBoxDoesNothingAndTheFirstResizeSetsTheWidth) {
  // The close box is refused and the frame stays visible.
  EXPECT_FALSE(frame_->close());
  EXPECT_TRUE(frame_->isVisible());
  // The first resize sets the width to 3510 twips and takes the height from main_inner_height.
  EXPECT_EQ(twips::GeometryOf(*frame_).width, 3510);
  EXPECT_EQ(twips::GeometryOf(*frame_).height, 6000);
}

TEST_F(MIListTest, StartingADragLetsEveryOpenProgramAcceptIt) {
  std::vector<int> accepting;
  Openers().accept_program_drops = [&accepting](int p) { accepting.push_back(p); };
  Core().ProgramFiles(2) = "a.tsp";
  Core().ProgramFiles(7) = "New";
  // Slots 2 and 7 have files, and "New" counts too, so starting a drag lets each of them accept
  // drops, in slot order.
  list_->MicroStartDrag();
  EXPECT_EQ(accepting, (std::vector<int>{2, 7}));
}

TEST_F(MIListTest, UnloadingMakesTheNextLoadInitialiseAgain) {
  int initialised = 0;
  list_->init_application = [&initialised] { ++initialised; };
  // Unload sets InitPending; the next Load calls init_application once and clears the flag.
  list_->Unload();
  EXPECT_EQ(Core().InitPending, kTrue);
  list_->Load();
  EXPECT_EQ(initialised, 1);
  EXPECT_EQ(Core().InitPending, kFalse);
}

}  // namespace
}  // namespace tarsel
