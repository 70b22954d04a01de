/*
 * Draws the 3D view of one frame through the main camera. Draw first moves the warm-up along, then
 * collects the lights, then the visible renderers as items, which it sorts and joins into
 * instanced runs. The runs go out in three passes: depth only, opaque shading, blended. The lights
 * must be gathered before the items, as each item keeps indices into lights_. After a background
 * load the warm-up uploads pictures and tries out programs, a little each frame.
 */
#include "engine/render/SceneRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

// The six planes of the view volume, from the combined matrix; a sphere
// entirely outside one of them cannot be seen.
struct Frustum {
    glm::vec4 planes[6];
    explicit Frustum(const glm::mat4& m) {
        // glm stores columns, so after the transpose t[i] is row i of the matrix. A point is
        // inside when -w <= x <= w, and likewise for y and z; row 3 plus or minus another row
        // gives each of these bounds as a plane that is positive on the inside.
        glm::mat4 t = glm::transpose(m);
        planes[0] = t[3] + t[0];
        planes[1] = t[3] - t[0];
        planes[2] = t[3] + t[1];
        planes[3] = t[3] - t[1];
        planes[4] = t[3] + t[2];
        planes[5] = t[3] - t[2];
        // With normals of length 1 the plane equation yields a true distance, which Sees can
        // compare with a radius.
        for (auto& p : planes) p /= glm::length(glm::vec3(p));
    }
    // A centre 3 units outside a plane is rejected with radius 2 and kept with radius 4. The test
    // errs towards keeping: a sphere past a corner of the volume may pass all six planes, which
    // costs a draw but loses nothing from the picture.
    bool Sees(glm::vec3 centre, float radius) const {
        for (const auto& p : planes)
            if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
        return true;
    }
};

// Gamma 2 decoding, matching the scene shader.
glm::vec3 Linear(glm::vec3 srgb) { return srgb * srgb; }

// The columns hold the object's scaled axes, so the longest one tells how far the bounding sphere
// can grow: scale (1, 3, 2) turns radius 0.5 into 1.5.
float MaxScale(const glm::mat4& m) {
    return std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}

}  // namespace

// With density 0.02 this is about 2.884 / 0.02 = 144 units. Without fog it is infinite, so the
// distance test in Gather culls nothing.
float Atmosphere::FogOutDistance() const {
    // exp(-(density * d)^2) = 1/4096  =>  d = sqrt(ln 4096) / density
    return fogDensity > 0.0f ? std::sqrt(std::log(4096.0f)) / fogDensity : std::numeric_limits<float>::infinity();
}

SceneRenderer::SceneRenderer(GlDialect dialect, TextureCache& textures, std::string& error)
    : dialect_(dialect), textures_(textures) {
    // No spot and one (a flashlight) are the usual frames; more spots are built when first shining.
    if (!depth_.shader.Build("scene depth", shaders::kSceneVertex, shaders::kDepthFragment, dialect_, error)) return;
    depth_.u.viewProjection = depth_.shader.Location("uViewProjection");
    // The programs for one spot are tried only if those for none were built, so `error` keeps the
    // first failure.
    if (BuildPrograms(0, error)) BuildPrograms(1, error);
}

// Builds one program for each number of point lights from 0 to kMaxPointLights, all with the same
// number of spots. It stops at the first failure, which leaves the later entries unbuilt.
bool SceneRenderer::BuildPrograms(int spots, std::string& error) {
    for (int lamps = 0; lamps <= shaders::kMaxPointLights; ++lamps) {
        Program& p = programs_[size_t(spots)][size_t(lamps)];
        std::string defines =
            "#define POINT_LIGHTS " + std::to_string(lamps) + "\n#define SPOT_LIGHTS " + std::to_string(spots) + "\n";
        std::string name = "scene (" + std::to_string(lamps) + " lamps, " + std::to_string(spots) + " spots)";
        if (!p.shader.Build(name, shaders::kSceneVertex, shaders::kSceneFragment, dialect_, error, defines)) return false;
        auto at = [&](const char* uniform) { return p.shader.Location(uniform); };
        // The values are matched by position, so this order must follow that of the fields in
        // Uniforms.
        p.u = {at("uViewProjection"), at("uTexture"), at("uEye"), at("uAmbient"), at("uFogColor"), at("uFogDensity"),
               at("uPointPositionRange"), at("uPointColor"), at("uSpotPositionRange"), at("uSpotDirectionOuter"),
               at("uSpotColorInner")};
    }
    return true;
}

// Builds a shape's GPU mesh on first use. An unknown name is stored as null too, so it is looked
// up among the primitives only once.
const GpuMesh* SceneRenderer::Mesh(const std::string& name) {
    auto it = meshes_.find(name);
    if (it != meshes_.end()) return it->second.get();
    const MeshData* data = FindPrimitive(name);
    auto& slot = meshes_[name];
    if (data) {
        slot = std::make_unique<GpuMesh>(*data);
        instances_.Attach(*slot);
    }
    return slot.get();
}

// In the frame of a background load, lists the pictures that the renderers' materials name and
// that are not held yet, and queues the warm draws. In every frame it then uploads at most one
// picture, and none while the next in turn is still being decoded.
void SceneRenderer::WarmUp(Engine& engine) {
    loadFrame_ = engine.Scenes().BackgroundLoadThisFrame();
    if (loadFrame_) {
        bool anyBlended = false;
        for (const MeshRenderer* r : RenderScene::Of(engine).Renderers()) {
            anyBlended = anyBlended || r->DrawnMaterial().color.a < 1.0f;
            // Goes through the whole list, not just the drawn entry, so a material swapped in
            // later has its picture ready.
            for (const Material& m : r->materials) {
                if (m.texture.empty()) continue;
                if (warmPicture_.empty()) warmPicture_ = m.texture;
                if (!textures_.Has(m.texture) && std::find(warmUp_.begin(), warmUp_.end(), m.texture) == warmUp_.end())
                    warmUp_.push_back(m.texture);
            }
        }
        QueueWarmDraws(anyBlended);
        textures_.Prefetch(warmPicture_);  // the pictured ways wait for it
        // Uploading takes from the back of the list, so decoding is asked for in that order as
        // well.
        for (auto it = warmUp_.rbegin(); it != warmUp_.rend(); ++it) textures_.Prefetch(*it);
    }
    // Decoded off this thread; uploaded here, one a frame, once ready.
    if (warmUp_.empty() || !textures_.Ready(warmUp_.back())) return;
    textures_.Get(warmUp_.back());
    warmUp_.pop_back();
}

// The depth pass, and every program of no and one spot light (the usual
// frames) opaque and, if the scene has see-through objects, blended, each with
// and without a picture.
void SceneRenderer::QueueWarmDraws(bool anyBlended) {
    // Drops what is left from an earlier load; the queue is filled again from scratch.
    warmDraws_.clear();
    for (int spots = 0; spots <= 1; ++spots)
        for (const Program& program : programs_[size_t(spots)])
            for (bool blended : {false, true})
                for (bool pictured : {false, true})
                    if (!blended || anyBlended) warmDraws_.push_back({&program, blended, pictured});
    // Pushed last and therefore drawn first, since WarmDrawOne takes from the back.
    warmDraws_.push_back({&depth_, false, false});
}

// Draws a box into one pixel of the corner with the next way of drawing; the
// new scene is not shown yet (it loads behind the black screen) and the next
// frame clears the pixel.
void SceneRenderer::WarmDrawOne() {
    if (warmDraws_.empty() || loadFrame_) return;  // the frame that creates the scene has work enough
    WarmDraw w = warmDraws_.back();
    // Returns before the pop, so the same entry is tried again next frame.
    if (w.pictured && !textures_.Ready(warmPicture_)) return;  // still being decoded
    warmDraws_.pop_back();
    const GpuMesh* box = Mesh("box");
    if (!box || w.program->shader.Id() == 0) return;
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    // These states copy those of the pass in Draw that uses the program, since a driver may put
    // off part of its work until a program is first drawn with a given state.
    if (w.program == &depth_) {
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glDepthMask(GL_TRUE);
        glDepthFunc(GL_LESS);
    } else {
        glDepthMask(GL_FALSE);
        glDepthFunc(w.blended ? GL_LESS : GL_LEQUAL);
    }
    if (w.blended) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    glBindTexture(GL_TEXTURE_2D, w.pictured ? textures_.Get(warmPicture_) : textures_.White());
    w.program->shader.Use();
    instances_.Clear();
    instances_.Add({glm::mat4(1.0f), glm::vec4(1.0f), glm::vec3(0.0f), glm::vec2(1.0f)});
    instances_.Upload();
    box->Bind();
    instances_.Point(0);
    box->Draw(1);
    // Puts the state back. glClear obeys the scissor box, the colour mask and the depth mask, so
    // the next clear would miss pixels or depths if these stayed as set above.
    glDisable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

void SceneRenderer::Draw(Engine& engine, glm::ivec2 viewport, bool shown) {
    stats_ = {};
    WarmUp(engine);
    const auto& c = atmosphere.clearColor;
    glClearColor(c.r, c.g, c.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // A hidden view is treated like one without a camera: it is cleared, one warm draw is made,
    // and nothing else happens.
    GameObject* cameraObject = shown ? engine.FindWithTag("MainCamera") : nullptr;
    Camera* camera = cameraObject ? cameraObject->GetComponent<Camera>() : nullptr;
    if (!camera || !camera->IsActiveAndEnabled() || viewport.x <= 0 || viewport.y <= 0) {
        WarmDrawOne();
        return;
    }

    glm::mat4 view = camera->ViewMatrix();
    frame_.viewProjection = camera->ProjectionMatrix(float(viewport.x) / float(viewport.y)) * view;
    frame_.eye = camera->transform().Position();
    // Needs frame_.eye, and sets the spot count that picks the row of programs below as well as
    // the lights_ that Gather hands out.
    GatherLights(engine);
    // BuildPrograms fills a row from front to back, so a built last entry means the whole row is
    // there.
    if (programs_[size_t(frame_.spotCount)].back().shader.Id() == 0) {
        std::string error;
        if (!BuildPrograms(frame_.spotCount, error)) {
            spotLimit_ = frame_.spotCount - 1;  // the strongest come first: the rest are left out
            engine.Fault(error + "; at most " + std::to_string(spotLimit_) + " spot lights shine");
            frame_.spotCount = stats_.spotLights = spotLimit_;
        }
    }
    Gather(engine, frame_.viewProjection, view, frame_.eye);
    // The depth pass goes by mesh, near to far within each; the shading pass by
    // look (every pixel's depth is known by then, so its order costs nothing);
    // see-through objects far to near, as blending needs.
    instances_.Clear();
    std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
        return a.shape != b.shape ? a.shape < b.shape : a.depth < b.depth;
    });
    // AddRuns has to follow each sort directly, because it stores the instances in the order the
    // items have at that moment. The opaque items are therefore stored twice, once for each pass.
    AddRuns(opaque_, depthRuns_, [](const Item& a, const Item& b) { return a.shape == b.shape; });
    // The light count comes first since it selects the program, which keeps program switches few.
    // Lights compare in their picked order, so the same lights in another order start a new run.
    auto look = [](const Item& i) { return std::tie(i.lightCount, i.lights, i.texture, i.shape); };
    std::sort(opaque_.begin(), opaque_.end(), [&](const Item& a, const Item& b) { return look(a) < look(b); });
    auto alike = [&](const Item& a, const Item& b) { return look(a) == look(b); };
    AddRuns(opaque_, opaqueRuns_, alike);
    // Joins only neighbours, so the far to near order stays as Gather sorted it.
    AddRuns(blended_, blendedRuns_, alike);
    instances_.Upload();

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Our triangles wind counter-clockwise around their outward normal in
    // world axes; through the left-handed view that shows clockwise on screen.
    glFrontFace(GL_CW);
    glActiveTexture(GL_TEXTURE0);
    // Other code may have bound its own program, texture or mesh since the last frame, so what was
    // remembered no longer counts. Clearing current_ also makes UseProgram send this frame's
    // uniforms again.
    current_ = nullptr;
    boundTexture_ = 0;
    boundMesh_ = nullptr;

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    DrawDepths();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The depth pass has already stored these same surfaces, from the same vertex source and
    // matrix. GL_LESS would reject them at equal depth; GL_LEQUAL lets just the front surface
    // through to the costly shading.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    DrawRuns(opaqueRuns_);
    glDepthFunc(GL_LESS);
    // Depth writes are still off here: blended objects are hidden by opaque ones in front of them,
    // but do not hide each other.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    DrawRuns(blendedRuns_);
    // Must be on again before the next frame, or glClear would leave the old depths in place.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
    // Comes last because it clears the instances that the runs above refer to.
    WarmDrawOne();
}

void SceneRenderer::GatherLights(Engine& engine) {
    lights_.clear();
    spots_.clear();
    spotReach_.clear();
    // A spot can light something in view only if its range reaches into the
    // fog's reach around the eye; the nearest and brightest of those win.
    const float fogOut = atmosphere.FogOutDistance();
    for (const Light* light : RenderScene::Of(engine).Lights()) {
        glm::vec3 color = Linear(light->color) * light->intensity;
        // The floor keeps the later 1 / range² finite: a range of 0 becomes 0.001 and gives a
        // million.
        float range = std::max(light->range, 1e-3f);
        if (light->Type() == LightType::Spot) {
            // spots_ and spotReach_ grow together, so an index picked from one also fits the
            // other.
            spots_.push_back(light);
            spotReach_.push_back({light->transform().Position(), range + fogOut, color});
        } else {
            lights_.push_back({light->transform().Position(), range, color});
        }
    }
    stats_.pointLights = int(lights_.size());
    // The result lives in the picker's buffer, which Gather's first Pick overwrites, so it is used
    // up here.
    const auto& picked = picker_.Pick(spotReach_, frame_.eye, 0.0f, size_t(spotLimit_));
    frame_.spotCount = int(picked.size());
    stats_.spotLights = frame_.spotCount;
    for (size_t i = 0; i < picked.size(); ++i) SetSpotUniforms(i, *spots_[picked[i]]);
}

// Packs a spot into three vec4 arrays, each w holding a number ready for the shader. spotAngle is
// the full cone in degrees: 60 gives an outer half angle of 30 (cosine 0.866) and an inner one of
// 21 (cosine 0.934). The clamp to 179 keeps the half angle below 90, so its cosine stays positive.
void SceneRenderer::SetSpotUniforms(size_t slot, const Light& spot) {
    float outer = glm::radians(std::clamp(spot.spotAngle, 1.0f, 179.0f)) * 0.5f;
    float range = std::max(spot.range, 1e-3f);
    frame_.spotPositionRange[slot] = glm::vec4(spot.transform().Position(), 1.0f / (range * range));
    frame_.spotDirectionOuter[slot] = glm::vec4(spot.transform().Forward(), std::cos(outer));
    frame_.spotColorInner[slot] = glm::vec4(Linear(spot.color) * spot.intensity, std::cos(outer * 0.7f));
}

// Turns each renderer that can be seen into an Item, holding all that the passes need, and sorts
// it by alpha into opaque_ or blended_.
void SceneRenderer::Gather(Engine& engine, const glm::mat4& viewProjection, const glm::mat4& view, glm::vec3 eye) {
    opaque_.clear();
    blended_.clear();
    Frustum frustum(viewProjection);
    const float fogOut = atmosphere.FogOutDistance();
    for (const MeshRenderer* r : RenderScene::Of(engine).Renderers()) {
        const GpuMesh* mesh = r->HasValidMesh() ? Mesh(r->mesh) : nullptr;
        if (!mesh) continue;
        glm::mat4 model = r->transform().WorldMatrix();
        glm::vec3 centre(model[3]);
        float radius = mesh->BoundingRadius() * MaxScale(model);
        // Fog hides an object once even the nearest point of its sphere is too far: with a limit
        // of 144, an object 150 away stays with radius 10 (140) and goes with radius 5 (145).
        if (!frustum.Sees(centre, radius) || glm::distance(centre, eye) - radius > fogOut) {
            ++stats_.culled;
            continue;
        }
        const Material& material = r->DrawnMaterial();
        InstanceData instance{model, glm::vec4(Linear(glm::vec3(material.color)), material.color.a),
                              Linear(material.emissive), material.tiling};
        // The depth is the centre's z in view space, which grows away from the eye in a
        // left-handed view.
        Item item{r->mesh, mesh, textures_.Get(material.texture), instance, (view * glm::vec4(centre, 1.0f)).z, {}, 0};
        // The indices are copied into the item at once, as the next Pick reuses the buffer. They
        // hold for this frame only, because GatherLights refills lights_.
        for (size_t i : picker_.Pick(lights_, centre, radius, shaders::kMaxPointLights))
            item.lights[size_t(item.lightCount++)] = uint32_t(i);
        (material.color.a < 1.0f ? blended_ : opaque_).push_back(item);
    }
    std::sort(blended_.begin(), blended_.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
}

template <class Alike>
void SceneRenderer::AddRuns(const std::vector<Item>& items, std::vector<Run>& runs, Alike alike) {
    // Items A, A, B, A give the runs A (first 0, count 2), B (2, 1) and A (3, 1). A run is drawn
    // with one call, so its instances must lie next to each other; that holds because each item is
    // added as it is visited.
    runs.clear();
    for (const Item& item : items) {
        size_t index = instances_.Add(item.instance);
        if (!runs.empty() && alike(runs.back().item, item)) ++runs.back().count;
        else runs.push_back({item, index, 1});
    }
}

void SceneRenderer::DrawDepths() {
    if (depthRuns_.empty()) return;
    depth_.shader.Use();
    // Noted so that the first UseProgram after this pass sees a different program and switches.
    current_ = &depth_;
    glUniformMatrix4fv(depth_.u.viewProjection, 1, GL_FALSE, glm::value_ptr(frame_.viewProjection));
    for (const Run& run : depthRuns_) {
        BindMesh(run.item.mesh);
        instances_.Point(run.first);
        run.item.mesh->Draw(run.count);
    }
}

void SceneRenderer::DrawRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        // Comes before DrawRun, which writes the point lights to the uniforms of current_.
        UseProgram(run.item.lightCount);
        DrawRun(run);
    }
}

void SceneRenderer::BindMesh(const GpuMesh* mesh) {
    // Runs of one shape often follow each other, and the memory carries over from pass to pass.
    if (boundMesh_ == mesh) return;
    mesh->Bind();
    boundMesh_ = mesh;
}

// Picks the program by spot and point light count. Uniform values belong to a program object, so
// those shared by the whole frame are sent after each switch.
void SceneRenderer::UseProgram(int lightCount) {
    const Program& p = programs_[size_t(frame_.spotCount)][size_t(lightCount)];
    if (current_ == &p) return;
    current_ = &p;
    ++stats_.programSwitches;
    p.shader.Use();
    const Uniforms& u = p.u;
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(frame_.viewProjection));
    glUniform3fv(u.eye, 1, glm::value_ptr(frame_.eye));
    glUniform3fv(u.ambient, 1, glm::value_ptr(atmosphere.ambient));
    glm::vec3 fog = Linear(atmosphere.fogColor);
    glUniform3fv(u.fogColor, 1, glm::value_ptr(fog));
    glUniform1f(u.fogDensity, atmosphere.fogDensity);
    // Unit 0 matches the glActiveTexture call in Draw.
    glUniform1i(u.texture, 0);
    if (frame_.spotCount == 0) return;
    glUniform4fv(u.spotPositionRange, frame_.spotCount, glm::value_ptr(frame_.spotPositionRange[0]));
    glUniform4fv(u.spotDirectionOuter, frame_.spotCount, glm::value_ptr(frame_.spotDirectionOuter[0]));
    glUniform4fv(u.spotColorInner, frame_.spotCount, glm::value_ptr(frame_.spotColorInner[0]));
}

void SceneRenderer::DrawRun(const Run& run) {
    const Item& item = run.item;
    if (item.texture != boundTexture_) {
        glBindTexture(GL_TEXTURE_2D, item.texture);
        boundTexture_ = item.texture;
    }
    // The items of a run have equal lights, so the first item's list serves them all. Neighbouring
    // runs may share a program yet differ in lights, so these uniforms are sent for each run.
    if (item.lightCount > 0) {
        const Uniforms& u = current_->u;
        glm::vec4 positionRange[shaders::kMaxPointLights];
        glm::vec3 colors[shaders::kMaxPointLights];
        for (int i = 0; i < item.lightCount; ++i) {
            const auto& light = lights_[item.lights[size_t(i)]];
            positionRange[i] = glm::vec4(light.position, 1.0f / (light.range * light.range));
            colors[i] = light.color;
        }
        glUniform4fv(u.pointPositionRange, item.lightCount, glm::value_ptr(positionRange[0]));
        glUniform3fv(u.pointColor, item.lightCount, glm::value_ptr(colors[0]));
    }
    // Counts a light once per object it shades: 3 lights on a run of 5 add 15.
    stats_.lightsShaded += item.lightCount * run.count;
    stats_.drawn += run.count;
    ++stats_.batches;
    BindMesh(item.mesh);
    instances_.Point(run.first);
    item.mesh->Draw(run.count);
}

}  // namespace engine
