// Saving a whole file so that a failure never costs the previous version.
//
// Every file the front-end writes goes through SaveFileSafely: the new
// contents go to a temporary file in the target's directory, which is
// flushed, synced and closed with every step checked, and only then renamed
// over the target. A full disk, a missing directory or a target that cannot
// be replaced leaves the old file exactly as it was.
#pragma once

#include <string>
#include <string_view>

namespace tarsel::fs {

struct SaveResult {
  bool ok = false;
  std::string error;  // what failed, for a message; empty on success
  explicit operator bool() const { return ok; }
};

// Writes `contents` as the whole new content of `name`. The name resolves as
// for writing (ResolveForWrite): a file that exists under another letter case
// is replaced under its existing spelling, and other spellings of the name
// in that directory are removed, so the name means the new file alone. On
// failure the temporary file is removed and the target is untouched.
SaveResult SaveFileSafely(std::string_view name, std::string_view contents);

}  // namespace tarsel::fs
