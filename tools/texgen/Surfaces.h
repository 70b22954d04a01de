#pragma once
#include "Image.h"

// The building's surfaces; every one tiles in both directions.
namespace texgen {

void PaintPlaster(Image& image);   // stained, cracked wall plaster, damp rising from the floor
void PaintFloorTiles(Image& image);  // worn checkered floor tiles with grout and chips
void PaintConcrete(Image& image);  // grey concrete with pores and water marks
void PaintDarkWood(Image& image);  // dark planks with grain, seams and knots
void PaintRustyMetal(Image& image);  // painted sheet metal eaten by rust
void PaintBrick(Image& image);     // sooty red brick in running bond, chipped, with grey mortar

}  // namespace texgen
