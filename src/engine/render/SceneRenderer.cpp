#include "engine/render/SceneRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"
#include "engine/render/Shaders.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

// The six planes of the view volume, from the combined matrix; a sphere
// entirely outside one of them cannot be seen.
struct Frustum {
    glm::vec4 planes[6];
    explicit Frustum(const glm::mat4& m) {
        glm::mat4 t = glm::transpose(m);
        planes[0] = t[3] + t[0];
        planes[1] = t[3] - t[0];
        planes[2] = t[3] + t[1];
        planes[3] = t[3] - t[1];
        planes[4] = t[3] + t[2];
        planes[5] = t[3] - t[2];
        for (auto& p : planes) p /= glm::length(glm::vec3(p));
    }
    bool Sees(glm::vec3 centre, float radius) const {
        for (const auto& p : planes)
            if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
        return true;
    }
};

// Gamma 2 decoding, matching the scene shader.
glm::vec3 Linear(glm::vec3 srgb) { return srgb * srgb; }

float MaxScale(const glm::mat4& m) {
    return std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}

}  // namespace

SceneRenderer::SceneRenderer(GlDialect dialect, TextureCache& textures, std::string& error) : textures_(textures) {
    std::string defines = "#define MAX_POINT_LIGHTS " + std::to_string(shaders::kMaxPointLights) + "\n";
    if (!program_.Build("scene", shaders::kSceneVertex, shaders::kSceneFragment, dialect, error, defines)) return;
    auto at = [&](const char* name) { return program_.Location(name); };
    u_ = {at("uModel"), at("uNormalMatrix"), at("uViewProjection"), at("uTexture"), at("uColor"), at("uEmissive"),
          at("uEye"), at("uAmbient"), at("uFogColor"), at("uFogDensity"), at("uPointCount"),
          at("uPointPositionRange"), at("uPointColor"), at("uSpotOn"), at("uSpotPositionRange"),
          at("uSpotDirectionOuter"), at("uSpotColorInner")};
}

const GpuMesh* SceneRenderer::Mesh(const std::string& name) {
    auto it = meshes_.find(name);
    if (it != meshes_.end()) return it->second.get();
    auto data = MakePrimitive(name);
    auto& slot = meshes_[name];
    if (data) slot = std::make_unique<GpuMesh>(*data);
    return slot.get();
}

void SceneRenderer::Draw(Engine& engine, glm::ivec2 viewport) {
    stats_ = {};
    const auto& c = atmosphere.clearColor;
    glClearColor(c.r, c.g, c.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    GameObject* cameraObject = engine.FindWithTag("MainCamera");
    Camera* camera = cameraObject ? cameraObject->GetComponent<Camera>() : nullptr;
    if (!camera || !camera->IsActiveAndEnabled() || viewport.x <= 0 || viewport.y <= 0) return;

    glm::mat4 view = camera->ViewMatrix();
    glm::mat4 viewProjection = camera->ProjectionMatrix(float(viewport.x) / float(viewport.y)) * view;
    Gather(engine, viewProjection, view);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Our triangles wind counter-clockwise around their outward normal in
    // world axes; through the left-handed view that shows clockwise on screen.
    glFrontFace(GL_CW);
    program_.Use();
    SetFrameUniforms(engine, viewProjection, camera->transform().Position());

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (const Item& item : opaque_) DrawItem(item);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const Item& item : blended_) DrawItem(item);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

void SceneRenderer::Gather(Engine& engine, const glm::mat4& viewProjection, const glm::mat4& view) {
    opaque_.clear();
    blended_.clear();
    Frustum frustum(viewProjection);
    for (const MeshRenderer* r : RenderScene::Of(engine).Renderers()) {
        const GpuMesh* mesh = r->HasValidMesh() ? Mesh(r->mesh) : nullptr;
        if (!mesh) continue;
        glm::mat4 model = r->transform().WorldMatrix();
        glm::vec3 centre(model[3]);
        float radius = mesh->BoundingRadius() * MaxScale(model);
        if (!frustum.Sees(centre, radius)) {
            ++stats_.culled;
            continue;
        }
        float depth = (view * glm::vec4(centre, 1.0f)).z;
        (r->DrawnMaterial().color.a < 1.0f ? blended_ : opaque_).push_back({r, mesh, model, centre, radius, depth});
    }
    // Near first for the opaque ones (hidden pixels are skipped early), far first for the see-through ones.
    std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) { return a.depth < b.depth; });
    std::sort(blended_.begin(), blended_.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
}

void SceneRenderer::SetFrameUniforms(Engine& engine, const glm::mat4& viewProjection, glm::vec3 eye) {
    glUniformMatrix4fv(u_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(u_.eye, 1, glm::value_ptr(eye));
    glUniform3fv(u_.ambient, 1, glm::value_ptr(atmosphere.ambient));
    glm::vec3 fog = Linear(atmosphere.fogColor);
    glUniform3fv(u_.fogColor, 1, glm::value_ptr(fog));
    glUniform1f(u_.fogDensity, atmosphere.fogDensity);
    glUniform1i(u_.texture, 0);
    glActiveTexture(GL_TEXTURE0);

    lights_.clear();
    const Light* spot = nullptr;
    for (const Light* light : RenderScene::Of(engine).Lights()) {
        if (light->Type() == LightType::Spot) {
            if (!spot) spot = light;
            continue;
        }
        lights_.push_back(
            {light->transform().Position(), std::max(light->range, 1e-3f), Linear(light->color) * light->intensity});
    }
    stats_.pointLights = int(lights_.size());
    glUniform1i(u_.spotOn, spot ? 1 : 0);
    if (!spot) return;
    float outer = glm::radians(std::clamp(spot->spotAngle, 1.0f, 179.0f)) * 0.5f;
    glm::vec4 positionRange(spot->transform().Position(), std::max(spot->range, 1e-3f));
    glm::vec4 directionOuter(spot->transform().Forward(), std::cos(outer));
    glm::vec4 colorInner(Linear(spot->color) * spot->intensity, std::cos(outer * 0.7f));
    glUniform4fv(u_.spotPositionRange, 1, glm::value_ptr(positionRange));
    glUniform4fv(u_.spotDirectionOuter, 1, glm::value_ptr(directionOuter));
    glUniform4fv(u_.spotColorInner, 1, glm::value_ptr(colorInner));
}

void SceneRenderer::DrawItem(const Item& item) {
    const Material& material = item.renderer->DrawnMaterial();
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
    glUniformMatrix4fv(u_.model, 1, GL_FALSE, glm::value_ptr(item.model));
    glUniformMatrix3fv(u_.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glm::vec4 color(Linear(glm::vec3(material.color)), material.color.a);
    glm::vec3 emissive = Linear(material.emissive);
    glUniform4fv(u_.color, 1, glm::value_ptr(color));
    glUniform3fv(u_.emissive, 1, glm::value_ptr(emissive));
    glBindTexture(GL_TEXTURE_2D, textures_.Get(material.texture));

    PickLights(lights_, item.centre, item.radius, shaders::kMaxPointLights, picked_);
    glm::vec4 positionRange[shaders::kMaxPointLights];
    glm::vec3 colors[shaders::kMaxPointLights];
    for (size_t i = 0; i < picked_.size(); ++i) {
        const auto& light = lights_[picked_[i]];
        positionRange[i] = glm::vec4(light.position, light.range);
        colors[i] = light.color;
    }
    auto count = GLsizei(picked_.size());
    glUniform1i(u_.pointCount, count);
    if (count > 0) {
        glUniform4fv(u_.pointPositionRange, count, glm::value_ptr(positionRange[0]));
        glUniform3fv(u_.pointColor, count, glm::value_ptr(colors[0]));
    }
    stats_.lightsShaded += count;
    ++stats_.drawn;
    item.mesh->Bind();
    item.mesh->Draw();
}

}  // namespace engine
