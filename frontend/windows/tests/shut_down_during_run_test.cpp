// File > Exit and closing the main window in the middle of a run that shows
// all steps: each comes from inside the runner's event pass, and the
// application really ends at once, with no further engine call, no call
// overlapping another, and no run left holding the engine.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>
#include <functional>
#include <string>

#include "application_fixture.h"
#include "engine_binding.h"
#include "program_files.h"
#include "run_state.h"

namespace tarsel::testing {
namespace {

// Counts the engine calls, notices a call made while another is in
// progress, and does `at_call` once, in the event pass after call `nth`.
class EngineWatch : public engine::KorvexObserver {
 public:
  EngineWatch(int nth, std::function<void()> at_call)
      : nth_(nth), at_call_(std::move(at_call)), previous_(engine::SetKorvexObserver(this)) {}
  ~EngineWatch() override { engine::SetKorvexObserver(previous_); }
  EngineWatch(const EngineWatch&) = delete;
  EngineWatch& operator=(const EngineWatch&) = delete;

  void BeforeCall(const engine::KorvexCall& call) override {
    if (in_call_)
      ++overlapping;
    in_call_ = true;
    (*call.operation == -2 ? reset_calls : main_calls) += 1;
    if (acted)
      (*call.operation == -2 ? reset_calls_after : main_calls_after) += 1;
  }
  void AfterCall(const engine::KorvexCall&) override {
    in_call_ = false;
    if (main_calls == nth_ && !scheduled_) {
      scheduled_ = true;
      QMetaObject::invokeMethod(
          QCoreApplication::instance(),
          [this] {
            acted = true;
            at_call_();
          },
          Qt::QueuedConnection);
    }
  }

  int main_calls = 0, reset_calls = 0, overlapping = 0;
  int main_calls_after = 0, reset_calls_after = 0;
  bool acted = false;

 private:
  int nth_;
  std::function<void()> at_call_;
  engine::KorvexObserver* previous_;
  bool in_call_ = false;
  bool scheduled_ = false;
};

class ShutDownDuringRunTest : public ApplicationTest {
 protected:
  // The shipped set with a long rotation added, the application started on
  // it with all steps shown, and a program of Initialize and that rotation
  // open in slot 1. Each of its thousands of intermediate steps is one
  // engine return.
  void StartWithLongProgram() {
    std::string rotation = ReadDataFile("MI/default/X90_1.mi");
    const std::string one_step = "NUMBER OF FIELD STEPS\r\n1\r\n";
    const size_t at = rotation.find(one_step);
    ASSERT_NE(at, std::string::npos);
    rotation.replace(at, one_step.size(), "NUMBER OF FIELD STEPS\r\n2000\r\n");
    WriteDataFile("MI/default/Long.mi", rotation);
    WriteDataFile("Programs/long.tsp",
                  "!Quantum program Programs/long.tsp\r\n@Initialize.MI\r\n@Long.MI\r\n");
    Start(false, [] { QCoreApplication::exit(0); });
    main_->MenuSteps_Click(2);
    OpenQuantumProgram("Programs/long.tsp");
    ASSERT_NE(Window(1), nullptr);
  }

  // Starts the run from the event loop and runs the loop until the
  // application ends; its exit code. A guard ends a loop that would not.
  int RunUntilTheApplicationEnds() {
    QTimer::singleShot(0, [] { Window(1)->Toolbar1().Action(kRunButton)->trigger(); });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(60000);
    return QCoreApplication::exec();
  }

  static constexpr int kCallsBeforeShutDown = 50;
};

TEST_F(ShutDownDuringRunTest, ExitEndsTheRunWithoutAnotherEngineCall) {
  StartWithLongProgram();
  EngineWatch watch(kCallsBeforeShutDown, [this] {
    ASSERT_EQ(Core().RunningProgram, 1) << "the run is in progress";
    ASSERT_EQ(Core().RunActive, kTrue) << "inside the engine steps of an item";
    main_->Actions().MenuFile->setEnabled(true);  // off during a run; the shortcut's path
    main_->MenuExit_Click();
  });
  EXPECT_EQ(RunUntilTheApplicationEnds(), 0);
  ASSERT_TRUE(watch.acted);
  EXPECT_EQ(watch.main_calls, kCallsBeforeShutDown);
  EXPECT_EQ(watch.main_calls_after, 0);
  EXPECT_EQ(watch.reset_calls, 0) << "Exit makes no reset call";
  EXPECT_EQ(watch.overlapping, 0);
  EXPECT_EQ(Core().RunningProgram, -1);
  EXPECT_EQ(Core().ProgramCounter(1), -1);
  EXPECT_EQ(Core().RunActive, kFalse);
  EXPECT_EQ(run::ActiveGuards().runner_slot, 0) << "the runner has returned";
  EXPECT_EQ(Marked(*Window(1)), 0);
}

TEST_F(ShutDownDuringRunTest, ClosingResetsTheRunAndEndsTheApplication) {
  StartWithLongProgram();
  bool closed = false;
  EngineWatch watch(kCallsBeforeShutDown, [this, &closed] { closed = main_->close(); });
  EXPECT_EQ(RunUntilTheApplicationEnds(), 0) << "the last window closed ends the application";
  ASSERT_TRUE(watch.acted);
  EXPECT_TRUE(closed);
  EXPECT_EQ(watch.main_calls_after, 0);
  EXPECT_EQ(watch.reset_calls_after, 1) << "the closing resets the running program";
  EXPECT_EQ(watch.overlapping, 0);
  EXPECT_EQ(Core().RunningProgram, -1);
  EXPECT_EQ(Core().ProgramCounter(1), -1);
  EXPECT_EQ(run::ActiveGuards().runner_slot, 0);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Window(1), nullptr) << "the program window closed";
}

}  // namespace
}  // namespace tarsel::testing
