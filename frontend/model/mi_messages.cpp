/*
 * Builds each message and question of the set and table operations as a Message of text, icon and
 * buttons; Show hands one to MsgBox and returns the answer. Multi-line texts join their lines with
 * kCR, except OpenEditorsQuestion, which writes "\r\n" into its own text. File lists go through
 * BoundedLines, which names at most ten files and counts the rest, so a long list still fits in
 * one box. System error texts are quoted and, through WithReason, become a line of their own when
 * they are not empty. The functions that return only a string give a reason for use inside other
 * texts, not a box of their own.
 */
#include "mi_messages.h"

#include "program_messages.h"
#include "quoted_text.h"

namespace tarsel::mi_messages {

Message CannotCopyProgram() {
  return {"Cannot copy a Quantum Program!", MsgIcon::Exclamation};
}

Message ProgramAlreadyAdded() {
  return {"This program has already been added.", MsgIcon::Information};
}

Message ProgramAlreadyOpened() {
  return {"This program has already been opened.", MsgIcon::Information};
}

Message ProgramFileNotFound(const std::string& path) {
  // The quoted path stands on a line of its own, between the opening words and the closing ones.
  return {std::string("Program file ") + kCR + QuotedText(path) + kCR + "could not be found.",
          MsgIcon::Exclamation};
}

Message TooManyPrograms() {
  return {"Too many programs are currently open, close one or more programs and try again.",
          MsgIcon::Information};
}

Message SameName() {
  return {"Another Micro instruction has the same name.", MsgIcon::Exclamation};
}

Message DeleteQuestion() {
  // Shown with Yes and No buttons, so the answer that Show returns is Yes or No.
  return {std::string("This will delete the current MI.") + kCR + "Are you sure ?",
          MsgIcon::Information, MsgButtons::YesNo};
}

// Deleting an entry that an editor shows would leave the editor writing into
// a freed slot, which the next new entry takes over.
Message OpenInEditorNoDelete() {
  return {std::string("This MI is open in an editor.") + kCR + "Close the editor and try again.",
          MsgIcon::Information};
}

Message TableFull() {
  return {std::string("The MI set is full: it holds 500 entries.") + kCR +
              "Delete an entry and try again.",
          MsgIcon::Information};
}

Message IllegalEntryName() {
  // NameFaultReason is given a default NameFault, so the reason line is whatever it says for a
  // fault with no fields set.
  return {std::string("This name cannot be the name of a file of the set.") + kCR +
              messages::NameFaultReason(NameFault{}),
          MsgIcon::Exclamation};
}

namespace {
constexpr char kNoStepName[] = "This name cannot be the name of a step of a quantum program.";
}  // namespace

Message NameCutInProgram(const NameFault& fault) {
  // kNoStepName is a char array, and adding two char arrays does not compile, so kCR is wrapped in
  // a std::string to start the concatenation.
  return {kNoStepName + std::string(kCR) + messages::NameFaultReason(fault) + kCR +
              "Give the MI another name.",
          MsgIcon::Exclamation};
}

std::string SetFileNameRefused(const NameFault& fault) {
  // The same refusal as NameCutInProgram, joined with a blank instead of a carriage return so that
  // it reads as one line in a file list.
  return kNoStepName + std::string(" ") + messages::NameFaultReason(fault);
}

std::string SetFileNameNotUtf8() {
  return "its name is not valid UTF-8, so no window can show it as it is";
}

// Two programs with one file title would share one link file of the set: the
// first entry would run the second program.
Message ProgramTitleTaken(const std::string& title) {
  return {"Another program named " + QuotedText(title) + " has already been added." + kCR +
              "A set holds one program of each file name.",
          MsgIcon::Exclamation};
}

Message ProgramRunning() {
  return {std::string("A Quantum Program is currently running,") + kCR +
              "stop the Quantum Program and try again",
          MsgIcon::Critical};
}

Message OpenEditorsQuestion(int open_editors) {
  // A count of exactly 1 takes the singular wording. Any other count, for example 3, gives "There
  // are still 3 MIs open."
  if (open_editors == 1) {
    return {"There is still 1 MI open.\r\nDo you want to save it before opening another MI-set?",
            MsgIcon::Information, MsgButtons::YesNoCancel};
  }
  // Both questions use YesNoCancel.
  return {"There are still " + std::to_string(open_editors) +
              " MIs open.\r\nDo you want to save them before opening another MI-set?",
          MsgIcon::Information, MsgButtons::YesNoCancel};
}

Message EntryProgramMissing(const std::string& path, const std::string& file_name) {
  return {std::string("Program file ") + kCR + QuotedText(path) + kCR + "could not be found." +
              kCR + "Micro program " + QuotedText(file_name) + " not loaded.",
          MsgIcon::Exclamation};
}

namespace {

// At most this many files are named in one message; the rest are counted.
constexpr size_t kListedFiles = 10;

// One line per file, each made by `line`, the list bounded.
template <typename File, typename Line>
std::string BoundedLines(const std::vector<File>& files, Line line) {
  std::string lines;
  // Every line begins with a carriage return, so the first name starts below the heading. With 13
  // files, lines are made for the first 10 only.
  for (size_t i = 0; i < files.size() && i < kListedFiles; ++i)
    lines.append(kCR).append(line(files[i]));
  // Continuing the example of 13 files, this appends "and 3 more" on a final line of its own.
  if (files.size() > kListedFiles)
    lines.append(kCR)
        .append("and ")
        .append(std::to_string(files.size() - kListedFiles))
        .append(" more");
  return lines;
}

// "name (why)" a line.
std::string FileLines(const std::vector<FileProblem>& files) {
  return BoundedLines(files, [](const FileProblem& file) {
    // The path and the system's words are both quoted, so blanks at either end of them stay
    // visible.
    return QuotedText(file.path) + " (" + QuotedText(file.why) + ")";
  });
}

std::string NameLines(const std::vector<std::string>& names) {
  return BoundedLines(names, [](const std::string& name) { return QuotedText(name); });
}

constexpr char kLeftAsTheyAre[] = "They are not in the list, and they are left as they are.";

}  // namespace

Message UnreadableSetFiles(const std::string& set_dir, const std::vector<FileProblem>& files) {
  // FileLines opens with a carriage return, so the heading ends before the first file.
  // kLeftAsTheyAre follows on a new line after the last file line or count line.
  return {"These files of " + QuotedText(set_dir) + " could not be read:" + FileLines(files) + kCR +
              kLeftAsTheyAre,
          MsgIcon::Exclamation};
}

Message UnreadableFilesNotCopied(const std::string& set_dir,
                                 const std::vector<std::string>& names) {
  // Takes bare names rather than FileProblems, since these files are reported only by name.
  return {"These files of " + QuotedText(set_dir) +
              " could not be read when the set was opened, so they were not copied:" +
              NameLines(names) + kCR + kLeftAsTheyAre,
          MsgIcon::Exclamation};
}

std::string NumberLibraryMissing() {
  return "liblexnum.so cannot be loaded to read its numbers";
}

std::string KeptUnreadable() {
  return "It could not be read when the set was opened, so it is left as it is.";
}

std::string SharedName() {
  return "Another entry of the set has exactly the same name, so neither of them is written.";
}

Message OverwriteSet(const std::string& directory) {
  return {std::string("MI Set ") + QuotedText(directory) + " already exists, overwrite?",
          MsgIcon::Information, MsgButtons::YesNoCancel};
}

Message GroundStateChanged() {
  return {"Ground state changed  xxxx", MsgIcon::Information};
}

Message FewerQubits(int new_count, int old_count) {
  // The range is the qubits above new_count up to old_count. For new_count 4 and old_count 5 it
  // reads "qubit 5"; for 2 and 5 it reads "qubits 3 - 5".
  const std::string which = new_count + 1 == old_count ? "qubit " + std::to_string(old_count)
                                                       : "qubits " + std::to_string(new_count + 1) +
                                                             " - " + std::to_string(old_count);
  // Shown with OK and Cancel; ChangeQubitCount goes on only on OK.
  return {"Micro-instruction data for " + which + " will be removed permanently." + kCR +
              "Consider copying this MI Set to another location first." + kCR +
              "Press OK to update the current MI set.",
          MsgIcon::Information, MsgButtons::OkCancel};
}

Message CreateDirectory() {
  return {"Create (sub)directory?", MsgIcon::Information, MsgButtons::YesNo};
}

Message QubitCountUnreadable(const std::string& path, int used_count) {
  // used_count is the count the set is opened with instead, after the value read was brought into
  // 2 .. 32.
  return {std::string("The file ") + QuotedText(path) + " holds no number of qubits from 2 to 32." +
              kCR + "The set is opened with " + std::to_string(used_count) + " qubits.",
          MsgIcon::Exclamation};
}

Message QubitsFileUnreadable(const std::string& path, int used_count) {
  return {std::string("The file ") + QuotedText(path) + " could not be read." + kCR +
              "The set is opened with " + std::to_string(used_count) + " qubits.",
          MsgIcon::Exclamation};
}

namespace {
// A failure's own words, when it has them, as a line of their own.
std::string WithReason(std::string text, const std::string& reason) {
  // With an empty reason the text comes back unchanged, with no trailing carriage return.
  if (!reason.empty())
    text.append(kCR).append(reason);
  return text;
}
}  // namespace

Message CannotWrite(const std::string& path, const std::string& error) {
  return {WithReason("Cannot write " + QuotedText(path) + ".", QuotedText(error)),
          MsgIcon::Exclamation};
}

Message QubitCountKept(const std::string& path, const std::string& error, int kept_count) {
  // kept_count is the count that stays because qubits.dat could not hold the new one.
  return {WithReason("Cannot write " + QuotedText(path) + ".", QuotedText(error)) + kCR +
              "The number of qubits stays at " + std::to_string(kept_count) + ".",
          MsgIcon::Exclamation};
}

Message FilesNotWritten(const std::vector<FileProblem>& files) {
  return {"These micro-instruction files could not be written:" + FileLines(files) + kCR +
              "Each of them is as it was before.",
          MsgIcon::Exclamation};
}

Message CannotCreateDirectory(const std::string& path) {
  return {std::string("Cannot create the directory ") + QuotedText(path) + ".",
          MsgIcon::Exclamation};
}

Message CannotCopy(const std::string& from, const std::string& to, const std::string& error) {
  return {WithReason("Cannot copy " + QuotedText(from) + kCR + "to " + QuotedText(to) + ".",
                     QuotedText(error)),
          MsgIcon::Exclamation};
}

namespace {
std::string CannotDelete(const std::string& path, const std::string& error) {
  // Shared by EntryNotDeleted, OldFileNotDeleted and SetNotEmptied, each of which adds a line
  // saying what becomes of the entry or set.
  return WithReason("Cannot delete " + QuotedText(path) + ".", QuotedText(error));
}
}  // namespace

Message EntryNotDeleted(const std::string& path, const std::string& error) {
  return {CannotDelete(path, error) + kCR + "The MI stays in the set.", MsgIcon::Exclamation};
}

Message OldFileNotDeleted(const std::string& path, const std::string& error,
                          const std::string& new_name) {
  // The old file keeps its .mi name, so the next opening lists it as a separate entry beside the
  // one under new_name.
  return {CannotDelete(path, error) + kCR + "The MI is stored as " + QuotedText(new_name) +
              "; its old file is left as it is, and is listed as an MI of its own when the set "
              "is opened again.",
          MsgIcon::Exclamation};
}

Message SetNotEmptied(const std::string& path, const std::string& error) {
  // The folder keeps the files not yet deleted, and the set is opened with them as they are.
  return {CannotDelete(path, error) + kCR + "The set is opened with the files it still holds.",
          MsgIcon::Exclamation};
}

MsgResult Show(const Message& message) {
  // Message stores text, icon and buttons in that order, but MsgBox takes text, buttons and icon.
  return MsgBox(message.text, message.buttons, message.icon);
}

}  // namespace tarsel::mi_messages
