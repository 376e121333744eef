// Every text the program-file, directory and run procedures and the main
// window's commands show, in one place. Lines of a message are joined with a
// carriage return alone.
#pragma once

#include <string>

#include "quoted_text.h"
#include "step_names.h"

namespace tarsel::messages {

inline constexpr const char* kProgramFilter = "Quantum Program (*.TSP)|*.TSP|All files (*.*)|*.*";
inline constexpr const char* kOpenProgramTitle = "Open quantum program";
inline constexpr const char* kSaveProgramTitle = "Save program as";
inline constexpr const char* kNoMorePrograms = "No more programs can be loaded";
inline constexpr const char* kUnableToSave = "Unable to save ";
inline constexpr const char* kOpenedByTsl = "This file is opened by TSL, choose another name.";
inline constexpr const char* kFailedToCreateDirectory = "Failed to create (sub)directory!";

inline constexpr const char* kAnotherProgramRunning =
    "Another quantum program is currently running,\runable to start program!";
inline constexpr const char* kCannotStepBack =
    "Cannot step back, start this Quantum Program and try again";

// Texts of our own for failures the program otherwise passes over.
inline constexpr const char* kNotStarted = "The quantum program is not started.";
inline constexpr const char* kUnableToCopy = "Unable to copy ";
inline constexpr const char* kUnableToWrite = "Unable to write ";
inline constexpr const char* kUnableToDelete = "Unable to delete ";
// A run replaces the .MI and .MP files of the program's folder: in a set's
// folder those are the set's own.
inline constexpr const char* kRunReplacesSetFiles =
    "A run replaces the MI files of the program's folder, and so would replace the set's own "
    "files.";
inline std::string ProgramInSetDirectory() {
  return std::string("The quantum program is stored in the folder of an MI set.\r") +
         kRunReplacesSetFiles +
         "\rSave the program in a folder of its own (Tools > Save program as).\r" + kNotStarted;
}
// Save program as into a set's folder: such a program could never start.
inline std::string ProgramSaveInSetDirectory(const std::string& path) {
  return kUnableToSave + QuotedText(path) + "\rThis is the folder of an MI set.\r" +
         kRunReplacesSetFiles + "\rSave the program in a folder of its own.";
}
// A program file that is a link to a file in a set's folder: program saves
// follow links, so its save would replace the set's file.
inline constexpr const char* kLinkIntoSet =
    ", a file in the folder of an MI set, which a save of the program would replace.";
inline std::string ProgramSaveLinkedIntoSet(const std::string& path, const std::string& target) {
  return kUnableToSave + QuotedText(path) + "\rIt is a link to " + QuotedText(target) +
         kLinkIntoSet + "\rSave the program in a folder of its own.";
}
inline std::string ProgramLinkedIntoSet(const std::string& path, const std::string& target) {
  return "The quantum program " + QuotedText(path) + " is a link to " + QuotedText(target) +
         kLinkIntoSet + "\rSave the program in a folder of its own (Tools > Save program as).\r" +
         kNotStarted;
}
// Why a name cannot be used (NameFaultOf), in a sentence of its own.
inline std::string NameFaultReason(NameFault fault) {
  switch (fault) {
    case NameFault::kNotPlain:
      return "A name must not be empty, \".\" or \"..\", nor hold \"/\", \"\\\" or a "
             "control character.";
    case NameFault::kCut:
      return "A program line ends a name at its first \"!\" or \"#\", and a line at a "
             "control character, so a name holding one would not come back whole.";
    case NameFault::kBlankAtEnd:
      return "A program line drops the blanks at either end of a name, so a name, or a folder "
             "of its path, that begins or ends with a blank would name another file.";
    case NameFault::kTooLong:
      return "The simulation engine reads at most 128 characters of a name in a program "
             "line, so a longer one would not come back whole.";
    case NameFault::kReadAsStep:
      return "The name or its folder holds \"@\" or a word of the program language in "
             "capitals (such as TIME STEP), and the simulation engine would read the "
             "program's first line, which carries the name, as part of the program.";
  }
  return {};
}
// A program file whose name cannot be used; the message starts as the
// refused command's own ("Unable to save ", ...).
inline std::string ProgramNameRefused(const char* unable_to, const std::string& path,
                                      NameFault fault) {
  return unable_to + QuotedText(path) + "\r" + NameFaultReason(fault);
}
// Add Quantum Program of a program that no step could call.
inline std::string ProgramNotCallable(const std::string& path, NameFault fault) {
  return "The program " + QuotedText(path) + " cannot be called by a step.\r" +
         NameFaultReason(fault);
}
// A program-call step of a run whose program no step could call.
inline std::string CalledProgramRefused(const std::string& path, const std::string& step,
                                        const std::string& reason) {
  return "The program " + QuotedText(path) + " called by the step " + QuotedText(step) +
         " cannot be called.\r" + reason;
}
inline std::string CalledProgramRefused(const std::string& path, const std::string& step,
                                        NameFault fault) {
  return CalledProgramRefused(path, step, NameFaultReason(fault));
}
// A program file whose stored first line the engine would read as a step or
// a setting (saved under another name, or edited by hand).
inline constexpr const char* kFirstLineReadAsProgram =
    "Its first line holds \"@\" or a word of the program language in capitals (such as "
    "TIME STEP), which the simulation engine would read as part of the program.";
inline std::string ProgramFirstLineRefused(const std::string& path) {
  return "The quantum program " + QuotedText(path) + " cannot be run as it is stored.\r" +
         kFirstLineReadAsProgram +
         "\rSave the program (Tools > Save program as), so that its first line carries its "
         "name.\r" +
         kNotStarted;
}
// The program started cannot be run under its name.
inline std::string ProgramNameRefusedAtStart(const std::string& name, NameFault fault) {
  return "The quantum program " + QuotedText(name) + " cannot be run under this name.\r" +
         NameFaultReason(fault) +
         "\rSave the program under another name (Tools > Save program as).\r" + kNotStarted;
}
// The engine is given the first 32 characters of the program's file name.
inline constexpr std::size_t kProgramNameLimit = 32;
inline std::string ProgramNameTooLong(const std::string& name) {
  return "The file name of the quantum program " + QuotedText(name) + " is longer than " +
         std::to_string(kProgramNameLimit) +
         " characters.\rThe simulation engine reads only the first " +
         std::to_string(kProgramNameLimit) +
         " characters of it, and would run another file or none.\r"
         "Save the program under a name of at most " +
         std::to_string(kProgramNameLimit) + " characters (Tools > Save program as).\r" +
         kNotStarted;
}
// A step of the program names a file of the set that could not be read when
// the set was opened: without it the engine would only say that a file
// cannot be found, although it is there.
// A step of the program (read from a file made elsewhere) whose name its
// "@" line would not give back whole.
inline std::string StepNameRefused(const std::string& file, NameFault fault) {
  return "The step " + QuotedText(file) + " cannot be run.\r" + NameFaultReason(fault) + "\r" +
         kNotStarted;
}
inline std::string StepFileUnreadable(const std::string& file) {
  return "The file " + QuotedText(file) +
         " of the MI set could not be read when the set was opened.\r"
         "Make it readable and open the set again.\r" +
         kNotStarted;
}
// The engine cannot be bound; `reason` (the loader's words) as a line of its
// own when there is one.
inline std::string EngineUnavailable(const std::string& reason = {}) {
  std::string text = "The simulation engine (korvexdll in libkorvex.so) cannot be loaded.\r";
  if (!reason.empty())
    text.append(QuotedText(reason)).append("\r");
  return text + "The quantum program is stopped.";
}
inline std::string RunDirectoryLost(const std::string& dir) {
  return "The folder of the run, " + QuotedText(dir) +
         ", cannot be entered any more: the engine writes its files there.\r"
         "The quantum program is stopped.";
}
inline std::string CannotEnterFolder(const std::string& dir) {
  return "Unable to enter " + QuotedText(dir) + ": the engine writes its files there.\r" +
         kNotStarted;
}
inline constexpr const char* kHistoryLimit =
    "The step history holds 1000 items: unable to step back after item 1000.";
inline constexpr const char* kUnableToReadProgram = "Unable to read ";
inline constexpr const char* kUnableToOpen = "Unable to open ";

// Help > Contents without the help file beside the program.
inline std::string HelpFileMissing(const std::string& path) {
  return "Cannot locate file: " + QuotedText(path);
}

}  // namespace tarsel::messages
