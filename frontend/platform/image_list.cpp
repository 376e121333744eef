/*
 * ImageList holds pixmaps in insertion order and addresses them from 1. The factory functions
 * build fixed sets by passing each Picture subject through DrawPicture.
 */
#include "image_list.h"

namespace tarsel {

ImageList::ImageList(std::initializer_list<tarsel::Picture> subjects) {
  // Repeated subjects are allowed; each entry is drawn separately and takes its own index.
  for (tarsel::Picture subject : subjects)
    Add(DrawPicture(subject));
}

void ImageList::Add(const QPixmap& picture) {
  pictures_.push_back(picture);
}

QPixmap ImageList::Pixmap(int index) const {
  // Index 1 maps to element 0. Index 0, a negative index or one above Count gives a null pixmap,
  // which Icon turns into an empty icon.
  if (index < 1 || index > Count())
    return QPixmap();
  return pictures_[static_cast<size_t>(index - 1)];
}

QIcon ImageList::Icon(int index) const {
  const QPixmap picture = Pixmap(index);
  // A null pixmap gives a default-constructed icon, so callers get an empty icon in either case.
  return picture.isNull() ? QIcon() : QIcon(picture);
}

using P = tarsel::Picture;

ImageList FileCommandPictures() {
  return ImageList{P::BlankPage, P::OpeningFolder, P::Diskette, P::MiLetters};
}

ImageList MicroInstructionPictures() {
  // Pictures 5, 7 and 13 to 18 are in no use; they repeat subjects of the
  // program pictures so that every index holds a picture.
  return ImageList{P::MiLetters,       P::BlankPage,  P::Diskette,       P::OverlappingPages,
                   P::RunTriangle,     P::BlackCross, P::StepTriangle,   P::CrossedCircle,
                   P::SortAz,          P::OpenFolder, P::DocumentStacks, P::TwoGreenDots,
                   P::MpLetters,       P::RedArrow,   P::House,          P::GreenBin,
                   P::TrafficLightRed, P::GoDisc,     P::QpLetters,      P::QpLetters};
}

ImageList ProgramPictures() {
  return ImageList{P::MiLetters,   P::CrossedCircle, P::House,           P::StepTriangle,
                   P::RunTriangle, P::Diskette,      P::BlankPage,       P::BlackCross,
                   P::GreenBin,    P::RedArrow,      P::TrafficLightRed, P::GoDisc,
                   P::MpLetters,   P::QpLetters,     P::BackTriangle};
}

ImageList SetFolderPictures() {
  return ImageList{P::SetFolder};
}

}  // namespace tarsel
