// The hosting layer itself includes the framework's floors and no toolkit header: not reported.
#include "host/streaming/PropertyRegistry.h"
#include "host/window/Application.h"
