// Saving a whole file so that a failure never costs the previous version.
//
// Every file the front-end writes goes through SaveFileSafely: the new
// contents go to a temporary file in the target's directory, which is
// flushed, synced and closed with every step checked, and only then renamed
// over the target; the directory is synced after the rename where it can be,
// so that after a power loss the name holds one whole version, old or new.
// Once the rename is done the save has happened, whatever the sync. A full
// disk, a missing directory or a target that cannot be replaced leaves the
// old file exactly as it was.
#pragma once

#include <string>
#include <string_view>

#include "spelling.h"

namespace tarsel::fs {

// A save that failed left the old file: every caller must look.
struct [[nodiscard]] SaveResult {
  bool ok = false;
  std::string error;  // what failed, for a message; empty on success
  explicit operator bool() const { return ok; }
};

// What a save does when its name is a symbolic link.
enum class Links {
  // The link stays a link: its target is replaced, in the target's own
  // directory (a file the user chose by name). A link to a file that does
  // not exist yet creates that file when its directory exists.
  kFollow,
  // As kFollow for a link to a file of the name's own folder; a link to
  // nothing or out of the folder is refused (LinkLeavingFolder), so nothing
  // saved into a folder of Tarsel's own lands outside it.
  kInFolder,
  // The link itself is replaced by a plain file; its target is never touched.
  kReplace,
};

// Writes `contents` as the whole new content of `name`. The name resolves as
// for writing (ResolveForWrite with `spelling`); no other file is removed, so
// a file whose name differs only in case stays as it is.
// - A symbolic link is treated as `links` says.
// - A file that is write-protected is refused: one without any write
//   permission bit (refused even for the superuser, whom the bits do not
//   stop), or one this process may not write. A rename needs only the
//   directory's permission, so without this check a file that the user
//   cannot write would be replaced all the same.
// - Temporary files that killed saves left in the directory are removed
//   (RemoveStaleSaves), once per folder while a StaleSavesSweptOnce lives.
// On failure the temporary file is removed and the target is untouched.
SaveResult SaveFileSafely(std::string_view name, std::string_view contents,
                          Spelling spelling = Spelling::kAnyCase, Links links = Links::kFollow);

// The file that a save of `name` with Links::kFollow replaces: the name
// resolved for writing, then, through every symbolic link on the way, the
// file the last link names (which need not exist). Empty when the links
// cannot be followed (a loop, an unreadable link).
std::string SaveTarget(std::string_view name, Spelling spelling = Spelling::kAnyCase);

// Removes from `dir` the temporary files of saves that were killed between
// writing and renaming; the temporary file of a save still running in any
// process stays.
void RemoveStaleSaves(std::string_view dir);

// While one lives, each folder is looked through for stale saves once: a
// command that saves many files of one folder (Save all, a copy of a set, a
// run's preparation) scans it once rather than once a file. Folders are told
// apart by identity. One made while another lives adds nothing to it.
class StaleSavesSweptOnce {
 public:
  StaleSavesSweptOnce();
  ~StaleSavesSweptOnce();
  StaleSavesSweptOnce(const StaleSavesSweptOnce&) = delete;
  StaleSavesSweptOnce& operator=(const StaleSavesSweptOnce&) = delete;

 private:
  bool outermost_;
};

}  // namespace tarsel::fs
