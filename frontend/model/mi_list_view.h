// The micro-instruction list window as the set and table operations use it:
// the list `Micro` (item 1 the breakpoint item, then one item per entry with
// the key "MI" & slot), the window caption and its status bar.
//
// The list window registers itself here; while none is registered the
// operations keep the table and the files and skip the list.
#pragma once

#include <string>

namespace tarsel {

// Pictures of the list items.
constexpr int kIconMicroInstruction = 1;
constexpr int kIconBreakpoint = 8;
constexpr int kIconProgramCall = 19;

class MIListView {
 public:
  virtual ~MIListView() = default;
  virtual void ClearItems() = 0;
  // Adds an item at the end (large and small icon both `icon`).
  virtual void AddItem(const std::string& key, const std::string& text, int icon) = 0;
  // Removes the item with `key`; nothing when there is none.
  virtual void RemoveItem(const std::string& key) = 0;
  virtual void SetItemText(const std::string& key, const std::string& text) = 0;
  virtual int ItemCount() const = 0;
  virtual std::string ItemKey(int index) const = 0;
  virtual std::string ItemText(int index) const = 0;
  // The selected item, 0 when none.
  virtual int SelectedIndex() const = 0;
  virtual void SetSelectedIndex(int index) = 0;
  virtual void SetCaption(const std::string& caption) = 0;
  virtual void SetStatusText(const std::string& text) = 0;
};

// The registered list window, or null.
MIListView* MIListWindow();
void SetMIListWindow(MIListView* view);

// Empties `list` (when there is one) down to the breakpoint item.
void StartListWithBreakpoint(MIListView* list);
// Rebuilds the list from the table in upper-case name order.
void RefreshMIList();

// The list key of table slot k: "MI" & k.
std::string MIKey(int k);
// The slot of a list key (its number from the third character on), 0 when
// the key names none.
int SlotOfKey(const std::string& key);

}  // namespace tarsel
