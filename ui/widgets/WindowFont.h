// The font every window of the program is designed for.
#pragma once

#include <QFont>

// "MS Sans Serif" at 11 pixels; where it is missing, Qt picks the nearest sans serif.
QFont WindowFont();
