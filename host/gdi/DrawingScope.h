// What drawing resolves through that belongs to an application: the system colour table
// and the cache of laid-out text. The application makes its own current for its lifetime
// and again whenever it runs its queue or holds a window's context, so that of two
// applications in one process each draws with its own; without one, the standard table and
// the font system's own cache serve.
#pragma once

#include <memory>

#include "graphics/Color.h"

namespace host {

class TTextCache;

struct TDrawingEnvironment {
  const gfx::TSystemColorTable* Colors = nullptr;  // null: the standard table
  TTextCache* Texts = nullptr;                     // null: the font system's own cache
};

// The environment drawing uses now.
const TDrawingEnvironment& CurrentDrawingEnvironment();

// A text cache of one's own, held without the text engine's headers.
class TOwnedTextCache {
 public:
  TOwnedTextCache();
  ~TOwnedTextCache();
  TOwnedTextCache(const TOwnedTextCache&) = delete;
  TOwnedTextCache& operator=(const TOwnedTextCache&) = delete;
  TTextCache* Get() const { return Cache_.get(); }

 private:
  std::unique_ptr<TTextCache> Cache_;
};

// Makes an environment current for as long as the scope lives; the previous one comes back
// after. Scopes nest.
class TDrawingScope {
 public:
  explicit TDrawingScope(const TDrawingEnvironment& environment);
  ~TDrawingScope();
  TDrawingScope(const TDrawingScope&) = delete;
  TDrawingScope& operator=(const TDrawingScope&) = delete;

 private:
  TDrawingEnvironment Previous_;
};

}  // namespace host
