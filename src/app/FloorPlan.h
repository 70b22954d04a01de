#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "app/PlanImage.h"

namespace engine {
class Engine;
class GameObject;
}

// The floor plan of a loaded level scene, for maintainers: one panel per
// floor seen from above (X to the right, +Z up; side by side for a plan taller
// than wide, else one above the other), the floors' colliders with
// the navigation mesh's walkable surface on them, the solid colliders cut at
// head height, trigger volumes,
// lights, and every object the game names rather than only draws (markers,
// patrol points, doors, triggers, things with game components) labelled.
// Floors are the heights where most of the walkable surface lies.
class FloorPlan {
public:
    FloorPlan(engine::Engine& engine, const std::string& scene);
    // The heights of the floors found, lowest first.
    const std::vector<float>& Floors() const { return floors_; }
    PlanImage Draw(engine::FontCache& fonts) const;

private:
    enum class Kind { Marker, Trigger, Thing };
    struct Shape {
        std::vector<glm::vec3> triangles;  // world space, three points each
        float bottom = 0.0f, top = 0.0f;
        bool trigger = false;
    };
    struct Label {
        std::string name;
        glm::vec3 at{0.0f};
        Kind kind = Kind::Thing;
    };

    void Gather(const engine::GameObject& object);
    void FindFloors();
    void DrawPanel(PlanImage& image, size_t floor, glm::ivec2 origin, glm::ivec2 size) const;
    glm::vec2 ToPixel(glm::vec3 world, glm::ivec2 panel) const;

    std::string scene_;
    std::vector<glm::vec3> floorTriangles_;  // the navigation mesh
    std::vector<glm::vec3> groundTriangles_;  // the upward faces of walkable colliders
    std::vector<Shape> shapes_;
    std::vector<Label> labels_;
    std::vector<glm::vec3> lights_;
    std::vector<float> floors_;
    glm::vec2 min_{0.0f}, max_{0.0f};  // the plan's extent in X and Z
    float pixelsPerUnit_ = 20.0f;
};
