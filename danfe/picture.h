#pragma once

#include <stdexcept>

#include "platform/bytes.h"
#include "platform/page.h"

namespace orsel {

class EVuroImage : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the content of a BMP, PNG, JPEG or GIF file. What is transparent becomes white, the colour of the paper.
// Raises EVuroImage for anything else.
Picture DecodePicture(BytesView file);

}  // namespace orsel
