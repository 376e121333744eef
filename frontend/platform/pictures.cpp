/*
 * Draws the front-end's small pictures with QPainter at run time. Each picture is laid out on a 16
 * x 16 grid. DrawPicture scales that grid to the requested size and hands the painter to Draw,
 * whose switch picks the shapes. Letters, Page, Triangle and Folder are shared by several
 * pictures. ApplicationIcon draws its own picture the same way at two sizes and gathers both in
 * one icon.
 */
#include "pictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace tarsel {
namespace {

const QColor kRed(200, 0, 0);
const QColor kGreen(0, 150, 0);
const QColor kBlue(0, 70, 200);

// Two letters filling the picture, bold.
void Letters(QPainter& p, const QString& text, const QColor& colour) {
  // Letters are centred in the whole 16 x 16 cell; the condensed 10-pixel bold font keeps two
  // capitals within it.
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setBold(true);
  font.setPixelSize(10);
  font.setStretch(QFont::Condensed);
  p.setFont(font);
  p.setPen(colour);
  p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, text);
}

void Page(QPainter& p, const QRectF& r) {
  p.setPen(Qt::black);
  p.setBrush(Qt::white);
  p.drawRect(r);
}

// With right set, the triangle's base is the vertical edge at x0 (y 2 to 14) and its apex is at
// (x1, 8); otherwise the base is at x1 and the apex at x0, so it points left.
void Triangle(QPainter& p, bool right, double x0, double x1) {
  QPolygonF t;
  if (right) {
    t << QPointF(x0, 2) << QPointF(x1, 8) << QPointF(x0, 14);
  } else {
    t << QPointF(x1, 2) << QPointF(x0, 8) << QPointF(x1, 14);
  }
  p.setPen(Qt::NoPen);
  p.setBrush(kBlue);
  p.drawPolygon(t);
}

// The body and the tab are drawn closed; an open folder adds a lighter flap over the body's lower
// part, from y 7 to 13.
void Folder(QPainter& p, bool open) {
  p.setPen(QColor(120, 90, 0));
  p.setBrush(QColor(230, 190, 60));
  p.drawRect(QRectF(1, 4, 12, 9));
  p.drawRect(QRectF(1, 3, 5, 2));
  if (open) {
    QPolygonF flap;
    flap << QPointF(4, 7) << QPointF(15, 7) << QPointF(12, 13) << QPointF(1, 13);
    p.setBrush(QColor(250, 220, 110));
    p.drawPolygon(flap);
  }
}

void Draw(QPainter& p, Picture subject) {
  switch (subject) {
    case Picture::MiLetters:
      Letters(p, QStringLiteral("MI"), kRed);
      break;
    case Picture::MpLetters:
      Letters(p, QStringLiteral("MP"), kRed);
      break;
    case Picture::QpLetters:
      Letters(p, QStringLiteral("QP"), kGreen);
      break;
    case Picture::CrossedCircle:
      p.setPen(QPen(kRed, 2));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QRectF(2, 2, 12, 12));
      p.drawLine(QPointF(4, 4), QPointF(12, 12));
      break;
    case Picture::House: {
      QPolygonF roof;
      roof << QPointF(1, 8) << QPointF(8, 1) << QPointF(15, 8);
      p.setPen(Qt::black);
      p.setBrush(kRed);
      p.drawPolygon(roof);
      p.setBrush(QColor(240, 230, 200));
      p.drawRect(QRectF(3, 8, 10, 7));
      p.setBrush(QColor(120, 70, 20));
      p.drawRect(QRectF(7, 10, 3, 5));
      break;
    }
    case Picture::StepTriangle:
      Triangle(p, true, 3, 11);
      // The bar just right of the apex (x 12 to 14) sets this picture apart from the bare
      // RunTriangle.
      p.fillRect(QRectF(12, 2, 2, 12), kBlue);
      break;
    case Picture::RunTriangle:
      Triangle(p, true, 4, 13);
      break;
    case Picture::BackTriangle:
      // Mirror of StepTriangle: the bar sits at the left, and the triangle's apex at x 5 points
      // back towards it.
      p.fillRect(QRectF(2, 2, 2, 12), kBlue);
      Triangle(p, false, 5, 13);
      break;
    case Picture::Diskette:
      p.setPen(Qt::black);
      p.setBrush(QColor(40, 40, 120));
      p.drawRect(QRectF(1, 1, 14, 14));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(4, 1, 8, 5));
      p.setBrush(QColor(200, 200, 200));
      p.drawRect(QRectF(3, 9, 10, 6));
      break;
    case Picture::BlankPage:
      Page(p, QRectF(3, 1, 10, 14));
      break;
    case Picture::OverlappingPages:
      Page(p, QRectF(1, 1, 9, 11));
      Page(p, QRectF(6, 4, 9, 11));
      break;
    case Picture::DocumentStacks:
      // Each pass shifts one page of each stack right by 1 and up by 1; drawing i = 2 last puts
      // the pages at (3, 2) and (10, 2) on top.
      for (int i = 0; i < 3; ++i) {
        Page(p, QRectF(1 + i, 4 - i, 6, 10));
        Page(p, QRectF(8 + i, 4 - i, 6, 10));
      }
      break;
    case Picture::BlackCross:
      p.setPen(QPen(Qt::black, 3));
      p.drawLine(QPointF(3, 3), QPointF(13, 13));
      p.drawLine(QPointF(13, 3), QPointF(3, 13));
      break;
    case Picture::GreenBin:
      p.setPen(QColor(0, 90, 0));
      p.setBrush(kGreen);
      p.drawRect(QRectF(2, 2, 12, 2));
      p.drawRect(QRectF(4, 4, 8, 11));
      p.drawLine(QPointF(6, 6), QPointF(6, 13));
      p.drawLine(QPointF(10, 6), QPointF(10, 13));
      break;
    case Picture::RedArrow: {
      QPolygonF arrow;
      arrow << QPointF(1, 6) << QPointF(8, 6) << QPointF(8, 2) << QPointF(15, 8) << QPointF(8, 14)
            << QPointF(8, 10) << QPointF(1, 10);
      p.setPen(Qt::NoPen);
      p.setBrush(kRed);
      p.drawPolygon(arrow);
      break;
    }
    case Picture::TrafficLightRed:
      p.setPen(Qt::black);
      p.setBrush(QColor(50, 50, 50));
      p.drawRect(QRectF(4, 0, 8, 15));
      p.setBrush(Qt::red);
      p.drawEllipse(QRectF(6, 1, 4, 4));
      p.setBrush(QColor(90, 70, 0));
      p.drawEllipse(QRectF(6, 6, 4, 4));
      p.setBrush(QColor(0, 70, 0));
      p.drawEllipse(QRectF(6, 11, 4, 4));
      break;
    case Picture::GoDisc: {
      p.setPen(Qt::NoPen);
      p.setBrush(kGreen);
      p.drawEllipse(QRectF(0, 0, 16, 16));
      Letters(p, QStringLiteral("GO"), Qt::white);
      break;
    }
    case Picture::OpeningFolder:
    case Picture::OpenFolder:
      Folder(p, true);
      // Both folder cases share the open body; only the opening one adds the blue corner stroke at
      // the top right.
      if (subject == Picture::OpeningFolder) {
        p.setPen(QPen(kBlue, 1));
        p.drawLine(QPointF(10, 1), QPointF(14, 1));
        p.drawLine(QPointF(14, 1), QPointF(14, 5));
      }
      break;
    case Picture::SetFolder:
      Folder(p, false);
      break;
    case Picture::TwoGreenDots:
      p.setPen(Qt::NoPen);
      p.setBrush(kGreen);
      p.drawEllipse(QRectF(1, 5, 6, 6));
      p.drawEllipse(QRectF(9, 5, 6, 6));
      break;
    case Picture::SortAz: {
      QFont font(QStringLiteral("DejaVu Sans"));
      font.setBold(true);
      font.setPixelSize(7);
      p.setFont(font);
      p.setPen(Qt::black);
      // The letters sit in the left 9 pixels, A in the upper half and Z in the lower; the arrow
      // takes the column at x 12.
      p.drawText(QRectF(0, 0, 9, 8), Qt::AlignCenter, QStringLiteral("A"));
      p.drawText(QRectF(0, 8, 9, 8), Qt::AlignCenter, QStringLiteral("Z"));
      p.setPen(QPen(kBlue, 2));
      p.drawLine(QPointF(12, 1), QPointF(12, 13));
      p.drawLine(QPointF(9, 10), QPointF(12, 14));
      p.drawLine(QPointF(15, 10), QPointF(12, 14));
      break;
    }
  }
}

}  // namespace

QPixmap DrawPicture(Picture subject, int size) {
  QPixmap pixmap(size, size);
  // The transparent fill leaves every pixel the drawing does not touch see-through.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  // Scaling by size / 16 lets every picture keep its 16-grid coordinates; at size 32, each unit
  // becomes 2 pixels.
  painter.scale(size / 16.0, size / 16.0);
  Draw(painter, subject);
  return pixmap;
}

QIcon ApplicationIcon() {
  QIcon icon;
  // One pixmap per size, each drawn on the 16 grid and scaled as in DrawPicture.
  for (int size : {16, 32}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 16.0, size / 16.0);
    // A qubit: a sphere with its spin arrow.
    QRadialGradient sphere(QPointF(6, 6), 8);
    sphere.setColorAt(0, QColor(120, 255, 120));
    sphere.setColorAt(1, QColor(0, 120, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(sphere);
    painter.drawEllipse(QRectF(1, 1, 14, 14));
    painter.setPen(QPen(kRed, 1.5));
    painter.drawLine(QPointF(8, 13), QPointF(8, 2));
    painter.drawLine(QPointF(8, 2), QPointF(5.5, 5));
    painter.drawLine(QPointF(8, 2), QPointF(10.5, 5));
    // Painting is ended before the pixmap goes into the icon, so the icon receives the finished
    // drawing.
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace tarsel
