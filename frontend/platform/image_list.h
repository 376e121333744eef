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

// The image lists of the front-end's windows, in their documented order.
ImageList MainToolbarImages();    // Main0's ImageList1: 4 pictures
ImageList MicroListImages();      // MIList's MicroList: 20 pictures
ImageList ProgramWindowImages();  // DefaultPG's ImageList1: 15 pictures
ImageList SetListImages();        // SelectMI's ImageList1: 1 picture

}  // namespace tarsel
