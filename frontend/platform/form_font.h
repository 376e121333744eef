// The font of every form: the layouts' twips were measured for a narrow
// 8-point window font, and a wider one would cut captions and labels off.
#pragma once

#include <QFont>

namespace tarsel {

QFont FormFont();

}  // namespace tarsel
