// File names with Windows semantics on a Linux file system.
//
// Names stored in Tarsel's files were written on a system whose file names
// ignore letter case and use "\" as separator. Every open, existence test,
// listing, copy and delete in Tarsel goes through these functions, so that
// "@Initialize.MI" finds initialize.mi and "MI\default\a.mi" finds
// MI/default/a.mi.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "safe_save.h"
#include "spelling.h"

namespace tarsel::fs {

// "\" and "/" both separate components in a name read from a file.
std::string NormaliseSeparators(std::string_view name);

// The existing file or directory whose name matches `name` component by
// component without regard to letter case (an exact match wins over a
// case-folded one). Relative names are taken from the current directory.
// Returns the path as it stands on disk, or nothing when no such entry exists.
std::optional<std::string> ResolveExisting(std::string_view name,
                                           Spelling spelling = Spelling::kAnyCase);

// The path to create or overwrite: every existing component is resolved as
// in ResolveExisting; the first missing one and the rest are kept as given.
// A symbolic link whose file is not made yet counts as existing here (a
// save goes through it).
std::string ResolveForWrite(std::string_view name, Spelling spelling = Spelling::kAnyCase);

// The spelling that `name` must be used with among `names`, the names of
// the entries of one directory or set (`name` among them): kExact when
// another of them equals it without regard to letter case, so that the two
// never reach each other's file; else kAnyCase.
Spelling SpellingAmong(const std::vector<std::string>& names, std::string_view name);
// True when `a` and `b` name one file where letter case is not told apart.
bool SameNameAnyCase(std::string_view a, std::string_view b);

bool FileExists(std::string_view name);
bool DirectoryExists(std::string_view name);

// The absolute, resolved path of an existing entry ("." and ".." removed);
// nothing when it does not exist.
std::optional<std::string> FullPathName(std::string_view name);

// fopen through the name resolution: for reading the entry must exist; for
// writing or appending the directories are resolved and the file is created
// under the name given when it does not exist yet. Opening for writing ("w")
// is the engine's way of starting an output file of a run afresh: other
// spellings of it are stale output and are removed. (Files the user keeps
// are saved with SaveFileSafely, which removes nothing.)
// Only a regular file is opened, and nothing waits on a named pipe or a
// device: any other entry under the name (a pipe, a device, a folder) fails
// the open at once. An output file of a run is written only as a file of
// its own name, so that nothing outside its folder is ever written, or read
// into it: for writing or appending, a symbolic link under the name (to a
// file, to a folder, to nothing) is removed, never what it leads to, and a
// new, empty regular file takes the name; nothing is read through the link.
// A regular file with a second hard link is replaced by a new file the same
// way, so that the other names keep their bytes while the run goes on; for
// appending the new file starts with that file's bytes, which are the name's
// own, and the appends go on as in a file of the run's own. When those bytes
// cannot be copied the open fails, and no part of a copy stays: the name is
// gone and its bytes are still under the other names.
std::FILE* OpenFile(std::string_view name, const char* mode);

// Names are bytes, and every function here keeps them as they are on disk.
// A name that is not valid UTF-8 cannot pass through a window's text: it
// would come back changed and name no file. Listings whose names go into a
// window (and from there into program files) ask for kShowable and leave
// such names out, or ask for kAll and tell the user which they leave out;
// listings that only copy or delete ask for kAll.
enum class Names { kAll, kShowable };
bool IsValidUtf8(std::string_view text);

// Names (not paths) of the regular files in `dir` whose name ends with
// `suffix` without regard to case ("" lists all), in the order a Windows
// directory listing gives: by upper-case name, then byte order. Only plain
// names (IsPlainName) are listed, in both kinds of listing.
std::vector<std::string> ListFiles(std::string_view dir, std::string_view suffix = "",
                                   Names which = Names::kAll);
// Names of the symbolic links in `dir` whose name ends with `suffix`, in the
// same order, whatever they lead to (a dangling link too); plain names only.
std::vector<std::string> ListLinks(std::string_view dir, std::string_view suffix = "");
// Names of the subdirectories of `dir`, in the same order, without "." and "..".
std::vector<std::string> ListDirectories(std::string_view dir, Names which = Names::kAll);

// Copies the whole file; `to` is replaced as SaveFileSafely replaces a file,
// so a copy that fails keeps the old `to`. Fails, saying why, when `from` is
// not a file (also when it vanishes during the copy) or the copy cannot be
// written. `spelling` applies to both names.
SaveResult CopyFile(std::string_view from, std::string_view to,
                    Spelling spelling = Spelling::kAnyCase);

// A delete that failed leaves the file in place: every caller must look.
enum class [[nodiscard]] DeleteResult{kDeleted, kNotFound, kFailed};
// Deletes the file `name` in every spelling its directory holds (state.out
// and STATE.OUT alike): for what must be gone under every spelling, such as
// the engine's stale output before a run, so that nothing written under the
// name afterwards can land in an old file. A symbolic link is deleted itself,
// never what it leads to (a folder neither). kFailed, with `why` when given,
// when one of them cannot be deleted or a directory has the name; a file that
// vanishes meanwhile is simply gone.
DeleteResult DeleteAllSpellings(std::string_view name, std::string* why = nullptr);
// Deletes the one file that `name` resolves to (see Spelling); another file
// whose name differs only in case is another file and stays. A symbolic link
// (a dangling one too) is deleted itself, never its target. kNotFound when
// nothing has the name; kFailed, with `why` (the system's words) when given,
// when it is there and stays.
DeleteResult DeleteFile(std::string_view name, Spelling spelling = Spelling::kAnyCase,
                        std::string* why = nullptr);
// True when the directory was created; false when it exists already or the
// name cannot be created (one level at a time, as Windows does).
[[nodiscard]] bool CreateDirectory(std::string_view name);
bool SetCurrentDirectory(std::string_view name);
std::string CurrentDirectory();

}  // namespace tarsel::fs
