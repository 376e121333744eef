// Name tests of the editor against the other entries of the open set
// (slots 1 .. MICount), without regard to letter case.
#pragma once

#include <string>

namespace tarsel {

// A used slot other than k whose lower-cased Name equals `lower_name`.
bool NameTakenByOther(int k, const std::string& lower_name);
// A used slot other than k whose lower-cased Name without its extension
// equals `lower_base`.
bool BaseNameTakenByOther(int k, const std::string& lower_base);

}  // namespace tarsel
