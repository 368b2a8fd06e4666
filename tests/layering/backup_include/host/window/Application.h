// A window-floor header that may include the drawing floor.
#pragma once

#include "host/drawing/Canvas.h"
