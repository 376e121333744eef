// Round trip of the program reader: the item list read from the input is
// written with the real writer, and that text must read back as the same
// list, every step naming the same file. A difference is printed and ends
// the run.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "program_files.h"
#include "run_views.h"
#include "text_helpers.h"

namespace {

using namespace tarsel;

struct Item {
  std::string text;
  int icon = 0;
  std::optional<std::string> stored_name;
  bool operator==(const Item&) const = default;
};

// A program window's item list in memory; the rest of the window is not
// needed to read and write a program.
class ItemList : public ProgramView {
 public:
  int ItemCount() const override { return static_cast<int>(items.size()); }
  int ItemIcon(int index) const override { return items[Index(index)].icon; }
  int ItemSmallIcon(int index) const override { return ItemIcon(index); }
  void SetItemSmallIcon(int, int) override {}
  std::string ItemText(int index) const override { return items[Index(index)].text; }
  std::optional<std::string> ItemStoredName(int index) const override {
    return items[Index(index)].stored_name;
  }
  void SetHeaderText(const std::string&) override {}
  void SetButtonEnabled(int, bool) override {}
  void SetButtonImage(int, int, const std::string&) override {}
  void FitColumn() override {}
  void DrawQubits() override {}
  void ClearItems() override { items.clear(); }
  void AppendItem(const std::string& text, int icon,
                  const std::optional<std::string>& stored_name) override {
    items.push_back({text, icon, stored_name});
  }
  void SetCaption(const std::string&) override {}
  void SetTag(const std::string&) override {}
  void Show() override {}
  bool IsVisible() const override { return true; }

  std::vector<Item> items;

 private:
  static std::size_t Index(int index) { return static_cast<std::size_t>(index - 1); }
};

ItemList first_list;
ItemList second_list;

// Reads the lines of `text` into slot p's list, as opening a program does.
const std::vector<Item>& Read(std::string_view text, int p, ItemList& list) {
  list.ClearItems();
  for (const std::string_view line : Lines(text))
    AddProgramLine(line, p);
  return list.items;
}

void Fail(const std::string& what) {
  std::fprintf(stderr, "the round trip changed %s\n", what.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Views().programs[1] = &first_list;
  Views().programs[2] = &second_list;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<Item>& first =
      Read(std::string_view(reinterpret_cast<const char*>(data), size), 1, first_list);
  const std::vector<Item>& second = Read(ProgramFileText(1, "fuzz.tsp"), 2, second_list);
  if (first.size() != second.size())
    Fail("the number of items: " + std::to_string(first.size()) + " / " +
         std::to_string(second.size()));
  for (std::size_t k = 0; k < first.size(); ++k) {
    if (first[k] != second[k])
      Fail("item " + std::to_string(k + 1) + ": \"" + first[k].text + "\" " +
           std::to_string(first[k].icon) + " \"" + first[k].stored_name.value_or("(none)") +
           "\" / \"" + second[k].text + "\" " + std::to_string(second[k].icon) + " \"" +
           second[k].stored_name.value_or("(none)") + "\"");
  }
  return 0;
}
