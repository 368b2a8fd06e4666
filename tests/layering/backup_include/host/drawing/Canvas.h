// A drawing-floor header that reaches up into the window floor.
#pragma once

#include "host/gdi/DeviceContext.h"
#include "host/window/Application.h"
