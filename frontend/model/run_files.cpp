#include "run_files.h"

#include <cstdio>

#include "entry_names.h"
#include "paths.h"
#include "safe_save.h"
#include "same_directory.h"
#include "tarsel_core.h"
#include "winfs.h"

namespace tarsel {
namespace {

// The engine's files, as the engine names them.
constexpr std::string_view kEngineLogName = "korvexdll.log";
constexpr std::string_view kEngineResultNames[] = {"final.state", "final_state.out", "qubits.dx"};
constexpr std::string_view kStateOutName = "state.out";
// The engine writes qubit01.out up to one file per qubit it holds, and it
// holds at most 16, whatever the set's count.
constexpr int kEngineQubits = 16;

std::string QubitFileName(int j) {
  char name[16];
  std::snprintf(name, sizeof name, "qubit%02d.out", j);
  return name;
}

std::optional<RunFileMatch> EngineUseOfName(std::string_view name, RunsAsked runs) {
  if (fs::SameNameAnyCase(name, kEngineLogName))
    return RunFileMatch{RunFileUse::kEngineLog, std::string(kEngineLogName), {}};
  for (const std::string_view result : kEngineResultNames) {
    if (fs::SameNameAnyCase(name, result))
      return RunFileMatch{RunFileUse::kEngineResult, std::string(result), {}};
  }
  if (runs == RunsAsked::kNext && Core().NoOutputFiles != 0)
    return std::nullopt;
  if (fs::SameNameAnyCase(name, kStateOutName))
    return RunFileMatch{RunFileUse::kEngineOutput, std::string(kStateOutName), {}};
  for (int j = 1; j <= kEngineQubits; ++j) {
    if (std::string qubit = QubitFileName(j); fs::SameNameAnyCase(name, qubit))
      return RunFileMatch{RunFileUse::kEngineOutput, std::move(qubit), {}};
  }
  return std::nullopt;
}

// The set's files are written under their entries' names (which need not
// end in .MI or .MP).
std::optional<RunFileMatch> SetCopyOfName(std::string_view name) {
  for (int k = 1; k <= Core().MICount; ++k) {
    if (IsSetEntry(k) && fs::SameNameAnyCase(name, Core().MITable(k).Name))
      return RunFileMatch{RunFileUse::kSetCopy, Core().MITable(k).Name, {}};
  }
  return std::nullopt;
}

bool SameFolder(const std::string& a, const std::string& b) {
  return fs::SameDirectory(a.empty() ? std::string("./") : a, b.empty() ? std::string("./") : b);
}

// The file a symbolic link at `path` leads to, at the end of its chain;
// "" when `path` is no link, or its links cannot be followed.
std::string LinkTarget(const std::string& path) {
  const std::string target = fs::SaveTarget(path);
  return target == fs::ResolveForWrite(path) ? std::string() : target;
}

// What a run in `run_dir` does to `file`, when the file lies there.
std::optional<RunFileMatch> RunUseInFolder(const std::string& file, const std::string& run_dir,
                                           RunsAsked runs) {
  if (file.empty() || !SameFolder(DirectoryOf(file), run_dir))
    return std::nullopt;
  return RunUseOfName(GetFileName(file), runs);
}

}  // namespace

std::optional<RunFileMatch> RunUseOfName(std::string_view file_name, RunsAsked runs) {
  std::optional<RunFileMatch> use;
  const std::string upper = UpperCase(file_name);
  for (const std::string_view ending : kRunDeletedEndings) {
    if (!use && upper.ends_with(ending))
      use = RunFileMatch{RunFileUse::kDeleted, std::string(ending), {}};
  }
  if (!use)
    use = SetCopyOfName(file_name);
  if (!use)
    use = EngineUseOfName(file_name, runs);
  if (use)
    use->file = file_name;
  return use;
}

std::optional<RunFileMatch> RunUseOfProgramFile(const std::string& path, RunsAsked runs) {
  // The program's own name lies in its run's folder, which need not exist
  // yet (a save makes it).
  if (std::optional<RunFileMatch> use = RunUseOfName(GetFileName(path), runs))
    return use;
  return RunUseInFolder(LinkTarget(path), DirectoryOf(path), runs);
}

std::optional<RunFileMatch> RunUseOfCalledFile(const std::string& path, const std::string& run_dir,
                                               RunsAsked runs) {
  if (std::optional<RunFileMatch> use = RunUseInFolder(path, run_dir, runs))
    return use;
  return RunUseInFolder(LinkTarget(path), run_dir, runs);
}

}  // namespace tarsel
