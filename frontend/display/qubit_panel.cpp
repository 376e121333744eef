/*
 * Builds a window's qubit numbers, pictures and row captions once, hidden, and then shows, moves
 * and paints them from a PanelLayout. Draw computes the layout, places the controls, sets which
 * are visible and paints the colours and tool tips. Relayout only places them. Visibility, number
 * text and tool tips are changed only when they differ, so controls that stay the same are left
 * untouched.
 */
#include "qubit_panel.h"

#include <QLocale>

#include "twips.h"

namespace tarsel {
namespace {

// Labels are 195 twips (13 pixels) high: a font of 10 pixels fits them.
QLabel* NewLabel(QWidget* form, const QString& name, const QString& caption) {
  auto* label = new QLabel(caption, form);
  label->setObjectName(name);
  label->setAccessibleName(caption);
  QFont font = label->font();
  font.setPixelSize(10);
  label->setFont(font);
  // Each label starts as a square of the design size at its given left. Place then gives it its
  // final top.
  const int size = twips::ToPixels(kLabelDesignSize);
  label->resize(size, size);
  return label;
}

void MoveTo(QWidget& widget, float left, float top, float width, float height) {
  widget.setGeometry(twips::ToPixels(left), twips::ToPixels(top), twips::ToPixels(width),
                     twips::ToPixels(height));
}

void SetVisible(QWidget& widget, bool visible) {
  // isHidden() equal to the wanted visibility means the state must change. For example, a hidden
  // widget asked to show gives true == true. Any other call is skipped, so an unchanged widget is
  // never re-shown.
  if (widget.isHidden() == visible)
    widget.setVisible(visible);
}

}  // namespace

QString QubitToolTip(const QubitValues& values) {
  // The default locale picks the decimal separator, and 'f' with 3 turns 0.5 into 0.500 in that
  // format.
  const QLocale locale;
  return QStringLiteral("x = ") + locale.toString(values.x, 'f', 3) + QStringLiteral(" ,y = ") +
         locale.toString(values.y, 'f', 3) + QStringLiteral(" ,z = ") +
         locale.toString(values.z, 'f', 3);
}

QubitPanel::QubitPanel(QWidget* form) {
  // The captions first: the pictures, made later, stand above them where
  // the two overlap.
  static const char* const kAxes[] = {"x", "y", "z"};
  // Caption i reads kAxes[i % 3], so the captions repeat x, y, z.
  for (int i = 0; i < kPanelCaptions; ++i) {
    QLabel* caption =
        NewLabel(form, QStringLiteral("Label1(%1)").arg(i), QString::fromLatin1(kAxes[i % 3]));
    caption->move(twips::ToPixels(kCaptionDesignLeft), 0);
    caption->hide();
    captions_[static_cast<size_t>(i)] = caption;
  }
  for (int q = 1; q <= kPanelQubits; ++q) {
    QLabel* number = NewLabel(form, QStringLiteral("Label2(%1)").arg(q), QString::number(q));
    number->move(twips::ToPixels(kNumberDesignLeft), 0);
    number->hide();
    numbers_[static_cast<size_t>(q - 1)] = number;
    auto* picture = new QubitPicture(q, form);
    picture->setGeometry(twips::ToPixels(kQubitDesignLeft), 0, twips::ToPixels(kQubitDesignWidth),
                         twips::ToPixels(kQubitDesignHeight));
    picture->hide();
    pictures_[static_cast<size_t>(q - 1)] = picture;
  }
}

int QubitPanel::Draw(const PanelMeasures& measures, int n, const QubitValues* values) {
  const PanelLayout layout = LayOutPanel(n, measures);
  const int count = static_cast<int>(layout.cells.size());
  // An empty layout hides every number and picture. It places and paints nothing and leaves the
  // captions as they are.
  if (count == 0) {
    for (int q = 1; q <= kPanelQubits; ++q) {
      SetVisible(*Label2(q), false);
      SetVisible(*Qubit(q), false);
    }
    return layout.list_height;
  }
  Place(layout);
  for (int q = 1; q <= count; ++q) {
    const QString caption = QString::number(q);
    // The text and accessible name are set only when the number differs, so a redraw of the same
    // count changes no label.
    if (Label2(q)->text() != caption) {
      Label2(q)->setText(caption);
      Label2(q)->setAccessibleName(caption);
    }
    SetVisible(*Label2(q), true);
    SetVisible(*Qubit(q), true);
  }
  // A negative count of shown captions leaves every caption as it is.
  ShowCaptions(layout.shown_captions);
  for (int q = count + 1; q <= kPanelQubits; ++q) {
    SetVisible(*Label2(q), false);
    SetVisible(*Qubit(q), false);
  }
  Paint(count, values);
  return layout.list_height;
}

int QubitPanel::Relayout(const PanelMeasures& measures, int n) {
  // A hidden first picture means Draw last laid out nothing, so n is taken as 0.
  const PanelLayout layout = LayOutPanel(Qubit(1)->isHidden() ? 0 : n, measures);
  Place(layout);
  return layout.list_height;
}

void QubitPanel::Place(const PanelLayout& layout) {
  const float label_size = kLabelDesignSize;
  // Cell i belongs to qubit i + 1, so it moves numbers_[i] and pictures_[i].
  for (size_t i = 0; i < layout.cells.size(); ++i) {
    const PanelCell& cell = layout.cells[i];
    MoveTo(*numbers_[i], cell.number_left, cell.number_top, label_size, label_size);
    // A picture keeps its height: only its place and width follow the layout.
    const QRect now = pictures_[i]->geometry();
    pictures_[i]->setGeometry(twips::ToPixels(cell.picture_left), twips::ToPixels(cell.picture_top),
                              twips::ToPixels(cell.width), now.height());
  }
  for (int i = 0; i < kPanelCaptions; ++i) {
    if (layout.caption_moved[static_cast<size_t>(i)])
      captions_[static_cast<size_t>(i)]->move(
          twips::ToPixels(kCaptionDesignLeft),
          twips::ToPixels(layout.caption_top[static_cast<size_t>(i)]));
  }
}

void QubitPanel::ShowCaptions(int shown) {
  if (shown < 0)
    return;
  for (int i = 0; i < kPanelCaptions; ++i)
    SetVisible(*Label1(i), i < shown);
}

void QubitPanel::Paint(int n, const QubitValues* values) {
  // Every picture has the height of the first, so one band height serves all.
  const double h = Qubit(1)->ScaleHeightTwips() / 3.0f;
  for (int q = 1; q <= n; ++q) {
    const QubitValues& v = values[q - 1];
    Qubit(q)->PaintBands(ValueColor(v.x), ValueColor(v.y), ValueColor(v.z), h);
    const QString tip = QubitToolTip(v);
    // The tool tip and accessible description are replaced only when the text changes.
    if (Qubit(q)->toolTip() != tip) {
      Qubit(q)->setToolTip(tip);
      Qubit(q)->setAccessibleDescription(tip);
    }
  }
}

}  // namespace tarsel
