// Pens, brushes and fonts: drawing attributes with change notification.
#pragma once

#include <string>
#include <string_view>

#include "graphics/Color.h"
#include "host/core/Events.h"
#include "host/gdi/DeviceContext.h"
#include "host/gdi/FontDesc.h"

namespace host {

class TGraphicsObject : public TObject {
 public:
  TNotifyEvent OnChange;

 protected:
  void Changed() { OnChange(this); }
};

class TPen : public TGraphicsObject {
 public:
  gfx::TColor Color() const { return Desc_.Color; }
  void SetColor(gfx::TColor color);
  int Width() const { return Desc_.Width; }
  void SetWidth(int width);
  TPenStyle Style() const { return Desc_.Style; }
  void SetStyle(TPenStyle style);
  const TPenDesc& Desc() const { return Desc_; }

 private:
  TPenDesc Desc_;
};

class TBrush : public TGraphicsObject {
 public:
  gfx::TColor Color() const { return Desc_.Color; }
  void SetColor(gfx::TColor color);
  TBrushStyle Style() const { return Desc_.Style; }
  void SetStyle(TBrushStyle style);
  const TBrushDesc& Desc() const { return Desc_; }

 private:
  TBrushDesc Desc_;
};

// Font charsets are kept as stored; text drawing does not depend on them.
constexpr int ANSI_CHARSET = 0;
constexpr int DEFAULT_CHARSET = 1;

class TFont : public TGraphicsObject {
 public:
  const std::string& Name() const { return Desc_.Name; }
  void SetName(std::string_view name);
  int Height() const { return Desc_.Height; }
  void SetHeight(int height);
  // Points at the font's resolution; derived from the height.
  int Size() const;
  void SetSize(int points);
  // The resolution that relates Size to Height: 96 pixels per inch until a form scales the
  // font to its screen. Setting it leaves the height as it is.
  int PixelsPerInch() const { return PixelsPerInch_; }
  void SetPixelsPerInch(int pixelsPerInch);
  TFontStyles Style() const { return Desc_.Style; }
  void SetStyle(TFontStyles style);
  gfx::TColor Color() const { return Color_; }
  void SetColor(gfx::TColor color);
  int Charset() const { return Desc_.Charset; }
  void SetCharset(int charset);

  void Assign(const TFont& other);
  bool SameAs(const TFont& other) const { return Desc_ == other.Desc_ && Color_ == other.Color_; }
  const TFontDesc& Desc() const { return Desc_; }

 private:
  TFontDesc Desc_;
  gfx::TColor Color_ = gfx::clWindowText;
  int PixelsPerInch_ = 96;
};

}  // namespace host
