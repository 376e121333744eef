#include "stored_paths.h"

#include "paths.h"
#include "same_directory.h"
#include "tarsel_core.h"

namespace tarsel {

std::string StoredProgramPath(std::string_view chosen) {
  const std::string& root = Core().DataRoot;
  if (chosen.starts_with(root))
    return std::string(chosen.substr(root.size()));
  // Its folders from the nearest up, each compared with the data folder by
  // identity; the top folder alone is never the data folder.
  for (std::size_t end = chosen.rfind(PathSep); end != std::string_view::npos && end > 0;
       end = chosen.rfind(PathSep, end - 1)) {
    if (fs::SameDirectory(chosen.substr(0, end + 1), root))
      return std::string(chosen.substr(end + 1));
  }
  return RelativePathAsSpelled(chosen, root);
}

}  // namespace tarsel
