/*
 * Renders one line in white and keeps only its alpha, one byte per pixel, top row first. Without a
 * font, with empty text or when SDL fails, the raster comes back as constructed.
 */
#include "engine/render/TextRaster.h"

#include <SDL_ttf.h>

#include "engine/render/FontCache.h"

namespace engine {

TextRaster RasterizeLine(FontCache& fonts, const std::string& utf8, int fontSize, const std::string& font) {
    TextRaster raster;
    TTF_Font* ttf = fonts.Get(font, fontSize);
    if (!ttf || utf8.empty()) return raster;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(ttf, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return raster;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return raster;
    raster.size = {rgba->w, rgba->h};
    raster.alpha.resize(size_t(rgba->w) * size_t(rgba->h));
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch, which may exceed four bytes times the width, while the output
        // is packed tightly.
        const auto* row = static_cast<const unsigned char*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch);
        for (int x = 0; x < rgba->w; ++x) raster.alpha[size_t(y) * size_t(rgba->w) + size_t(x)] = row[x * 4 + 3];
    }
    SDL_FreeSurface(rgba);
    return raster;
}

}  // namespace engine
