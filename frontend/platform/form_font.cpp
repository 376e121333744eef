/*
 * Builds the forms' font: DejaVu Sans, 8 points, condensed stretch.
 */
#include "form_font.h"

namespace tarsel {

QFont FormFont() {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSize(8);
  font.setStretch(QFont::Condensed);
  return font;
}

}  // namespace tarsel
