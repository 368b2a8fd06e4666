// The drawing environment in use: where the floors beneath the application find the colour
// table and text cache of the application that is drawing.
#include "host/gdi/DrawingScope.h"

#include "host/gdi/TextCache.h"

namespace host {
namespace {

TDrawingEnvironment Current;

}  // namespace

TOwnedTextCache::TOwnedTextCache() : Cache_(std::make_unique<TTextCache>()) {}

TOwnedTextCache::~TOwnedTextCache() = default;

const TDrawingEnvironment& CurrentDrawingEnvironment() { return Current; }

TDrawingScope::TDrawingScope(const TDrawingEnvironment& environment) : Previous_(Current) { Current = environment; }

TDrawingScope::~TDrawingScope() { Current = Previous_; }

}  // namespace host
