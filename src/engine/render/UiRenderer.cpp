/*
 * Draws interface entries as stretched copies of one unit square. Draw sets the blend state and
 * walks the entries, sending text to Text, which splits it into lines; both paths end in Quad,
 * which picks a program and sets its uniforms. Use tracks the bound program in current_ and hands
 * it the viewport, so Draw must set viewport_ and clear current_ before the first quad.
 * FindCurtain needs no GL and only inspects the sorted entries.
 */
#include "engine/render/UiRenderer.h"

#include <epoxy/gl.h>

#include <cmath>

#include "engine/render/Shaders.h"
#include "engine/render/TextMetrics.h"
#include "engine/render/TextureCache.h"
#include "engine/render/UiDrawList.h"

namespace engine {

bool UiRenderer::Program::Build(const char* name, GlDialect dialect, std::string& error, const std::string& defines) {
    if (!shader.Build(name, shaders::kUiVertex, shaders::kUiFragment, dialect, error, defines)) return false;
    rect = shader.Location("uRect");
    screen = shader.Location("uScreen");
    color = shader.Location("uColor");
    texture = shader.Location("uTexture");
    return true;
}

UiRenderer::UiRenderer(GlDialect dialect, TextureCache& textures, FontCache& fonts, std::string& error)
    : textures_(textures), fonts_(fonts), texts_(fonts) {
    // Pictured is built only once plain has succeeded, so Ok() can judge both by the pictured
    // program alone.
    if (!plain_.Build("interface (plain)", dialect, error, "") ||
        !pictured_.Build("interface (pictured)", dialect, error, "#define PICTURED 1\n"))
        return;
}

namespace {

bool FlatOverWindow(const UiDrawEntry& e, glm::ivec2 viewport) {
    glm::vec2 end = e.position + e.size;
    return e.image.empty() && e.text.empty() && e.position.x <= 0.0f && e.position.y <= 0.0f &&
           end.x >= float(viewport.x) && end.y >= float(viewport.y);
}

}  // namespace

std::optional<UiRenderer::Curtain> UiRenderer::FindCurtain(const std::vector<const UiDrawEntry*>& sorted,
                                                           glm::ivec2 viewport) {
    // Scans from the top for the last opaque cover and leaves i one past it. With 5 entries and
    // that cover at index 2, i is 3; a see-through cover at index 3 then moves `first` to 4.
    size_t i = sorted.size();
    while (i > 0 && !(sorted[i - 1]->color.a >= 1.0f && FlatOverWindow(*sorted[i - 1], viewport))) --i;
    if (i == 0) return std::nullopt;
    Curtain curtain{glm::vec3(sorted[i - 1]->color), i};
    // Blended as the interface blends: source times its alpha over the rest.
    for (; curtain.first < sorted.size() && FlatOverWindow(*sorted[curtain.first], viewport); ++curtain.first) {
        // White at alpha 0.25 over black gives 0.25 in each channel.
        const glm::vec4& c = sorted[curtain.first]->color;
        curtain.color = glm::mix(curtain.color, glm::vec3(c), glm::clamp(c.a, 0.0f, 1.0f));
    }
    return curtain;
}

void UiRenderer::Draw(std::span<const UiDrawEntry* const> entries, glm::ivec2 viewport) {
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    square_.Bind();
    // Forces the first quad to bind its program and send this frame's viewport.
    current_ = nullptr;
    viewport_ = viewport;
    for (const UiDrawEntry* entry : entries) {
        if (entry->color.a <= 0.0f) continue;
        if (!entry->text.empty()) Text(*entry);
        else Quad(entry->position, entry->size, entry->color, entry->image.empty() ? 0 : textures_.Get(entry->image));
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    texts_.EndFrame();
}

void UiRenderer::Use(const Program& program) {
    if (current_ == &program) return;
    current_ = &program;
    program.shader.Use();
    glUniform2f(program.screen, float(viewport_.x), float(viewport_.y));
    glUniform1i(program.texture, 0);
}

void UiRenderer::Quad(glm::vec2 position, glm::vec2 size, glm::vec4 color, unsigned texture) {
    Use(texture ? pictured_ : plain_);
    glUniform4f(current_->rect, position.x, position.y, size.x, size.y);
    glUniform4f(current_->color, color.r, color.g, color.b, color.a);
    if (texture) glBindTexture(GL_TEXTURE_2D, texture);
    square_.Draw();
}

void UiRenderer::Text(const UiDrawEntry& entry) {
    float step = LineHeight(fonts_, entry.fontSize, entry.font) * entry.lineSpacing;
    float y = entry.position.y;
    for (const std::string& text : SplitLines(entry.text)) {
        if (const TextCache::Line* line = texts_.Get(entry.font, entry.fontSize, text)) {
            float x = entry.position.x;
            // A 120 pixel line in a 200 pixel rect leaves 80: centred text moves 40, right-aligned
            // 80. A line wider than the rect gives a negative room and sticks out on the left.
            float room = entry.size.x - float(line->size.x);
            if (entry.alignment == TextAlign::Center) x += 0.5f * room;
            else if (entry.alignment == TextAlign::Right) x += room;
            // Whole pixels keep the glyphs sharp.
            Quad({std::round(x), std::round(y)}, glm::vec2(line->size), entry.color, line->texture);
        }
        // Advances even when the cache gave no line, so empty lines keep their height.
        y += step;
    }
}

}  // namespace engine
