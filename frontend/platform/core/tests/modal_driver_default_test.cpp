// Which driver answers when: the installed one, else the application's
// default, and without either the process stops instead of inventing an answer.
#include <gtest/gtest.h>

#include "modal_driver.h"

namespace tarsel {
namespace {

class AnsweringDriver : public ModalDriver {
 public:
  explicit AnsweringDriver(MsgResult answer) : answer_(answer) {}
  MsgResult ShowMessage(const MessageRequest& request) override {
    last_prompt = request.prompt;
    return answer_;
  }
  std::string ShowFileDialog(const FileDialogRequest&) override { return "chosen"; }
  void ShowModalDialog(QDialog&, const std::string&) override {}
  std::string last_prompt;

 private:
  MsgResult answer_;
};

// Puts the default and the installed driver back as the test main set them.
class DefaultDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_default_ = SetDefaultModalDriver(nullptr);
    saved_installed_ = SetModalDriver(nullptr);
  }
  void TearDown() override {
    SetModalDriver(saved_installed_);
    SetDefaultModalDriver(saved_default_);
  }

 private:
  ModalDriver* saved_default_ = nullptr;
  ModalDriver* saved_installed_ = nullptr;
};

TEST_F(DefaultDriverTest, TheInstalledDriverAnswersBeforeTheDefault) {
  AnsweringDriver application(MsgResult::Yes);
  AnsweringDriver script(MsgResult::No);
  EXPECT_EQ(SetDefaultModalDriver(&application), nullptr);
  EXPECT_EQ(MsgBox("Save?", MsgButtons::YesNo), MsgResult::Yes);
  EXPECT_EQ(SetModalDriver(&script), nullptr);
  EXPECT_EQ(MsgBox("Save now?", MsgButtons::YesNo), MsgResult::No);
  EXPECT_EQ(script.last_prompt, "Save now?");
  EXPECT_EQ(application.last_prompt, "Save?");
  EXPECT_EQ(SetModalDriver(nullptr), &script);
  EXPECT_EQ(&CurrentModalDriver(), &application);
  CommonDialog dialog;
  dialog.ShowOpen();
  EXPECT_EQ(dialog.FileName, "chosen");
  EXPECT_EQ(SetDefaultModalDriver(nullptr), &application);
}

TEST_F(DefaultDriverTest, NoDriverAtAllStopsTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(MsgBox("Save?", MsgButtons::YesNo), "before any modal driver was set");
}

}  // namespace
}  // namespace tarsel
