#pragma once
#include <string>
#include <vector>

#include "Image.h"

namespace texgen {

// One picture the generator writes: content/images/<name>.png.
struct TextureRecipe {
    std::string name;
    int width, height;  // powers of two
    void (*paint)(Image&);
};

// Every texture of the game, in a fixed order.
const std::vector<TextureRecipe>& Catalog();

}  // namespace texgen
