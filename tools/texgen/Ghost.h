#pragma once
#include "Image.h"

// The ghost Mireva: her face, her hair and her dress.
namespace texgen {

// Her bloodless skin for hands, neck and scalp: mottled, veined, no features.
void PaintGhostSkin(Image& image);
// A pale face centred in the picture: dark hollow eyes weeping black, a gaping mouth.
void PaintGhostFace(Image& image);
// Long black strands hanging from the top; the tips at the bottom thin out to transparent.
void PaintGhostHair(Image& image);
// Dirty pale cloth with a weave, hanging folds and grime gathered towards the hem (the bottom).
void PaintGhostDress(Image& image);

}  // namespace texgen
