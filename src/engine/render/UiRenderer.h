#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/render/ShaderProgram.h"
#include "engine/render/TextCache.h"

namespace engine {

class TextureCache;
class UiDrawList;
struct UiDrawEntry;

// Draws the interface's draw list over the 3D view: flat or pictured
// rectangles and lines of text, in sort-key order, alpha-blended.
class UiRenderer {
public:
    UiRenderer(GlDialect dialect, TextureCache& textures, std::string& error);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool Ok() const { return program_.Id() != 0; }
    void Draw(const UiDrawList& list, glm::ivec2 viewport);
    const TextCache& Texts() const { return texts_; }

private:
    void Quad(glm::vec2 position, glm::vec2 size, glm::vec4 color, unsigned texture);
    void Text(const UiDrawEntry& entry);

    ShaderProgram program_;
    int uRect_ = -1, uScreen_ = -1, uColor_ = -1, uTexture_ = -1;
    unsigned vao_ = 0, vbo_ = 0;
    TextureCache& textures_;
    TextCache texts_;
};

}  // namespace engine
