// Every message and question of the set and table operations, in one place,
// with the icon and buttons each is shown with. Lines are joined with a
// carriage return alone unless the text says otherwise.
#pragma once

#include <string>
#include <vector>

#include "modal_driver.h"
#include "step_names.h"

namespace tarsel::mi_messages {

struct Message {
  std::string text;
  MsgIcon icon;
  MsgButtons buttons = MsgButtons::OkOnly;
};

inline constexpr char kCR[] = "\r";

// A file and what went wrong with it, in the system's words.
struct FileProblem {
  std::string path;
  std::string why;
};

// Table operations.
Message CannotCopyProgram();
Message ProgramAlreadyAdded();
Message ProgramAlreadyOpened();
Message ProgramFileNotFound(const std::string& path);
Message TooManyPrograms();
Message SameName();
Message DeleteQuestion();
Message OpenInEditorNoDelete();
Message TableFull();
Message IllegalEntryName();
// A name that a program's "@" line would not give back whole (NameFaultOf).
Message NameCutInProgram(const NameFault& fault);
// Why a file of the set is left out at opening: its name cannot be a step's.
std::string SetFileNameRefused(const NameFault& fault);
// Why a file of the set is left out at opening: its name is not valid UTF-8.
std::string SetFileNameNotUtf8();
Message ProgramTitleTaken(const std::string& title);

// Set operations.
Message ProgramRunning();
Message OpenEditorsQuestion(int open_editors);
Message EntryProgramMissing(const std::string& path, const std::string& file_name);
// Once per opening: the files of `set_dir` (named in `files`) that could not
// be read.
Message UnreadableSetFiles(const std::string& set_dir, const std::vector<FileProblem>& files);
// After a copy of the set: the files of `set_dir` that were left out, since
// they could not be read when it was opened.
Message UnreadableFilesNotCopied(const std::string& set_dir, const std::vector<std::string>& names);
// Why a micro-instruction file could not be read when lexnum cannot be bound.
std::string NumberLibraryMissing();
// Why a file of the set that could not be read is not written.
std::string KeptUnreadable();
// Why an entry's file is not written while another entry has exactly its name.
std::string SharedName();
Message OverwriteSet(const std::string& directory);
Message GroundStateChanged();
Message FewerQubits(int new_count, int old_count);
Message CreateDirectory();
Message QubitCountUnreadable(const std::string& path, int used_count);
Message QubitsFileUnreadable(const std::string& path, int used_count);
Message CannotWrite(const std::string& path, const std::string& error);
// The new number of qubits could not be stored in `path`: the set keeps
// `kept_count`.
Message QubitCountKept(const std::string& path, const std::string& error, int kept_count);
Message FilesNotWritten(const std::vector<FileProblem>& files);
Message CannotCreateDirectory(const std::string& path);
Message CannotCopy(const std::string& from, const std::string& to, const std::string& error);
// Delete MI could not delete the entry's file `path`: the entry stays.
Message EntryNotDeleted(const std::string& path, const std::string& error);
// An entry stored under its new name `new_name`: its old file `path` could not
// be deleted and stays beside it.
Message OldFileNotDeleted(const std::string& path, const std::string& error,
                          const std::string& new_name);
// A set made anew in a folder whose file `path` could not be deleted: the set
// is opened with the files it still holds.
Message SetNotEmptied(const std::string& path, const std::string& error);

// Shows a message; returns the answer.
MsgResult Show(const Message& message);

}  // namespace tarsel::mi_messages
