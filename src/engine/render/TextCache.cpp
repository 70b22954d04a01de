/*
 * Looks lines up by font, size and text, and rasterises and uploads a line only on a miss. Get
 * stamps the line with the current frame number, and EndFrame advances that number and deletes the
 * textures of lines whose stamp is too old. The pointer Get returns stays valid until EndFrame
 * drops the line, since map entries do not move when others are added.
 */
#include "engine/render/TextCache.h"

#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include "engine/render/FontCache.h"

namespace engine {

namespace {

bool Upload(TTF_Font* font, const std::string& text, TextCache::Line& line) {
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return false;
    // ABGR8888 is R, G, B, A in memory on little-endian machines: GL_RGBA.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return false;
    glGenTextures(1, &line.texture);
    glBindTexture(GL_TEXTURE_2D, line.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The row length is counted in pixels of four bytes, so padding at the end of the surface's
    // rows is skipped. It is global GL state, hence the reset after the upload.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    line.size = {rgba->w, rgba->h};
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace

TextCache::~TextCache() {
    for (auto& [key, line] : lines_) glDeleteTextures(1, &line.texture);
}

const TextCache::Line* TextCache::Get(const std::string& font, int size, const std::string& text) {
    if (text.empty()) return nullptr;
    auto key = std::make_tuple(font, size, text);
    auto it = lines_.find(key);
    if (it == lines_.end()) {
        TTF_Font* ttf = fonts_.Get(font, size);
        Line line;
        // A failure is not stored, so the next call for the same line tries again.
        if (!ttf || !Upload(ttf, text, line)) return nullptr;
        it = lines_.emplace(std::move(key), line).first;
    }
    it->second.lastUsed = frame_;
    return &it->second;
}

void TextCache::EndFrame(uint64_t keepFrames) {
    ++frame_;
    for (auto it = lines_.begin(); it != lines_.end();) {
        // With keepFrames 120, a line last used in frame 10 survives when frame_ becomes 130 and
        // goes at 131.
        if (frame_ - it->second.lastUsed > keepFrames) {
            glDeleteTextures(1, &it->second.texture);
            it = lines_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
