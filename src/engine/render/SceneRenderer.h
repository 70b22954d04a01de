#pragma once
#include <array>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/GpuMesh.h"
#include "engine/render/InstanceBuffer.h"
#include "engine/render/LightPicker.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Shaders.h"

namespace engine {

class Engine;
class Light;
class MeshRenderer;
class TextureCache;

// The look of the dark: a faint ambient light and a near-black fog that
// swallows what lies beyond the lights.
struct Atmosphere {
    glm::vec3 ambient{0.012f, 0.013f, 0.018f};  // linear light
    glm::vec3 fogColor{0.012f, 0.012f, 0.016f};  // sRGB
    glm::vec3 clearColor{0.012f, 0.012f, 0.016f};
    float fogDensity = 0.07f;                     // per unit; half the colour is gone at ~12 units

    // Beyond this distance the fog leaves less than 1/4096 of a surface's colour.
    float FogOutDistance() const;
};

// Draws the 3D view through the main camera: every MeshRenderer taking part,
// culled against the view and against the fog's reach, each shaded by its
// strongest few point lights, the frame's spot lights (the nearest and
// brightest kMaxSpotLights whose range comes within the fog's reach of the eye), the
// ambient light and the fog. The opaque objects' depths are laid first (by
// mesh, near to far within each), so that the shading pass (grouped by number of
// lamps, one program each) shades every pixel once. Objects alike (mesh,
// picture, lamps) are drawn together, one instanced draw for each run of them:
// a software driver's cost per draw is paid per run, not per object.
class SceneRenderer {
public:
    struct Stats {
        int drawn = 0;
        int batches = 0;       // draws of the shading passes, each one run of objects alike
        int culled = 0;        // outside the view or lost in the fog
        int programSwitches = 0;
        int pointLights = 0;   // lit point lights in the scene
        int lightsShaded = 0;  // point lights summed over every draw
        int spotLights = 0;    // spot lights shading the frame
    };

    SceneRenderer(GlDialect dialect, TextureCache& textures, std::string& error);
    bool Ok() const { return programs_[1].back().shader.Id() != 0 && depth_.shader.Id() != 0; }
    // Draws the view of the camera tagged "MainCamera" if `shown` (not hidden
    // behind the interface). After a background scene load it also reads the new
    // scene's pictures and makes the driver ready each program in each way the
    // scene will draw with it, one a frame, shown or not, so the frame that first
    // shows the scene does neither all at once (a software driver builds a
    // program's code for each way it draws on first use).
    void Draw(Engine& engine, glm::ivec2 viewport, bool shown = true);
    const Stats& LastStats() const { return stats_; }
    Atmosphere atmosphere;

private:
    void WarmUp(Engine& engine);
    struct Item {
        std::string_view shape;  // the mesh's name: sorting by it keeps the order the same from run to run
        const GpuMesh* mesh;
        unsigned texture;
        InstanceData instance;
        float depth;  // along the view
        std::array<uint32_t, shaders::kMaxPointLights> lights;  // indices into lights_, unused ones 0
        int lightCount;
    };
    // Items drawn by one instanced draw: instances first to first + count - 1, looking like `item`.
    struct Run {
        Item item;
        size_t first;
        int count;
    };
    struct Uniforms {
        int viewProjection, texture, eye, ambient, fogColor, fogDensity, pointPositionRange, pointColor,
            spotPositionRange, spotDirectionOuter, spotColorInner;
    };
    // One program per number of point lights and of spot lights, with its uniform locations.
    struct Program {
        ShaderProgram shader;
        Uniforms u{};
    };
    // One way of drawing to make ready: a program, see-through or not, with a picture or not.
    struct WarmDraw {
        const Program* program;
        bool blended;
        bool pictured;
    };
    void QueueWarmDraws(bool anyBlended);
    void WarmDrawOne();
    // What every program is given once per frame.
    struct FrameUniforms {
        glm::mat4 viewProjection;
        glm::vec3 eye;
        int spotCount;
        std::array<glm::vec4, shaders::kMaxSpotLights> spotPositionRange, spotDirectionOuter, spotColorInner;
    };
    // The programs for frames with `spots` spot lights.
    bool BuildPrograms(int spots, std::string& error);
    const GpuMesh* Mesh(const std::string& name);
    void GatherLights(Engine& engine);
    void SetSpotUniforms(size_t slot, const Light& spot);
    void Gather(Engine& engine, const glm::mat4& viewProjection, const glm::mat4& view, glm::vec3 eye);
    // Adds the items' instances in their order, a run for each stretch of items `alike`.
    template <class Alike>
    void AddRuns(const std::vector<Item>& items, std::vector<Run>& runs, Alike alike);
    void DrawDepths();
    void DrawRuns(const std::vector<Run>& runs);
    void BindMesh(const GpuMesh* mesh);
    void UseProgram(int lightCount);
    void DrawRun(const Run& run);

    GlDialect dialect_;
    int spotLimit_ = shaders::kMaxSpotLights;  // lowered should the programs for more fail to build
    std::array<std::array<Program, shaders::kMaxPointLights + 1>, shaders::kMaxSpotLights + 1> programs_;  // [spots][lamps]
    Program depth_;  // the depth pass's
    const Program* current_ = nullptr;
    FrameUniforms frame_{};
    unsigned boundTexture_ = 0;
    const GpuMesh* boundMesh_ = nullptr;
    TextureCache& textures_;
    std::vector<std::string> warmUp_;  // pictures still to upload, last first
    std::vector<WarmDraw> warmDraws_;  // ways still to draw once, last first
    std::string warmPicture_;          // a picture of the new scene, for the pictured ways
    bool loadFrame_ = false;           // this frame created the scene loaded in the background
    std::map<std::string, std::unique_ptr<GpuMesh>, std::less<>> meshes_;
    std::vector<Item> opaque_, blended_;
    std::vector<Run> depthRuns_, opaqueRuns_, blendedRuns_;
    InstanceBuffer instances_;
    std::vector<PointLightData> lights_;
    std::vector<const Light*> spots_;
    std::vector<PointLightData> spotReach_;  // the spots as the picker sees them, reaching as far as they can be seen
    LightPicker picker_;
    Stats stats_;
};

}  // namespace engine
