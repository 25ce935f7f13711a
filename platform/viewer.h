#pragma once

#include <span>
#include <stdexcept>
#include <string>

#include "platform/bytes.h"
#include "platform/page.h"
#include "platform/service.h"

namespace orsel {

class EViewerError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One document in two forms; a viewer takes the one it can show.
struct Preview {
  std::string title;
  BytesView pdf;
  std::span<const Page> pages;
};

// Shows a document on the screen: on Linux, in one of the usual PDF readers.
class DocumentViewer {
 public:
  static DocumentViewer& System();
  virtual ~DocumentViewer() = default;

  // Returns when the user has closed it. Raises EViewerError when nothing could be shown.
  virtual void Show(const Preview& preview) = 0;
};

}  // namespace orsel
