// Text output through a device context, in its font, text colour and clip.
#pragma once

#include "graphics/Geometry.h"
#include "host/gdi/DeviceContext.h"
#include "host/gdi/TextEngine.h"

namespace host {

// Draws count UTF-16 units of text (count < 0: up to a terminating zero) into rect on a
// transparent background; with DT_CALCRECT measures into rect instead. Returns the height.
int DrawTextW(HDC dc, const char16_t* text, int count, gfx::TRect* rect, unsigned format);
bool GetTextExtentPoint32W(HDC dc, const char16_t* text, int count, gfx::TPoint* size);

}  // namespace host
