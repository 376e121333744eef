// The set directory's own files: qubits.dat, saving every micro-instruction
// file, the files that could not be read, and the directory levels.
#include <algorithm>
#include <cmath>
#include <vector>

#include "entry_names.h"
#include "mi_file.h"
#include "mi_messages.h"
#include "mi_sets.h"
#include "number_text.h"
#include "paths.h"
#include "read_file.h"
#include "safe_save.h"
#include "set_files.h"
#include "tarsel_core.h"
#include "window_openers.h"
#include "winfs.h"

namespace tarsel {
namespace msg = mi_messages;

namespace {
constexpr int kLeastQubits = 2;
// The engine computes a ground state for up to this many qubits.
constexpr int kGroundStateQubits = 8;
}  // namespace

std::string QubitCountText(int qubit_count) {
  std::string text(1, ' ');
  text.append(std::to_string(qubit_count)).append(" \r\n");
  return text;
}

void LoadQubitCount() {
  TarselCore& core = Core();
  const std::string path = core.MISetDir + kQubitsFile;
  std::string why;
  const std::optional<std::string> text = ReadSetFile(kQubitsFile, fs::Spelling::kAnyCase, &why);
  if (!text) {
    core.QubitCount = kLeastQubits;
    // Only a missing file is replaced: one that is there but cannot be read
    // (no permission, a directory of that name, a link to nothing or out of
    // the set) is left as it is.
    if (SetEntryExists(kQubitsFile)) {
      NoteUnreadableSetFile(GetFileName(fs::ResolveForWrite(path), '/'), why, nullptr);
      msg::Show(msg::QubitsFileUnreadable(path, core.QubitCount));
    } else {
      SaveQubitCount();
    }
    return;
  }
  // Every array of the front-end ends at 32 qubits: a count outside 2 .. 32
  // is brought into that range and the file is left as it is.
  std::string blanked = *text;
  std::replace_if(
      blanked.begin(), blanked.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  const double n = LeadingNumber(blanked);
  if (n >= kLeastQubits && n <= kMaxQubits && n == std::floor(n)) {
    core.QubitCount = static_cast<int16_t>(n);
    return;
  }
  core.QubitCount = static_cast<int16_t>(n > kMaxQubits ? kMaxQubits : kLeastQubits);
  msg::Show(msg::QubitCountUnreadable(path, core.QubitCount));
}

bool SaveQubitCount() {
  TarselCore& core = Core();
  const fs::SaveResult saved = SaveSetFile(kQubitsFile, QubitCountText(core.QubitCount));
  if (!saved)
    msg::Show(msg::CannotWrite(core.MISetDir + kQubitsFile, saved.error));
  return saved.ok;
}

// The count changes only once qubits.dat holds it: a count that cannot be
// stored is not taken, so that no micro-instruction file is written for a
// count the set does not have.
void ChangeQubitCount(int n) {
  TarselCore& core = Core();
  const fs::StaleSavesSweptOnce one_sweep;
  if (n < core.QubitCount && msg::Show(msg::FewerQubits(n, core.QubitCount)) != MsgResult::Ok)
    return;
  const fs::SaveResult saved = SaveSetFile(kQubitsFile, QubitCountText(n));
  if (!saved) {
    msg::Show(msg::QubitCountKept(core.MISetDir + kQubitsFile, saved.error, core.QubitCount));
    return;
  }
  const bool fewer = n < core.QubitCount;
  core.QubitCount = static_cast<int16_t>(n);
  if (!fewer && n > kGroundStateQubits)
    CheckInitializeGroundState();
  SaveAllMIFiles();
  if (Openers().close_qubit_view)
    Openers().close_qubit_view();
}

bool SaveAllMIFiles() {
  std::vector<msg::FileProblem> failed;
  if (WriteAllMIFiles(&failed) == 0)
    return true;
  msg::Show(msg::FilesNotWritten(failed));
  return false;
}

bool EnsureDirectory(const std::string& path) {
  for (size_t sep = path.find(PathSep); sep != std::string::npos;
       sep = path.find(PathSep, sep + 1)) {
    const std::string level = path.substr(0, sep);
    if (level.empty() || fs::DirectoryExists(level))
      continue;
    if (msg::Show(msg::CreateDirectory()) != MsgResult::Yes)
      return false;
    if (!fs::CreateDirectory(level) && !fs::DirectoryExists(level)) {
      msg::Show(msg::CannotCreateDirectory(level));
      return false;
    }
  }
  return true;
}

std::string SetNameOf(const std::string& set_dir) {
  const size_t last = set_dir.rfind(PathSep);
  if (last == std::string::npos || last == 0)
    return "";
  const size_t before = set_dir.rfind(PathSep, last - 1);
  const size_t start = before == std::string::npos ? 0 : before + 1;
  return set_dir.substr(start, last - start);
}

}  // namespace tarsel
