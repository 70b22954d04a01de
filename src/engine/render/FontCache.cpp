/*
 * Opens SDL_ttf fonts on demand and remembers the outcome for each name and size, so a later Get
 * is a map lookup. The cache owns the fonts, and callers must not use them after it is gone.
 */
#include "engine/render/FontCache.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

FontCache::FontCache(std::string contentDir, Report report)
    : dir_(std::move(contentDir) + "/fonts/"), report_(std::move(report)) {
    ready_ = TTF_Init() == 0;  // counted: every cache starts and stops the library once
    if (!ready_) report_(std::string("fonts: SDL_ttf failed to start: ") + TTF_GetError());
}

FontCache::~FontCache() {
    // Closed through `opened_`, since a fallback under several keys in `fonts_` would be closed
    // twice, and before TTF_Quit, which ends the library they need.
    for (TTF_Font* font : opened_) TTF_CloseFont(font);
    if (ready_) TTF_Quit();
}

FontCache& FontCache::Of(Engine& engine) {
    if (auto* fonts = engine.GetSystem<FontCache>()) return *fonts;
    return engine.AddSystem<FontCache>(engine.GetContent().Dir(),
                                       [&engine](const std::string& text) { engine.Fault(text); });
}

TTF_Font* FontCache::Get(const std::string& font, int size) {
    if (!ready_) return nullptr;
    size = std::max(size, 1);
    const std::string& name = font.empty() ? std::string(kDefaultFont) : font;
    auto key = std::make_pair(name, size);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* opened = Open(name, size);
    // The recursion ends after one step, as the default name does not fall back again.
    if (!opened && name != kDefaultFont) opened = Get(kDefaultFont, size);
    // Null is stored too, so a failed font is not read from disk again at every call.
    fonts_[key] = opened;
    return opened;
}

TTF_Font* FontCache::Open(const std::string& name, int size) {
    std::string path = dir_ + name + ".ttf";
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    if (font) {
        opened_.push_back(font);
    } else if (std::find(reported_.begin(), reported_.end(), name) == reported_.end()) {
        reported_.push_back(name);
        report_("font '" + name + "': cannot read " + path + " (" + TTF_GetError() + ")");
    }
    return font;
}

}  // namespace engine
