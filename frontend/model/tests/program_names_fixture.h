// The fixture of the tests of program file names against the real engine:
// programs opened, saved and run from a temporary data root, with the names
// the engine is handed recorded, and the texts of the refusals.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine_binding.h"
#include "file_text.h"
#include "mi_list_view.h"
#include "mi_sets.h"
#include "mi_table_ops.h"
#include "paths.h"
#include "program_files.h"
#include "program_messages.h"
#include "runner_fixture.h"
#include "set_fixture.h"
#include "window_openers.h"

namespace tarsel::testing {

namespace stdfs = std::filesystem;
using Strings = std::vector<std::string>;
using Files = std::map<std::string, std::string>;

// Why a name is refused, as each message gives it on a line of its own.
inline const std::string kNotPlain =
    "A name must not be empty, \".\" or \"..\", nor hold \"/\", \"\\\" or a control character.";
inline std::string EngineReads(const std::string& line, const std::string& as) {
  return "The simulation engine would read the line \"" + line + "\" as " + as + ".";
}
inline std::string WindowReads(const std::string& line, const std::string& as) {
  return "A program window would read the line \"" + line + "\" as " + as + ".";
}
inline std::string StoredLineRead(int number, const std::string& line, const std::string& as) {
  return "The simulation engine would read its line " + std::to_string(number) + ", \"" + line +
         "\", as " + as + ", while its window shows nothing.";
}
inline std::string TheFile(const std::string& name) {
  return "the file \"" + name + "\"";
}
inline const std::string kNoStep = "This name cannot be the name of a step of a quantum program.\r";
inline const std::string kGiveAnotherName = "\rGive the MI another name.";
inline const std::string kSaveUnderARunnableName =
    "\rSave the program under a name under which it can run.";
inline const std::string kMoveAndAddAgain =
    "\rRename or move the program so that a program line gives its path back whole, then add it "
    "again.";
inline const std::string kSaveAsAndAddThat =
    "\rOpen the program and save it under a name under which it can run (Tools > Save program "
    "as), then add that program.";
inline const std::string kNotStarted = "\rThe quantum program is not started.";

// A name and why it is refused.
struct RefusedName {
  std::string name;
  std::string why;
};

// The program file name of every engine call, as the engine is handed it (32
// characters); the calls go on to the observer installed before.
class ProgramNameRecorder : public engine::KorvexObserver {
 public:
  ProgramNameRecorder() : previous_(engine::SetKorvexObserver(this)) {}
  ~ProgramNameRecorder() override { engine::SetKorvexObserver(previous_); }
  ProgramNameRecorder(const ProgramNameRecorder&) = delete;
  ProgramNameRecorder& operator=(const ProgramNameRecorder&) = delete;
  void BeforeCall(const engine::KorvexCall& call) override {
    names.emplace_back(call.program_file, 32);
    if (previous_ != nullptr)
      previous_->BeforeCall(call);
  }
  void AfterCall(const engine::KorvexCall& call) override {
    if (previous_ != nullptr)
      previous_->AfterCall(call);
  }
  // The names of the calls since the last Take.
  Strings Take() { return std::exchange(names, {}); }

 private:
  Strings names;
  engine::KorvexObserver* previous_;
};

// `name` blank-padded to the 32 characters the engine is given.
inline std::string Padded(std::string name) {
  name.resize(32, ' ');
  return name;
}

inline std::string ProgramText(const std::string& header, const Strings& lines) {
  std::string text = "!Quantum program " + header + "\r\n";
  for (const std::string& line : lines)
    text += line + "\r\n";
  return text;
}

class ProgramNamesTest : public RunnerFixture {
 protected:
  void SetUp() override {
    RunnerFixture::SetUp();
    AddStandardSet();
    WriteSet();
  }
  void TearDown() override {
    EXPECT_EQ(driver_.Pending(), 0u) << "scripted boxes that never came";
    RunnerFixture::TearDown();
  }

  std::string Text(const std::string& name) { return ReadAll(root_ + "/" + name); }
  void Write(const std::string& name, const std::string& text) {
    stdfs::create_directories(stdfs::path(root_ + "/" + name).parent_path());
    WriteText(name, text);
  }
  // File > Open, choosing `name` (relative to the data root) in the dialog;
  // `answer` is the message that answers it, if any.
  void ChooseToOpen(const std::string& name, const std::string& answer = "",
                    MsgIcon icon = MsgIcon::Information) {
    driver_.ExpectFileDialog(false, "Open quantum program", root_ + "/" + name);
    if (!answer.empty())
      driver_.ExpectMessage(answer, icon, MsgButtons::OkOnly, MsgResult::Ok);
    OpenQuantumProgram();
  }
  // The slot holding `name`, 0 when none does.
  int SlotOf(const std::string& name) {
    for (int p = 1; p <= kProgramSlots; ++p) {
      if (Core().ProgramFiles(p) == name)
        return p;
    }
    return 0;
  }
  Strings Items(int p) {
    Strings texts;
    for (const RecordedItem& item : Window(p).items)
      texts.push_back(item.text);
    return texts;
  }
  // The bytes of every regular file below `dir` (the data root when
  // empty), by path.
  Files AllFiles(const std::string& dir = "") const {
    Files files;
    for (const auto& entry : stdfs::recursive_directory_iterator(dir.empty() ? root_ : dir)) {
      if (!entry.is_symlink() && entry.is_regular_file())
        files[entry.path().string()] = ReadAll(entry.path().string());
    }
    return files;
  }

  // Every engine call since the last look was handed `name`, and there was
  // at least one.
  void ExpectEngineGiven(const std::string& name) {
    const Strings given = names_.Take();
    EXPECT_FALSE(given.empty());
    for (const std::string& g : given)
      EXPECT_EQ(g, Padded(name));
  }

  ProgramNameRecorder names_;
};

class RefusedProgramNamesTest : public ProgramNamesTest {
 protected:
  void SetUp() override {
    ProgramNamesTest::SetUp();
    SetMIListWindow(&list_);
    Openers().open_program = [](int p, const std::string& name) {
      return LoadProgramFile(name, p);
    };
  }
  void TearDown() override {
    Openers() = WindowOpeners{};
    SetMIListWindow(nullptr);
    ProgramNamesTest::TearDown();
  }
  // A program-call entry named call.MP that runs `path`; its slot.
  int AddCallEntry(const std::string& path) {
    AddLink("call.MP", "Run: " + path);
    RefreshMIList();
    return Core().MICount;
  }

  testing::RecordingList list_;
};

}  // namespace tarsel::testing
