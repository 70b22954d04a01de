#pragma once
#include "Image.h"

// Printed and written paper: each covers one face, not tiled.
namespace texgen {

void PaintCassetteLabel(Image& image);  // a cassette's sticker: stripe, ruled lines, scrawled title
void PaintPoster(Image& image);         // an old, creased poster of a house under the moon
void PaintPosterEs(Image& image);       // the same poster as printed for Spanish players
void PaintAdvert(Image& image);         // the local advert network's interstitial: a bright 16:9 promotion

}  // namespace texgen
