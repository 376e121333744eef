#include "called_programs.h"

#include <algorithm>
#include <optional>
#include <string>

#include "entry_names.h"
#include "mi_table_ops.h"
#include "program_files.h"
#include "read_file.h"
#include "run_views.h"
#include "tarsel_core.h"
#include "text_helpers.h"
#include "winfs.h"

namespace tarsel {
namespace {

// The step files of slot p's program-call steps, as its save writes them.
std::vector<std::string> CallStepsOfWindow(int p) {
  std::vector<std::string> files;
  const ProgramView* view = ProgramViewOf(p);
  const int count = view != nullptr ? view->ItemCount() : 0;
  for (int i = 1; i <= count; ++i) {
    if (view->ItemIcon(i) == kProgramCallIcon)
      files.push_back(view->ItemText(i) + ".MP");
  }
  return files;
}

// The step files that the "@" lines of the program called by entry k name.
std::vector<std::string> StepsOfCalledProgram(int k) {
  std::vector<std::string> files;
  const std::optional<std::string> text = fs::ReadWholeFile(Core().DataRoot + ProgramCallPath(k));
  if (!text)
    return files;
  for (const std::string_view line : Lines(*text)) {
    if (const std::optional<std::string_view> file = StepFileOfLine(line))
      files.emplace_back(*file);
  }
  return files;
}

}  // namespace

bool IsCallEntry(int k) {
  return IsSetEntry(k) && !IsMicroInstructionName(Core().MITable(k).Name);
}

int CallEntryOfStep(std::string_view file) {
  const TarselCore& core = Core();
  int any_case = 0;
  for (int k = 1; k <= core.MICount; ++k) {
    if (!IsCallEntry(k))
      continue;
    const std::string& name = core.MITable(k).Name;
    if (name == file)
      return k;
    if (any_case == 0 && fs::SameNameAnyCase(name, file))
      any_case = k;
  }
  return any_case;
}

std::vector<int> CalledEntries(int p) {
  std::vector<int> reached;
  const auto reach = [&](const std::vector<std::string>& files) {
    for (const std::string& file : files) {
      const int k = CallEntryOfStep(file);
      if (k != 0 && std::find(reached.begin(), reached.end(), k) == reached.end())
        reached.push_back(k);
    }
  };
  reach(CallStepsOfWindow(p));
  // Each entry reached is followed once, so a program calling itself ends.
  for (std::size_t next = 0; next < reached.size(); ++next)
    reach(StepsOfCalledProgram(reached[next]));
  return reached;
}

}  // namespace tarsel
