// The confirmed directory creation used before a file is written into a
// directory that may not exist yet.
#pragma once

#include <string>

namespace tarsel {

// Path ends in a separator. From the outermost level inwards (the root left
// out), asks "Create (sub)directory?" for each missing level and makes it.
// False as soon as the user declines; true otherwise, also when a directory
// could not be made (the write that follows reports that).
bool EnsureDirectory(const std::string& path);

}  // namespace tarsel
