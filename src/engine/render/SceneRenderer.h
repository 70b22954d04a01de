#pragma once
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/GpuMesh.h"
#include "engine/render/LightPicker.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

class Engine;
class MeshRenderer;
class TextureCache;

// The look of the dark: a faint ambient light and a near-black fog that
// swallows what lies beyond the lamps and the flashlight.
struct Atmosphere {
    glm::vec3 ambient{0.012f, 0.013f, 0.018f};  // linear light
    glm::vec3 fogColor{0.012f, 0.012f, 0.016f};  // sRGB
    glm::vec3 clearColor{0.012f, 0.012f, 0.016f};
    float fogDensity = 0.07f;                     // per unit; half the colour is gone at ~12 units
};

// Draws the 3D view through the main camera: every MeshRenderer taking part,
// culled against the view, each shaded by its strongest few point lights, the
// one spot light (the flashlight), the ambient light and the fog.
class SceneRenderer {
public:
    struct Stats {
        int drawn = 0;
        int culled = 0;
        int pointLights = 0;   // lit point lights in the scene
        int lightsShaded = 0;  // point lights summed over every draw
    };

    SceneRenderer(GlDialect dialect, TextureCache& textures, std::string& error);
    bool Ok() const { return program_.Id() != 0; }
    void Draw(Engine& engine, glm::ivec2 viewport);
    const Stats& LastStats() const { return stats_; }
    Atmosphere atmosphere;

private:
    struct Item {
        const MeshRenderer* renderer;
        const GpuMesh* mesh;
        glm::mat4 model;
        glm::vec3 centre;
        float radius;
        float depth;  // along the view
    };
    struct Uniforms {
        int model, normalMatrix, viewProjection, texture, color, emissive, eye, ambient, fogColor, fogDensity,
            pointCount, pointPositionRange, pointColor, spotOn, spotPositionRange, spotDirectionOuter, spotColorInner;
    };
    const GpuMesh* Mesh(const std::string& name);
    void Gather(Engine& engine, const glm::mat4& viewProjection, const glm::mat4& view);
    void SetFrameUniforms(Engine& engine, const glm::mat4& viewProjection, glm::vec3 eye);
    void DrawItem(const Item& item);

    ShaderProgram program_;
    Uniforms u_{};
    TextureCache& textures_;
    std::map<std::string, std::unique_ptr<GpuMesh>, std::less<>> meshes_;
    std::vector<Item> opaque_, blended_;
    std::vector<PointLightData> lights_;
    std::vector<size_t> picked_;
    Stats stats_;
};

}  // namespace engine
