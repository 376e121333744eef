// Every text the program-file, directory and run procedures and the main
// window's commands show, in one place. Lines of a message are joined with a
// carriage return alone.
#pragma once

#include <string>
#include <string_view>

#include "quoted_text.h"
#include "run_file_use.h"
#include "step_names.h"
#include "tarsel_core.h"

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
// A text quoted from a name or a line, with its control characters made
// visible: a CR inside it would start a new line of the message.
inline std::string VisibleText(std::string_view text) {
  std::string shown;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\r') {
      shown += "\\r";
    } else if (c == '\n') {
      shown += "\\n";
    } else if (c == '\t') {
      shown += "\\t";
    } else if (byte < 32 || byte == 127) {
      constexpr char kHex[] = "0123456789ABCDEF";
      shown.append("\\x").push_back(kHex[byte >> 4]);
      shown.push_back(kHex[byte & 15]);
    } else {
      shown.push_back(c);
    }
  }
  return QuotedText(shown);
}
inline std::string ReaderName(LineReader reader) {
  switch (reader) {
    case LineReader::kEngine:
      return "The simulation engine";
    case LineReader::kWindow:
      return "A program window";
    case LineReader::kSetLink:
      return "The opening of the MI set";
  }
  return {};
}
inline std::string ReadingText(const LineReading& reading) {
  switch (reading.kind) {
    case LineReading::Kind::kNothing:
      return "nothing";
    case LineReading::Kind::kBreakpoint:
      return "a breakpoint";
    case LineReading::Kind::kStep:
      return "the file \"" + VisibleText(reading.text) + "\"";
    case LineReading::Kind::kSetting:
      return "the setting " + reading.text;
    case LineReading::Kind::kLines:
      return "more than one line";
  }
  return {};
}
// Why a name or a stored line cannot be used (NameFaultOf, CalledPathFault,
// FirstMisreadLine), in a sentence of its own: what would be read instead.
inline std::string NameFaultReason(const NameFault& fault) {
  switch (fault.kind) {
    case NameFault::Kind::kNotPlain:
      return "A name must not be empty, \".\" or \"..\", nor hold \"/\", \"\\\" or a "
             "control character.";
    case NameFault::Kind::kEngineName:
      return std::string(fault.line.size() > kProgramNameLimit
                             ? "The simulation engine is handed the first 32 characters of the "
                               "file name"
                             : "The simulation engine drops the blanks at the end of the file "
                               "name") +
             ", and would look for \"" + VisibleText(fault.reading.text) + "\" instead.";
    case NameFault::Kind::kMisread:
      if (fault.number > 0) {
        return ReaderName(fault.reader) + " would read its line " + std::to_string(fault.number) +
               ", \"" + VisibleText(fault.line) + "\", as " + ReadingText(fault.reading) +
               ", while its window shows " + ReadingText(fault.shown) + ".";
      }
      return ReaderName(fault.reader) + " would read the line \"" + VisibleText(fault.line) +
             "\" as " + ReadingText(fault.reading) + ".";
  }
  return {};
}
// What a run does to a program's file of its folder (RunUseOfProgramFile,
// RunUseOfCalledFile), in a sentence of its own.
inline std::string RunFileReason(const RunFileMatch& match) {
  std::string file(1, '"');
  file.append(VisibleText(match.file)).push_back('"');
  std::string does;
  switch (match.use) {
    case RunFileUse::kDeleted:
      return "Every run deletes the files of the program's folder whose names end in " +
             match.run_name + ", in any letter case, and would delete " + file + ".";
    case RunFileUse::kSetCopy:
      does = "Every run writes the file of the MI set's entry \"" + VisibleText(match.run_name) +
             "\" into the program's folder";
      break;
    case RunFileUse::kEngineLog:
      does = "The simulation engine writes its log \"" + match.run_name +
             "\" into the program's folder";
      break;
    case RunFileUse::kEngineResult:
      does = "The simulation engine writes its result file \"" + match.run_name +
             "\" into the program's folder";
      break;
    case RunFileUse::kEngineOutput:
      does =
          "With Create output files on, the simulation engine deletes and writes its output "
          "file \"" +
          match.run_name + "\" in the program's folder";
      break;
  }
  if (match.file != match.run_name)
    does += ", whatever the letter case of its name,";
  return does + " and would write over " + file + ".";
}
// The ways out of a name refused for a save: the dialog of Save as asks
// again; any other save names the command that chooses another name.
enum class SaveRoute { kSaveAs, kSave };
inline std::string SaveUnderRunnableName(SaveRoute route) {
  return route == SaveRoute::kSaveAs
             ? "Save the program under a name under which it can run."
             : "Save the program under a name under which it can run (Tools > Save program as).";
}
// A save under a name no program may have.
inline std::string ProgramSaveNameRefused(const std::string& path, const NameFault& fault,
                                          SaveRoute route = SaveRoute::kSaveAs) {
  return kUnableToSave + QuotedText(path) + "\r" + NameFaultReason(fault) + "\r" +
         SaveUnderRunnableName(route);
}
// A save under a name that the program's own run would delete or write.
inline std::string ProgramSaveNameUsedByRun(const std::string& path, const RunFileMatch& match,
                                            SaveRoute route) {
  return kUnableToSave + QuotedText(path) + "\r" + RunFileReason(match) + "\r" +
         SaveUnderRunnableName(route);
}
// Start of a program whose file its run would delete or write.
inline std::string ProgramFileUsedByRun(const std::string& path, const RunFileMatch& match) {
  return "The quantum program " + QuotedText(path) + " cannot be run from this file.\r" +
         RunFileReason(match) +
         "\rSave the program under another name (Tools > Save program as).\r" + kNotStarted;
}
// Start in a folder where the file of a program that an entry calls lies
// under a name the run deletes or writes.
inline std::string CalledProgramUsedByRun(const std::string& path, const std::string& step,
                                          const RunFileMatch& match) {
  return "The program " + QuotedText(path) + " called by the step " + QuotedText(step) +
         " would be lost by this run.\r" + RunFileReason(match) + "\rRename or move the program " +
         QuotedText(path) + " and add it again (Add Quantum Program).\r" + kNotStarted;
}
// A program whose file no longer holds the steps its window shows: it was
// changed on disk after it was opened.
inline std::string ProgramChangedOnDisk(const std::string& path) {
  return "The quantum program " + QuotedText(path) +
         " no longer holds the steps its window shows: its file was changed after it was "
         "opened.\rOpen the program again to run what its file holds, or save it (Tools > Save "
         "program) to run what its window shows.\r" +
         kNotStarted;
}
// File > Open of a path the file layer would take for another.
inline std::string ProgramPathRefused(const std::string& path, const NameFault& fault) {
  return "Unable to open " + QuotedText(path) + "\r" + NameFaultReason(fault) +
         "\rRename the file so that its name holds no \"\\\", and open it again.";
}
// Add Quantum Program of a program that no step could call, and `mend`, the
// way to make it callable.
inline std::string ProgramNotCallable(const std::string& path, const NameFault& fault,
                                      const char* mend) {
  return "The program " + QuotedText(path) + " cannot be called by a step.\r" +
         NameFaultReason(fault) + "\r" + mend;
}
// Where the part of a run link that the engine would cut or misread lies in
// the data folder's own path, which begins every run link: no rename or move
// of a program mends it, only another data folder.
inline std::string DataFolderMisread() {
  return "The part that would be misread lies in the path of Tarsel's data folder, " +
         QuotedText(Core().DataRoot) +
         ", with which every program line of a run begins: a \"#\" or \"!\" in it, or a path "
         "too long for the line.";
}
inline constexpr const char* kAnotherDataFolder =
    "Move Tarsel's folder to a path that holds no \"#\" or \"!\" and is shorter";
// The ways to make a program callable (Add Quantum Program): saving it from
// its window makes its file hold what the window shows; one whose first line
// cannot carry its own name is saved under another; a path the link lines
// would not give back whole is mended only on disk, and the data folder's
// own path only by another data folder; a step whose line a save writes
// back as it was needs a shorter name, or must go.
inline constexpr const char* kSaveAndAddAgain =
    "Open the program and save it (Tools > Save program), then add it again.";
inline constexpr const char* kSaveAsAndAddThat =
    "Open the program and save it under a name under which it can run (Tools > Save program "
    "as), then add that program.";
inline constexpr const char* kMoveAndAddAgain =
    "Rename or move the program so that a program line gives its path back whole, then add it "
    "again.";
inline constexpr const char* kRenameAndAddAgain =
    "Rename the program so that a step can carry its name, then add it again.";
inline constexpr const char* kStepNameMend =
    "give the step's file in the MI set a shorter name that a program line gives back whole, "
    "or remove the step from the program";
inline std::string CallableMend(Mend mend) {
  switch (mend) {
    case Mend::kSave:
      return kSaveAndAddAgain;
    case Mend::kSaveAs:
      return kSaveAsAndAddThat;
    case Mend::kMoveOrRename:
      return kMoveAndAddAgain;
    case Mend::kDataFolder:
      return DataFolderMisread() + "\r" + kAnotherDataFolder + ", then add the program again.";
    case Mend::kStepName:
      return "Open the program and " + std::string(kStepNameMend) + ", save it, then add it again.";
  }
  return {};
}
// Add Quantum Program of a program that no step could call, and `mend`, the
// way to make it callable.
inline std::string ProgramNotCallable(const std::string& path, const NameFault& fault,
                                      const std::string& mend) {
  return "The program " + QuotedText(path) + " cannot be called by a step.\r" +
         NameFaultReason(fault) + "\r" + mend;
}
// A program-call entry of the set whose program no run could call, and how
// to mend it; without the closing "not started".
inline std::string CalledProgramRefused(const std::string& path, const std::string& step,
                                        const NameFault& fault, Mend mend) {
  const std::string remove = "delete the entry (Delete MI).";
  std::string way;
  switch (mend) {
    case Mend::kSave:
      way = "Open the entry " + QuotedText(step) + " and save its program from its window, or " +
            remove;
      break;
    case Mend::kDataFolder:
      way = DataFolderMisread() + "\r" + kAnotherDataFolder + ", or " + remove;
      break;
    case Mend::kStepName:
      way = "Open the entry " + QuotedText(step) + ", " + kStepNameMend + " and save it, or " +
            remove;
      break;
    case Mend::kSaveAs:
    case Mend::kMoveOrRename:
      way = "Delete the entry " + QuotedText(step) + " (Delete MI).";
      break;
  }
  return "The program " + QuotedText(path) + " called by the step " + QuotedText(step) +
         " cannot be called.\r" + NameFaultReason(fault) + "\r" + way;
}
// A program run as it is stored, whose file the engine would read otherwise
// than its window shows (edited by hand, or saved under another name), and
// what mends it.
inline std::string ProgramStoredLineRefused(const std::string& path, const NameFault& fault,
                                            Mend mend) {
  std::string way;
  switch (mend) {
    case Mend::kSave:
      way =
          "Save the program (Tools > Save program), so that its file holds what its window "
          "shows.";
      break;
    case Mend::kStepName:
      way = "To run it, " + std::string(kStepNameMend) + ", and save the program.";
      break;
    case Mend::kSaveAs:
    case Mend::kMoveOrRename:
    case Mend::kDataFolder:
      way = "Save the program under a name under which it can run (Tools > Save program as).";
      break;
  }
  return "The quantum program " + QuotedText(path) + " cannot be run as it is stored.\r" +
         NameFaultReason(fault) + "\r" + way + "\r" + kNotStarted;
}
// The program started cannot be run under its name.
inline std::string ProgramNameRefusedAtStart(const std::string& name, const NameFault& fault) {
  return "The quantum program " + QuotedText(name) + " cannot be run under this name.\r" +
         NameFaultReason(fault) +
         "\rSave the program under another name (Tools > Save program as).\r" + kNotStarted;
}
// The engine is given the first 32 characters of the program's file name.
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
// A step of the program (read from a file made elsewhere) whose name its
// "@" line would not give back whole.
inline std::string StepNameRefused(const std::string& file, const NameFault& fault) {
  return "The step " + QuotedText(file) + " cannot be run.\r" + NameFaultReason(fault) +
         "\rRemove the step from the program and save it.\r" + kNotStarted;
}
// The mend of a set file left out for its name.
inline constexpr const char* kRenameAndOpenAgain = "Rename the file and open the set again.";
// A step of the program names a file of the set that was left out when the
// set was opened: without it the engine would only say that a file cannot be
// found, although it is there. The message gives the reason recorded then
// and how to mend it.
inline std::string StepFileLeftOut(const std::string& file, const LeftOutSetFile& left_out) {
  std::string why = "it is " + QuotedText(left_out.why);
  const char* mend = "Make it readable and open the set again.";
  switch (left_out.reason) {
    case LeftOut::kUnreadable:
      why = "it could not be read (" + QuotedText(left_out.why) + ")";
      break;
    case LeftOut::kLinkLeavesFolder:
      mend =
          "Put a copy of the file in the set's folder in place of the link, and open the set "
          "again.";
      break;
    case LeftOut::kSecondName:
      mend =
          "Make it a file of its own (a copy), or use the step of the other name, and open "
          "the set again.";
      break;
    case LeftOut::kNameNoStepCarries:
      why = "no step of a program could carry its name";
      mend = kRenameAndOpenAgain;
      break;
    case LeftOut::kNameNotUtf8:
      why = QuotedText(left_out.why);
      mend = kRenameAndOpenAgain;
      break;
  }
  return "The file " + QuotedText(file) +
         " of the MI set was left out when the set was opened: " + why + ".\r" + mend + "\r" +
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

// Help > Contents without the help file beside the program.
inline std::string HelpFileMissing(const std::string& path) {
  return "Cannot locate file: " + QuotedText(path);
}

}  // namespace tarsel::messages
