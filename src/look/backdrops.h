#pragma once
// What stands behind each screen, fixed to the display.
#include <string_view>

#include "engine/canvas.h"

// On a canvas of the display's size.
void paint_backdrop(Canvas& c, std::string_view screen);
