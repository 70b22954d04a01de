/*
 * Holds the table that ties each texture's name and size to the function that paints it.
 */
#include "Catalog.h"

#include "Ghost.h"
#include "Menu.h"
#include "Prints.h"
#include "Surfaces.h"

namespace texgen {

const std::vector<TextureRecipe>& Catalog() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The 640 by 360 of menu_backdrop matches the star grid in PaintMenuBackdrop; a larger
    // size would turn single-pixel stars into blocks.
    static const std::vector<TextureRecipe> recipes = {
        {"wall_plaster", 512, 512, PaintPlaster},
        {"floor_tiles", 512, 512, PaintFloorTiles},
        {"concrete", 256, 256, PaintConcrete},
        {"wood_dark", 512, 512, PaintDarkWood},
        {"metal_rust", 256, 256, PaintRustyMetal},
        {"brick", 512, 512, PaintBrick},
        {"cassette_label", 256, 256, PaintCassetteLabel},
        {"poster", 256, 512, PaintPoster},
        {"poster_es", 256, 512, PaintPosterEs},
        {"anuncio", 640, 360, PaintAdvert},
        {"mireva_skin", 256, 256, PaintGhostSkin},
        {"mireva_face", 512, 512, PaintGhostFace},
        {"mireva_hair", 256, 512, PaintGhostHair},
        {"mireva_dress", 512, 512, PaintGhostDress},
        {"menu_backdrop", 640, 360, PaintMenuBackdrop},
        {"studio_mark", 256, 256, PaintStudioMark},
    };
    return recipes;
}

}  // namespace texgen
