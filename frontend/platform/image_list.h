// Image lists: pictures addressed by index from 1, as the toolbars and list
// views of the front-end refer to them.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <vector>

#include "pictures.h"

namespace tarsel {

class ImageList {
 public:
  ImageList() = default;
  explicit ImageList(std::initializer_list<tarsel::Picture> subjects);

  void Add(const QPixmap& picture);
  int Count() const { return static_cast<int>(pictures_.size()); }
  // Picture `index` (1 .. Count()); an empty picture outside that range.
  QPixmap Pixmap(int index) const;
  QIcon Icon(int index) const;

 private:
  std::vector<QPixmap> pictures_;
};

// Picture sets in a fixed order, addressed by index from 1; a window builds
// its toolbar and list icons on the set that holds its pictures.

// The file and set commands: 1 a new page, 2 an opening folder, 3 a diskette,
// 4 the letters MI.
ImageList FileCommandPictures();
// The micro-instruction commands and entry kinds, 20 pictures: 1 a micro
// instruction, 8 a breakpoint, 19 a program call; 2, 3, 4, 6, 9, 10, 11, 12
// and 20 the commands on a set and its entries.
ImageList MicroInstructionPictures();
// Program items and run commands, 15 pictures: 1 a micro-instruction step,
// 2 a breakpoint, 10 the current step, 12 the start item, 14 a program-call
// step; 4 to 9, 11 and 15 the edit and run commands.
ImageList ProgramPictures();
// A micro-instruction set: 1 a closed folder.
ImageList SetFolderPictures();

}  // namespace tarsel
