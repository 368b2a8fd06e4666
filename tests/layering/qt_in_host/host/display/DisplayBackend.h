// A port that knows Qt: refused.
#pragma once
#include <QWidget>
