#pragma once

namespace orsel {

// Runs `cleanUp` after `work`, whether that returns or raises. Unlike a destructor, `cleanUp` may raise too, and its
// exception then replaces that of `work`.
template <class Work, class CleanUp>
void TryFinally(Work work, CleanUp cleanUp) {
  try {
    work();
  } catch (...) {
    cleanUp();
    throw;
  }
  cleanUp();
}

}  // namespace orsel
