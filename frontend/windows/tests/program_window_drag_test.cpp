#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "program_window_fixture.h"

namespace tarsel::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// A drop on item `target` (0: below the last item) from `source`.
void Drop(DefaultPG& window, int target, ListView* source) {
  emit window.PG().OLEDragDrop(ProgramWindowTest::PointOf(window, target), source);
}

struct MoveCase {
  const char* what;
  int dragged;  // the selected item
  int target;   // the item under the pointer, 0 below the last
  std::vector<std::string> order;
};

TEST_F(ProgramWindowTest, ItemMovesRightAfterTheItemItIsDroppedOn) {
  const MoveCase cases[] = {
      {"onto itself", 3, 3, {"Start", "A", "B", "C"}},
      {"onto the item just above", 3, 2, {"Start", "A", "B", "C"}},
      {"onto the start item", 4, 1, {"Start", "C", "A", "B"}},
      {"down onto the last", 2, 4, {"Start", "B", "C", "A"}},
      {"up onto an earlier one", 4, 2, {"Start", "A", "C", "B"}},
      {"below the last item", 2, 0, {"Start", "B", "C", "A"}},
      {"the start item cannot move", 1, 3, {"Start", "A", "B", "C"}},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.what);
    DefaultPG& window = NewWindow({"A", "B", "C"});
    window.PG().SetSelectedIndex(c.dragged);
    Drop(window, c.target, &window.PG());
    EXPECT_THAT(Texts(window), ElementsAreArray(c.order));
    EXPECT_EQ(Core().ProgramChanged(1), kTrue);
    EXPECT_EQ(window.PG().DropHighlight(), 0);
    for (int i = 1; i <= window.ItemCount(); ++i)
      EXPECT_EQ(window.ItemIcon(i), i == 1 ? kStartIcon : kMicroInstructionIcon);
    Core().ProgramChanged(1) = kFalse;
    window.close();
  }
}

struct MicroCase {
  const char* what;
  int entry;   // the selected entry of Micro
  int target;  // 0: below the last item
  std::vector<std::string> order;
  int new_index;
  int new_icon;
};

TEST_F(ProgramWindowTest, EntryOfTheMicroListInsertsItsKindOfItem) {
  const MicroCase cases[] = {
      {"breakpoint after the start", 1, 1, {"Start", "Breakpoint", "A", "B"}, 2, kBreakpointIcon},
      {"micro instruction in the middle",
       2,
       2,
       {"Start", "A", "Rotate", "B"},
       3,
       kMicroInstructionIcon},
      {"program call after the last", 3, 3, {"Start", "A", "B", "Swap"}, 4, kProgramCallIcon},
      {"breakpoint below the last", 1, 0, {"Start", "A", "B", "Breakpoint"}, 4, kBreakpointIcon},
      {"micro instruction below the last",
       2,
       0,
       {"Start", "A", "B", "Rotate"},
       4,
       kMicroInstructionIcon},
  };
  for (const MicroCase& c : cases) {
    SCOPED_TRACE(c.what);
    DefaultPG& window = NewWindow({"A", "B"});
    micro_->SetSelectedIndex(c.entry);
    Drop(window, c.target, micro_.get());
    EXPECT_THAT(Texts(window), ElementsAreArray(c.order));
    EXPECT_EQ(window.ItemIcon(c.new_index), c.new_icon);
    EXPECT_EQ(window.ItemSmallIcon(c.new_index), c.new_icon);
    EXPECT_EQ(Core().ProgramChanged(1), kTrue) << "an append changes the program as well";
    // A drop onto an item says the program is ready; an append leaves the header.
    EXPECT_EQ(window.PG().ColumnHeaderText(), c.target != 0 ? "Program ready" : "New program");
    Core().ProgramChanged(1) = kFalse;
    window.close();
  }
}

TEST_F(ProgramWindowTest, DropFromAnyOtherListOrWithoutAMicroSelectionAddsNothing) {
  DefaultPG& window = NewWindow({"A"});
  ListView other;
  other.setObjectName("Elsewhere");
  other.Add(0, QString(), "X", 1, 1);
  other.SetSelectedIndex(1);
  Drop(window, 2, &other);
  Drop(window, 2, nullptr);
  micro_->SetSelectedIndex(0);
  Drop(window, 2, micro_.get());
  EXPECT_THAT(Texts(window), ElementsAre("Start", "A"));
}

// A step's line would not give such a name back whole: " X90" would come
// back as X90, "Wait!2" as Wait, a call of " sub" as sub.
TEST_F(ProgramWindowTest, AnEntryWhoseNameNoStepCouldCarryIsNotDropped) {
  const std::string no_step = "This name cannot be the name of a step of a quantum program.\r";
  const auto window_reads = [](const std::string& name) {
    return "A program window would read the line \"@ " + name + "\" as the file \"" + name + "\".";
  };
  const std::string cut =
      "The simulation engine would read the line \"@Wait!2.MI\" as the file \"Wait\".";
  micro_->Add(0, QStringLiteral("MI3"), QStringLiteral(" X90"), 1, 1);
  micro_->Add(0, QStringLiteral("MI4"), QStringLiteral("Wait!2"), 1, 1);
  micro_->Add(0, QStringLiteral("MI5"), QStringLiteral(" sub"), 19, 19);
  DefaultPG& window = NewWindow({"A"});
  for (const auto& [entry, why] :
       {std::pair{4, window_reads("X90.MI")}, {5, cut}, {6, window_reads("sub.MP")}}) {
    SCOPED_TRACE(entry);
    micro_->SetSelectedIndex(entry);
    driver_->ExpectMessage(no_step + why + "\rGive the MI another name.", MsgIcon::Exclamation,
                           MsgButtons::OkOnly, MsgResult::Ok);
    Drop(window, 0, micro_.get());
    EXPECT_THAT(Texts(window), ElementsAre("Start", "A"));
  }
}

TEST_F(ProgramWindowTest, AThousandItemsRefuseAnotherFromTheMicroList) {
  DefaultPG& window = NewWindow();
  for (int i = 2; i <= kProgramMaxItems; ++i)
    window.AddItem("Step" + std::to_string(i), kMicroInstructionIcon);
  ASSERT_EQ(window.ItemCount(), 1000);
  micro_->SetSelectedIndex(2);
  for (int target : {500, 0}) {
    SCOPED_TRACE(target);
    window.PG().SetDropHighlight(target);
    driver_->ExpectMessage("Too many Micro Instructions.", MsgIcon::Information, MsgButtons::OkOnly,
                           MsgResult::Ok);
    Drop(window, target, micro_.get());
    EXPECT_EQ(window.ItemCount(), 1000);
    EXPECT_EQ(window.PG().DropHighlight(), 0);
    EXPECT_EQ(Core().ProgramChanged(1), kTrue) << "the refused drop still counts as a change";
  }
  // Moving within a full list is no new item.
  window.PG().SetSelectedIndex(1000);
  Drop(window, 1, &window.PG());
  EXPECT_EQ(window.ItemCount(), 1000);
  EXPECT_EQ(window.ItemText(2), "Step1000");
}

TEST_F(ProgramWindowTest, NothingIsHighlightedOrDroppedWhileAProgramHoldsTheEngine) {
  DefaultPG& window = NewWindow({"A", "B"});
  emit window.PG().OLEDragOver(PointOf(window, 2));
  EXPECT_EQ(window.PG().DropHighlight(), 2);
  emit window.PG().OLEDragOver(PointOf(window, 0));
  EXPECT_EQ(window.PG().DropHighlight(), 0) << "nothing below the last item";

  Core().RunningProgram = 2;
  emit window.PG().OLEDragOver(PointOf(window, 2));
  EXPECT_EQ(window.PG().DropHighlight(), 0);
  micro_->SetSelectedIndex(2);
  Drop(window, 2, micro_.get());
  Drop(window, 0, micro_.get());
  window.PG().SetSelectedIndex(3);
  Drop(window, 1, &window.PG());
  EXPECT_THAT(Texts(window), ElementsAre("Start", "A", "B"));
  EXPECT_EQ(Core().ProgramChanged(1), kFalse);
}

// A step read from a program file keeps the name its line gave it wherever it
// is moved, however the window shows it: a plain save writes each such line
// back byte for byte, and a step dropped in from the micro-instruction list
// with the ending of its kind.
TEST_F(ProgramWindowTest, MovedStepsKeepTheFilesTheirLinesNamedAndNewOnesGetTheirEnding) {
  WriteDataFile("progs/kept.tsp",
                "!Quantum program progs/kept.tsp\r\n@Walk\r\n@a.xMI\r\n@Rotate.MI.bak\r\n"
                "@Drehung_\xE4.MI\r\n");
  OpenQuantumProgram("progs/kept.tsp");
  DefaultPG& window = *ExistingProgramWindow(1);
  EXPECT_THAT(Texts(window),
              ElementsAre("Start", "Walk", "a", "Rotate.MI", "Drehung_\xEF\xBF\xBD"));
  window.PG().SetSelectedIndex(5);
  Drop(window, 1, &window.PG());  // up to the top
  window.PG().SetSelectedIndex(3);
  Drop(window, 4, &window.PG());  // Walk down below a
  micro_->SetSelectedIndex(2);
  Drop(window, 2, micro_.get());  // Rotate after the first step
  micro_->SetSelectedIndex(3);
  Drop(window, 0, micro_.get());  // Swap at the end
  EXPECT_THAT(Texts(window), ElementsAre("Start", "Drehung_\xEF\xBF\xBD", "Rotate", "a", "Walk",
                                         "Rotate.MI", "Swap"));
  window.Toolbar1().Action(kSaveButton)->trigger();
  EXPECT_EQ(ReadDataFile("progs/kept.tsp"),
            "!Quantum program progs/kept.tsp\r\n@Drehung_\xE4.MI\r\n@Rotate.MI\r\n@a.xMI\r\n"
            "@Walk\r\n@Rotate.MI.bak\r\n@Swap.MP\r\n");
}

TEST_F(ProgramWindowTest, DragFromAProgramListEndsOnlyInTheSameList) {
  DefaultPG& first = NewWindow({"A"});
  DefaultPG& second = NewWindow({"B"});
  emit first.PG().OLEStartDrag();
  EXPECT_TRUE(first.PG().ManualDrop());
  EXPECT_FALSE(second.PG().ManualDrop());
  // The drop gives every program list its drops back.
  first.PG().SetSelectedIndex(2);
  Drop(first, 1, &first.PG());
  EXPECT_TRUE(second.PG().ManualDrop());
  // So does a drag that starts in the micro-instruction list.
  emit second.PG().OLEStartDrag();
  EXPECT_FALSE(first.PG().ManualDrop());
  AcceptProgramDrops();
  EXPECT_TRUE(first.PG().ManualDrop());
}

}  // namespace
}  // namespace tarsel::testing
