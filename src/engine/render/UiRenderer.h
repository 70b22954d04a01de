#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/ShaderProgram.h"
#include "engine/render/TextCache.h"
#include "engine/render/UnitSquare.h"

namespace engine {

class FontCache;
class TextureCache;
struct UiDrawEntry;

// Draws the interface's draw list over the 3D view: flat or pictured
// rectangles and lines of text, in sort-key order, alpha-blended.
class UiRenderer {
public:
    UiRenderer(GlDialect dialect, TextureCache& textures, FontCache& fonts, std::string& error);
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool Ok() const { return pictured_.shader.Id() != 0; }
    // A black screen: flat opaque rectangles over the whole window hide
    // everything drawn before them, the 3D view too, and with the flat
    // see-through ones over the whole window right after them leave it one
    // colour, `color`; the entries from `first` on (in drawing order) remain.
    struct Curtain {
        glm::vec3 color;
        size_t first;
    };
    static std::optional<Curtain> FindCurtain(const std::vector<const UiDrawEntry*>& sorted, glm::ivec2 viewport);
    // Draws entries in the order given.
    void Draw(std::span<const UiDrawEntry* const> entries, glm::ivec2 viewport);
    const TextCache& Texts() const { return texts_; }

private:
    // Plain rectangles and pictured ones (images, text) have a program each.
    struct Program {
        ShaderProgram shader;
        int rect = -1, screen = -1, color = -1, texture = -1;
        bool Build(const char* name, GlDialect dialect, std::string& error, const std::string& defines);
    };
    void Use(const Program& program);
    // A picture of 0 draws the plain colour.
    void Quad(glm::vec2 position, glm::vec2 size, glm::vec4 color, unsigned texture);
    void Text(const UiDrawEntry& entry);

    Program plain_, pictured_;
    const Program* current_ = nullptr;
    glm::ivec2 viewport_{0, 0};  // of the frame being drawn
    UnitSquare square_;
    TextureCache& textures_;
    FontCache& fonts_;
    TextCache texts_;
};

}  // namespace engine
