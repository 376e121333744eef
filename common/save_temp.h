// The temporary files of SaveFileSafely, and the removal of those a save
// that was killed left behind.
//
// A save writes ".tarsel-save-" followed by six random characters in the
// target's directory and holds an flock on it until the rename is done. The
// kernel drops the lock when its holder ends, however it ends, so an
// unlocked file of that pattern belongs to no running save: it is stale. A
// lock, unlike a process id or an age, tells a running save apart on any
// machine that shares the directory and whatever the save's speed.
#pragma once

#include <string>

namespace tarsel::fs::detail {

struct LockedTemp {
  std::string path;  // empty when none could be made
  int fd = -1;       // open for writing
  int lock_fd = -1;  // holds the lock until the rename is done
  int error = 0;     // errno when none could be made
};

// A new, empty, locked temporary file in `dir` (ending in "/").
LockedTemp CreateLockedTemp(const std::string& dir);
// Closes the lock's descriptor (the write descriptor is the caller's).
void ReleaseTemp(LockedTemp& temp);

// RemoveStaleSaves, unless `dir` was looked through already while a
// StaleSavesSweptOnce lives.
void RemoveStaleSavesOnce(std::string_view dir);
// How many times a folder has been looked through for stale saves in this
// process: what tells that a command scans a folder once.
long StaleSaveScans();

}  // namespace tarsel::fs::detail
