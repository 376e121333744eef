// What the set and table tests share: a fresh core on a temporary data root
// with an MI directory, a list window stand-in that records what the
// operations show, and the scripted modal driver.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "file_text.h"
#include "mi_list_view.h"
#include "mi_sets.h"
#include "run_views.h"
#include "scripted_modal_driver.h"
#include "tarsel_core.h"
#include "window_openers.h"

namespace tarsel::testing {

class RecordingList : public MIListView {
 public:
  struct Item {
    std::string key, text;
    int icon;
  };
  void ClearItems() override { items.clear(), selected = 0; }
  void AddItem(const std::string& key, const std::string& text, int icon) override {
    items.push_back({key, text, icon});
  }
  void RemoveItem(const std::string& key) override {
    for (size_t i = 0; i < items.size(); ++i) {
      if (items[i].key == key) {
        items.erase(items.begin() + static_cast<long>(i));
        return;
      }
    }
  }
  void SetItemText(const std::string& key, const std::string& text) override {
    for (Item& item : items)
      if (item.key == key)
        item.text = text;
  }
  int ItemCount() const override { return static_cast<int>(items.size()); }
  std::string ItemKey(int index) const override { return items.at(index - 1).key; }
  std::string ItemText(int index) const override { return items.at(index - 1).text; }
  int SelectedIndex() const override { return selected; }
  void SetSelectedIndex(int index) override { selected = index; }
  void SetCaption(const std::string& text) override { caption = text; }
  void SetStatusText(const std::string& text) override { status = text; }

  // The texts of all items, in order.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const Item& item : items)
      texts.push_back(item.text);
    return texts;
  }
  // Selects the item with `text`.
  void Select(const std::string& text) {
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i].text == text)
        selected = static_cast<int>(i) + 1;
  }

  std::vector<Item> items;
  int selected = 0;
  std::string caption, status = "unchanged";
};

class SetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetCore();
    Openers() = WindowOpeners{};
    Views() = RunViews{};
    char pattern[] = "/tmp/tarsel-set-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = std::string(pattern) + "/";
    std::filesystem::create_directories(root_ + "MI");
    Core().DataRoot = root_;
    SetMIListWindow(&list_);
    driver_ = std::make_unique<ScriptedModalDriver>();
  }
  void TearDown() override {
    EXPECT_EQ(driver_->Pending(), 0u) << "scripted boxes that never came";
    driver_.reset();
    SetMIListWindow(nullptr);
    Openers() = WindowOpeners{};
    Views() = RunViews{};
    std::filesystem::remove_all(root_);
    ResetCore();
  }

  void Write(const std::string& relative, const std::string& contents) const {
    const std::filesystem::path path = root_ + relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << contents;
  }
  std::string Read(const std::string& relative) const { return ReadAll(root_ + relative); }
  bool Exists(const std::string& relative) const {
    return std::filesystem::exists(root_ + relative);
  }
  // The set chooser answers `name` (a directory under MI/).
  void ChooseSet(const std::string& name) {
    Openers().select_set = [this, name] { Core().MISetDir = root_ + "MI/" + name; };
  }
  // Opens the set `name` through OpenMISet.
  void OpenSet(const std::string& name) {
    ChooseSet(name);
    OpenMISet();
  }
  // The name dialog answers `name`.
  void AnswerName(const std::string& name) {
    Openers().ask_set_name = [name](const std::string&) { return name; };
  }

  std::string root_;
  RecordingList list_;
  std::unique_ptr<ScriptedModalDriver> driver_;
};

}  // namespace tarsel::testing
