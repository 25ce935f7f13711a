#pragma once

#include <stdexcept>

#include "platform/bytes.h"

namespace orsel {

class EVuroImage : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Picture {
  int width = 0;
  int height = 0;
  Bytes rgb;  // red, green and blue of each pixel, row after row from the top
};

// Reads the content of a BMP, PNG, JPEG or GIF file. What is transparent becomes white, the colour of the paper.
// Raises EVuroImage for anything else.
Picture DecodePicture(BytesView file);

}  // namespace orsel
