// What a run does to a file of the program's folder, as run_files finds it
// and the messages name it.
#pragma once

#include <string>

namespace tarsel {

// What a run does to a file of its folder.
enum class RunFileUse {
  kDeleted,       // every .MI and .MP file goes at a fresh start
  kSetCopy,       // a file of the set is written under an entry's name
  kEngineLog,     // the engine's log
  kEngineResult,  // the engine's final state and DX file
  kEngineOutput,  // the output files, with Create output files on
};

struct RunFileMatch {
  RunFileUse use = RunFileUse::kDeleted;
  // The name the run uses ("korvexdll.log", "qubit01.out", an entry's name),
  // or the ending of the deleted files (".MI").
  std::string run_name;
  // The name of the file in the run's folder that the run would delete or
  // write: the program's, or that of the file its link leads to.
  std::string file;
};

}  // namespace tarsel
