// The 32 x 32 program icon: a small glossy rounded button.
#pragma once

#include "host/codecs/ImageCodecs.h"

namespace artwork {

host::TRgbaImage DrawProgramIcon();

}  // namespace artwork
