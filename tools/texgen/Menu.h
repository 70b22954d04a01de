#pragma once
#include "Image.h"

// The main menu's pictures, each shown whole on the screen.
namespace texgen {

void PaintMenuBackdrop(Image& image);  // the arcade at night under a low moon, its windows glowing
void PaintStudioMark(Image& image);    // our studio's mark on transparency: a cracked lamp flame in a ring

}  // namespace texgen
