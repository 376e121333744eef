// The front-end's own 16 x 16 pictures, drawn at run time.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace tarsel {

enum class Picture {
  MiLetters,         // the letters MI in red
  CrossedCircle,     // a red crossed circle
  House,             // a house
  StepTriangle,      // a blue triangle with a bar
  RunTriangle,       // a blue triangle
  Diskette,          // a floppy disk
  BlankPage,         // a blank page
  BlackCross,        // a black cross
  GreenBin,          // a green bin
  RedArrow,          // a red arrow
  TrafficLightRed,   // a traffic light on red
  GoDisc,            // the letters GO on a green disc
  MpLetters,         // the letters MP in red
  QpLetters,         // the letters QP in green
  BackTriangle,      // a blue triangle pointing back with a bar
  OpeningFolder,     // an opening folder
  OpenFolder,        // an open folder
  DocumentStacks,    // two document stacks
  TwoGreenDots,      // two green dots
  OverlappingPages,  // two overlapping pages
  SortAz,            // A above Z with a down arrow
  SetFolder,         // a closed yellow folder (a micro-instruction set)
};

constexpr int kPictureSize = 16;

QPixmap DrawPicture(Picture subject, int size = kPictureSize);

// The application's window icon (16 x 16 and 32 x 32).
QIcon ApplicationIcon();

}  // namespace tarsel
