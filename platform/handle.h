#pragma once

#include <memory>

namespace orsel {

template <auto Release>
struct Releaser {
  template <class T>
  void operator()(T* object) const {
    Release(object);
  }
};

// Owns an object of a C library: `using BioPtr = Handle<BIO, BIO_free_all>;`.
template <class T, auto Release>
using Handle = std::unique_ptr<T, Releaser<Release>>;

}  // namespace orsel
