#include "engine/render/FontCache.h"

#include <SDL_ttf.h>

#include <cstdio>

namespace engine {

namespace {
constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";
constexpr const char* kDefaultFont = "DejaVuSans";
}  // namespace

FontCache& FontCache::Shared() {
    static FontCache cache;
    return cache;
}

FontCache::FontCache() {
    ready_ = TTF_WasInit() > 0 || TTF_Init() == 0;
    if (!ready_) std::fprintf(stderr, "fonts: SDL_ttf failed to start: %s\n", TTF_GetError());
}

FontCache::~FontCache() {
    for (TTF_Font* font : opened_) TTF_CloseFont(font);

    if (ready_) TTF_Quit();
}

TTF_Font* FontCache::Get(const std::string& font, int size) {
    if (!ready_) return nullptr;
    size = size < 1 ? 1 : size;
    const std::string& name = font.empty() ? std::string(kDefaultFont) : font;
    auto key = std::make_pair(name, size);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* opened = Open(name, size);
    if (!opened && name != kDefaultFont) opened = Get(kDefaultFont, size);
    fonts_[key] = opened;
    return opened;
}

TTF_Font* FontCache::Open(const std::string& name, int size) {
    std::string path = kFontDir + name + ".ttf";
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    if (font) opened_.push_back(font);
    else std::fprintf(stderr, "fonts: cannot open %s: %s\n", path.c_str(), TTF_GetError());
    return font;
}

}  // namespace engine
