// Test doubles of the windows the model drives: they keep what they are told
// and answer from it, so a test reads the list, the header, the toolbar and
// the panel's draws as a window would show them.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "run_views.h"
#include "tarsel_core.h"

namespace tarsel::testing {

struct RecordedItem {
  std::string text;
  int icon = 0;
  int small_icon = 0;
  std::optional<std::string> stored_name;
};

struct RecordedButton {
  bool enabled = true;
  int image = 0;
  std::string tool_tip;
};

class RecordingProgramView : public ProgramView {
 public:
  explicit RecordingProgramView(int slot) : slot_(slot) {}

  int ItemCount() const override { return static_cast<int>(items.size()); }
  int ItemIcon(int index) const override { return Item(index).icon; }
  int ItemSmallIcon(int index) const override { return Item(index).small_icon; }
  void SetItemSmallIcon(int index, int icon) override {
    if (index >= 1 && index <= ItemCount())
      items[static_cast<std::size_t>(index - 1)].small_icon = icon;
  }
  std::string ItemText(int index) const override { return Item(index).text; }
  std::optional<std::string> ItemStoredName(int index) const override {
    return Item(index).stored_name;
  }
  void SetHeaderText(const std::string& text) override {
    header = text;
    headers.push_back(text);
  }
  void SetButtonEnabled(int button, bool enabled) override { Button(button).enabled = enabled; }
  void SetButtonImage(int button, int image, const std::string& tool_tip) override {
    Button(button).image = image;
    Button(button).tool_tip = tool_tip;
  }
  void FitColumn() override { ++column_fits; }
  // Records ProgramQubits(p) and the z values it is drawn from.
  void DrawQubits() override {
    const TarselCore& core = Core();
    Draw draw;
    draw.qubits = core.ProgramQubits(slot_);
    for (int q = 1; q <= draw.qubits && q <= kMaxQubits; ++q)
      draw.z.push_back(core.QubitZ(slot_, q));
    draws.push_back(draw);
    if (on_draw)
      on_draw(static_cast<int>(draws.size()));
  }
  void ClearItems() override { items.clear(); }
  void AppendItem(const std::string& text, int icon,
                  const std::optional<std::string>& stored_name) override {
    items.push_back({text, icon, icon, stored_name});
  }
  void SetCaption(const std::string& text) override { caption = text; }
  void SetTag(const std::string& text) override { tag = text; }
  void Show() override { visible = true; }
  bool IsVisible() const override { return visible; }

  // The index of the item whose small icon is 10 (the mark), or 0.
  int Marked() const {
    for (int i = 1; i <= ItemCount(); ++i) {
      if (ItemSmallIcon(i) == 10)
        return i;
    }
    return 0;
  }
  RecordedButton& Button(int button) { return buttons[static_cast<std::size_t>(button)]; }

  struct Draw {
    int qubits = 0;
    std::vector<double> z;
  };

  std::vector<RecordedItem> items;
  std::string header;
  std::vector<std::string> headers;
  std::array<RecordedButton, 8> buttons{};  // 1 to 7
  std::vector<Draw> draws;
  int column_fits = 0;
  std::string caption;
  std::string tag;
  bool visible = false;
  // Called after every draw with the number of draws so far.
  std::function<void(int)> on_draw;

 private:
  const RecordedItem& Item(int index) const {
    static const RecordedItem none;
    if (index < 1 || index > ItemCount())
      return none;
    return items[static_cast<std::size_t>(index - 1)];
  }
  int slot_;
};

class RecordingControlsView : public RunControlsView {
 public:
  void SetEditingControlsEnabled(bool enable) override { editing = enable; }
  void SetRunMenusEnabled(bool enable) override { run_menus = enable; }
  bool editing = true;
  bool run_menus = true;
};

// Registers a recording window for every slot (created on demand) and the
// controls; unregisters them all when it goes.
class RecordingViews {
 public:
  RecordingViews() {
    Views() = RunViews{};
    Views().controls = &controls;
    Views().create_program = [this](int p) -> ProgramView* {
      auto& window = windows[static_cast<std::size_t>(p)];
      window = std::make_unique<RecordingProgramView>(p);
      return window.get();
    };
    Views().arrange_windows = [this] { ++arranged; };
  }
  ~RecordingViews() { Views() = RunViews{}; }
  RecordingViews(const RecordingViews&) = delete;
  RecordingViews& operator=(const RecordingViews&) = delete;

  RecordingProgramView& Window(int p) {
    ProgramWindowFor(p);
    return *windows[static_cast<std::size_t>(p)];
  }
  // Closes slot p's window as the program window does when it is destroyed.
  void Destroy(int p) {
    Views().programs[static_cast<std::size_t>(p)] = nullptr;
    windows[static_cast<std::size_t>(p)].reset();
  }

  RecordingControlsView controls;
  std::array<std::unique_ptr<RecordingProgramView>, kProgramSlots + 1> windows;
  int arranged = 0;
};

}  // namespace tarsel::testing
