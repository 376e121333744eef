// What the runner, reset and step back share: the item marks, the redraws,
// the engine calls of a run and the guards that keep the event passes from
// starting a second run or reset inside one in progress.
#pragma once

#include <string>

namespace tarsel::run {

inline constexpr int kMarkIcon = 10;
// Program window toolbar buttons and the images of button 7.
inline constexpr int kStartButton = 4;
inline constexpr int kStepButton = 5;
inline constexpr int kBackButton = 6;
inline constexpr int kStopButton = 7;
inline constexpr int kStopImage = 11;
inline constexpr int kDeleteImage = 8;

// Items of slot p's list; 0 items, and no effect, when the window is gone.
int ItemCount(int p);
int SmallIcon(int p, int i);
// The mark: small icon 10 on item i (when it exists).
void MarkItem(int p, int i);
// Back to its large icon, only when it is marked.
void UnmarkItem(int p, int i);

// DrawProgramQubits(p) through slot p's window.
void DrawProgramQubits(int p);
// Slot p's window sets: header text, button enabled, button image.
void SetHeader(int p, const std::string& text);
void SetButtonEnabled(int p, int button, bool enabled);
void SetButtonImage(int p, int button, int image, const std::string& tool_tip);
void FitColumn(int p);

// What button 7 of slot p's window is: Stop while its program holds the
// engine, Delete otherwise.
enum class StopButton {
  kStop,            // live from the start of every run: nothing else can end it
  kDelete,          // live after a reset, as at the window's start
  kDeleteFinished,  // off at the end of a run
};
// Image, tool tip and enabled state of button 7 together, so that the
// button never shows one command while doing another.
void ShowStopButton(int p, StopButton state);

// True for an item index the step history has room for (1 to 1000).
bool InHistory(int i);

// What a main call came to. The main call first makes the run's program
// directory current again: the engine writes its files into the current
// directory, so it is not called when that directory cannot be entered (it
// was removed or renamed during a halt).
enum class CallResult { kCalled, kEngineMissing, kRunDirectoryLost };
CallResult MainCall(int p, const std::string& program_name32);
// The other engine calls; false when the engine cannot be bound.
bool CleanUpCall(int p, const std::string& program_name32);
bool ResetCall(int p);
// Remembers the current directory, just made the program directory at the
// fresh start of a run, for the main calls of that run.
void RememberRunDirectory();
// That directory, as it was remembered.
const std::string& RememberedRunDirectory();

// The slot of a RunProgram call in progress (0 when none) and whether a
// ResetProgram call is in progress: the event passes inside them can bring
// a further Start, Step, Back or Reset.
struct Guards {
  int runner_slot = 0;
  bool reset_active = false;
};
Guards& ActiveGuards();

}  // namespace tarsel::run
