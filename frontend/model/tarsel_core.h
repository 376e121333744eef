// TarselCore: the front-end's whole working state, one member per documented
// module-level variable, with its width, capacity and numbering from 1.
//
// Windows reach it through slot numbers (a window's tag holds its slot). Every
// member starts zeroed, false or empty; the start-up gives the initial values.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fixed_array.h"

namespace tarsel {

// Why a file of the open set was left out when the set was opened.
enum class LeftOut {
  kUnreadable,         // it could not be read
  kLinkLeavesFolder,   // a symbolic link to nothing, or out of the set's folder
  kSecondName,         // another name of another set file's file
  kNameNoStepCarries,  // no program's "@" line would give its name back whole
  kNameNotUtf8         // its name is not valid UTF-8, so no window can show it
};
struct LeftOutSetFile {
  std::string name;  // as the set's folder lists it
  LeftOut reason = LeftOut::kUnreadable;
  std::string why;  // in the system's words, or the rule's
};

// 16-bit flags: -1 true, 0 false.
using Flag = int16_t;
constexpr Flag kTrue = -1;
constexpr Flag kFalse = 0;
inline constexpr Flag ToFlag(bool b) {
  return b ? kTrue : kFalse;
}

constexpr int kMaxQubits = 32;
constexpr int kFieldParameters = 12;
constexpr int kMaxMI = 500;
constexpr int kProgramSlots = 10;
constexpr int kEditorSlots = 10;
constexpr int kHistoryItems = 1000;

// Field(q, c): the order of the twelve field parameters of a qubit.
enum FieldParameter {
  kHx0 = 0,
  kHx1,
  kOmegaX,
  kHy0,
  kHy1,
  kOmegaY,
  kHz0,
  kHz1,
  kOmegaZ,
  kPhiX,
  kPhiY,
  kPhiZ
};
// InitialState values.
enum InitialStateKind : int16_t { kGroundState = 0, kSpinUp = 1, kSpinDown = 2, kRandomState = 3 };

// One micro instruction or program-call entry in memory.
struct MIRecord {
  Flag Used = kFalse;
  Flag OpenInEditor = kFalse;
  std::string Name;
  std::string About;
  FixedArray<double, Range{1, kMaxQubits}, Range{1, kMaxQubits}, Range{0, 2}> J;
  FixedArray<double, Range{1, kMaxQubits}, Range{0, kFieldParameters - 1}> Field;
  int32_t IntermediateSteps = 0;
  int32_t FieldSteps = 0;
  double TimeStep = 0;
  int32_t TimeStepMode = 0;
  int16_t InitialState = 0;
  int16_t CheckNorm = 0;
};

template <typename T>
using QubitArray = FixedArray<T, Range{1, kMaxQubits}>;
template <typename T>
using ProgramSlotArray = FixedArray<T, Range{1, kProgramSlots}>;
template <typename T>
using EditorSlotArray = FixedArray<T, Range{1, kEditorSlots}>;
using ProgramQubitArray = FixedArray<double, Range{1, kProgramSlots}, Range{1, kMaxQubits}>;
using HistoryArray = FixedArray<double, Range{1, kHistoryItems}, Range{1, kMaxQubits}>;

struct TarselCore {
  // Micro-instruction table of the open set.
  FixedArray<MIRecord, Range{1, kMaxMI}> MITable;
  int16_t MICount = 0;

  // Paths and the set.
  std::string DataRoot;  // the program's directory, ending in the separator
  std::string MISetDir;  // the open set's directory, ending in the separator
  int16_t QubitCount = 0;
  // Our own: names of the open set's files that could not be read when it
  // was opened. They are in neither the table nor the list, and nothing is
  // written under their names, so the user's files are never replaced.
  std::vector<LeftOutSetFile> UnreadableSetFiles;

  // Program slots (their windows are kept by the windows, by slot number).
  ProgramSlotArray<std::string> ProgramFiles;  // "" free, "New" never saved
  ProgramSlotArray<Flag> ProgramChanged;
  // The current item's index: 32 bits, since a program file may hold more
  // items than 16 bits can count, and -1 (not started) must stay unambiguous.
  ProgramSlotArray<int32_t> ProgramCounter;
  ProgramSlotArray<int16_t> ProgramQubits;
  ProgramQubitArray QubitX, QubitY, QubitZ;
  int16_t OpenProgramCount = 0;

  // Editor slots (their windows likewise).
  EditorSlotArray<Flag> EditorOpen;
  EditorSlotArray<Flag> EditorEditable;
  FixedArray<int16_t, Range{1, kEditorSlots}, Range{0, 1}> EditorMI;
  EditorSlotArray<std::string> EditorFileName;

  // Settings and shared variables.
  int32_t ShowSteps = 0;
  int32_t AnimateQubits = 0;
  int16_t QubitSizeIndex = 0;
  FixedArray<int16_t, Range{0, 3}> QubitSizeTwips;
  int32_t NoOutputFiles = 0;
  FixedArray<int16_t, Range{0, kFieldParameters - 1}> FieldColumnOrder;
  FixedArray<int32_t, Range{0, 1}> GridDataColWidth;
  std::string ClipText;
  Flag InitPending = kFalse;
  Flag AppClosing = kFalse;
  Flag ActivatingEditors = kFalse;

  // Run state of the engine calls.
  int16_t RunningProgram = 0;
  int32_t EngineStatus = 0;
  ProgramSlotArray<int32_t> ProgramActive;
  int32_t EngineStepMode = 0;
  ProgramSlotArray<int32_t> EngineCommand;
  FixedArray<int32_t, Range{0, 3}> PauseControl;
  QubitArray<double> CurrentX, CurrentY, CurrentZ;
  QubitArray<double> ViewX, ViewY, ViewZ;
  HistoryArray HistoryX, HistoryY, HistoryZ;
  FixedArray<Flag, Range{1, kHistoryItems}> HistoryValid;
  Flag RunActive = kFalse;
  int16_t QubitViewCount = 0;
};

// The one state of the process, created zeroed at first use. References taken
// from it stay valid until ResetCore.
TarselCore& Core();
// Replaces the state with a zeroed one, as at process start (for tests).
void ResetCore();

// The lowest program slot with an empty ProgramFiles; 0 when all are in use.
int FirstFreeProgramSlot();
// The lowest editor slot whose EditorOpen is false; 0 when all are in use.
int FirstFreeEditorSlot();
// True when the program names `a` and `b` (relative to DataRoot) mean one
// file: the same file on disk, however it is spelled or reached; or, when one
// of them is not there, names equal without regard to letter case (a save
// under one would replace the other's file).
bool SameProgramFile(const std::string& a, const std::string& b);
// True when a program slot other than `except` holds the program `name`
// (SameProgramFile); `except` 0 looks at every slot.
bool ProgramHeldByAnotherSlot(const std::string& name, int except = 0);

}  // namespace tarsel
