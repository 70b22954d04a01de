#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <tuple>

namespace engine {

class FontCache;

// One line of text rendered white (SDL2_ttf, blended) into a GL texture; the
// UI shader tints it. Lines not drawn for a while are dropped, so changing
// texts (counters, subtitles) do not pile up.
class TextCache {
public:
    struct Line {
        unsigned texture = 0;
        glm::ivec2 size{0};
        uint64_t lastUsed = 0;
    };
    explicit TextCache(FontCache& fonts) : fonts_(fonts) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Null for an empty line or when no font opens.
    const Line* Get(const std::string& font, int size, const std::string& text);
    // Once a frame: forgets lines unused for `keepFrames` frames.
    void EndFrame(uint64_t keepFrames = 120);
    size_t Count() const { return lines_.size(); }

private:
    FontCache& fonts_;
    std::map<std::tuple<std::string, int, std::string>, Line> lines_;
    uint64_t frame_ = 0;
};

}  // namespace engine
