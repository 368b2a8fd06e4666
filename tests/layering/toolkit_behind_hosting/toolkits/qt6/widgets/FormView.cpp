// A widget source that reaches the framework through the hosting layer only: not reported.
#include <QWidget>

#include "toolkits/hosting/FormDescription.h"
#include "toolkits/qt6/display/QtWindowHost.h"
