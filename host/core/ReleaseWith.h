// Owning pointers for the C libraries' objects: one deleter template that calls the
// library's own release function, so that each object is released on every path.
#pragma once

#include <memory>

namespace host {

template <auto Release>
struct TReleaseWith {
  template <class T>
  void operator()(T* object) const {
    Release(object);
  }
};

// A T released with Release: TReleasedBy<cairo_t, &cairo_destroy>.
template <class T, auto Release>
using TReleasedBy = std::unique_ptr<T, TReleaseWith<Release>>;

}  // namespace host
