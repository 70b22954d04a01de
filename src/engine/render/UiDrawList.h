#pragma once
#include <algorithm>
#include <glm/glm.hpp>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/System.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

// One thing the interface draws this frame, in screen pixels (origin top-left,
// y down, the size Input::ScreenSize() reports). An entry with text draws the
// text in `color` inside `rect` (lines from the top, aligned horizontally);
// otherwise it fills `rect` with `color`, times the image when one is named.
struct UiDrawEntry {
    glm::vec2 position{0.0f};  // top-left corner
    glm::vec2 size{0.0f};
    glm::vec4 color{1.0f};
    std::string image;         // content/images/<image>.png; empty = flat colour
    std::string text;          // UTF-8; "\n" or "\r\n" splits lines
    int fontSize = 0;          // pixels
    TextAlign alignment = TextAlign::Left;
    float lineSpacing = 1.0f;  // multiple of the font's line height
    std::string font;          // empty = the default font (DejaVu Sans)
    int sortKey = 0;           // lower keys draw first; equal keys keep the order added
};

// The interface of the current frame. The widgets refill it every frame (Clear,
// then Add); the renderer draws it over the 3D view in sort-key order. It lives
// as a system of the engine so it works headless, with or without a renderer.
class UiDrawList : public System {
public:
    // The engine's one instance. AddRenderSystems adds it when the engine is
    // set up; should it be missing it is added here, which must not happen from
    // inside a system hook (the engine is walking its systems then).
    static UiDrawList& Of(Engine& engine) {
        if (auto* list = engine.GetSystem<UiDrawList>()) return *list;
        return engine.AddSystem<UiDrawList>();
    }

    void Clear() { count_ = 0; }
    // Keeps at least `count` entries, each with room for a text of `length`
    // bytes: a frame of no more entries and no longer lines allocates nothing.
    void Reserve(size_t count, size_t length) {
        if (entries_.size() < count) entries_.resize(count);
        for (UiDrawEntry& entry : entries_) entry.text.reserve(length);
    }
    // A blank entry for this frame. Entries are kept from frame to frame and
    // their strings keep their capacity, so a steady interface allocates nothing.
    UiDrawEntry& Next() {
        if (count_ == entries_.size()) entries_.emplace_back();
        UiDrawEntry& entry = entries_[count_++];
        entry.image.clear();
        entry.text.clear();
        entry.font.clear();
        UiDrawEntry blank;
        entry.position = blank.position;
        entry.size = blank.size;
        entry.color = blank.color;
        entry.fontSize = blank.fontSize;
        entry.alignment = blank.alignment;
        entry.lineSpacing = blank.lineSpacing;
        entry.sortKey = blank.sortKey;
        return entry;
    }
    void Add(const UiDrawEntry& entry) { Next() = entry; }
    std::span<const UiDrawEntry> Entries() const { return {entries_.data(), count_}; }

    // Entries in drawing order; the view is valid until the next Sorted().
    const std::vector<const UiDrawEntry*>& Sorted() const {
        sorted_.clear();
        for (const auto& e : Entries()) sorted_.push_back(&e);
        // Entries sit in the order added, so their addresses break ties (no buffer needed).
        std::sort(sorted_.begin(), sorted_.end(), [](const UiDrawEntry* a, const UiDrawEntry* b) {
            return a->sortKey != b->sortKey ? a->sortKey < b->sortKey : a < b;
        });
        return sorted_;
    }

private:
    std::vector<UiDrawEntry> entries_;
    size_t count_ = 0;
    mutable std::vector<const UiDrawEntry*> sorted_;
};

}  // namespace engine
