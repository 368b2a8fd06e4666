// What a toolkit's code for published properties reads and writes stored values with: their
// kinds, conversions and errors, the names colours are stored under, and the application
// whose system colours they resolve through.
#pragma once

#include "host/streaming/PropertyValues.h"
#include "host/streaming/ValueNames.h"
#include "host/window/Application.h"
