// Renderers, lights and the camera as content sees them; no window needed.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"
#include "support/TestWorld.h"

namespace {

using test::TestWorld;

bool Lit(TestWorld& w, const std::string& name) {
    const auto& lights = engine::RenderScene::Of(w.E()).Lights();
    return std::any_of(lights.begin(), lights.end(), [&](engine::Light* l) { return l->gameObject().Name() == name; });
}

TEST(RenderComponents, LightShinesExactlyWhileActiveAndEnabled) {
    TestWorld w({{"Main", std::string(R"({"objects": [
        {"name": "Focos", "children": [{"name": "Bulb", "components": [{"type": "Light", "range": 6}]}]},
        {"name": "Off", "active": false, "components": [{"type": "Light"}]}]})")}});
    w.Start();
    EXPECT_TRUE(Lit(w, "Bulb"));
    EXPECT_FALSE(Lit(w, "Off"));

    engine::GameObject* focos = w.Find("Focos");
    focos->SetActive(false);  // the parent switches its child off
    EXPECT_FALSE(Lit(w, "Bulb"));
    focos->SetActive(true);
    EXPECT_TRUE(Lit(w, "Bulb"));
    w.Find("Bulb")->GetComponent<engine::Light>()->SetEnabled(false);
    EXPECT_FALSE(Lit(w, "Bulb"));
    w.E().Remove(focos);
    w.Frames(1);
    EXPECT_TRUE(engine::RenderScene::Of(w.E()).Lights().empty());
}

// The renderers are drawn in the order they joined: one that leaves takes none
// of the others' places, and one that comes back joins at the end.
TEST(RenderComponents, RenderersKeepTheirOrderAsOthersComeAndGo) {
    TestWorld w({{"Main", std::string(R"({"objects": [
        {"name": "A", "components": [{"type": "MeshRenderer"}]}, {"name": "B", "components": [{"type": "MeshRenderer"}]},
        {"name": "C", "components": [{"type": "MeshRenderer"}]}, {"name": "D", "components": [{"type": "MeshRenderer"}]},
        {"name": "E", "components": [{"type": "MeshRenderer"}]}]})")}});
    w.Start();
    auto drawn = [&] {
        std::string names;
        for (const engine::MeshRenderer* r : engine::RenderScene::Of(w.E()).Renderers()) names += r->gameObject().Name();
        return names;
    };
    EXPECT_EQ(drawn(), "ABCDE");
    engine::GameObject *b = w.Find("B"), *d = w.Find("D");
    b->SetActive(false);
    d->SetActive(false);
    b->SetActive(true);  // joins while D's place is still empty
    EXPECT_EQ(drawn(), "ACEB");
    w.E().Remove(w.Find("A"));
    w.Find("C")->GetComponent<engine::MeshRenderer>()->SetEnabled(false);
    w.Frames(1);
    EXPECT_EQ(drawn(), "EB");
    w.Find("E")->SetActive(false);  // leaves from the place it moved to
    d->SetActive(true);
    EXPECT_EQ(drawn(), "BD");
}

TEST(RenderComponents, SwappingTheFirstMaterialKeepsTheOthers) {
    TestWorld w({{"Main", std::string(R"({"objects": [{"name": "Lamp", "components": [{"type": "MeshRenderer", "mesh": "sphere",
        "materials": [{"color": [0.2, 0.2, 0.2, 1]}, {"emissive": [1, 1, 0], "texture": "glass", "tiling": [3, 2]}]}]}]})")}});
    w.Start();
    auto* r = w.Find("Lamp")->GetComponent<engine::MeshRenderer>();
    ASSERT_EQ(r->materials.size(), 2u);
    EXPECT_EQ(r->GetMaterial(1).texture, "glass");
    EXPECT_EQ(r->GetMaterial(1).tiling, glm::vec2(3, 2));
    EXPECT_EQ(r->GetMaterial(0).tiling, glm::vec2(1, 1)) << "a picture covers each face once unless told otherwise";
    engine::Material lit{{1, 0.9f, 0.6f, 1}, {1, 0.8f, 0.4f}, ""};
    r->SetMaterial(0, lit);
    EXPECT_EQ(r->DrawnMaterial(), lit);
    EXPECT_EQ(r->GetMaterial(1).emissive, glm::vec3(1, 1, 0));

    // A wrong index is a content fault, never a crash.
    r->SetMaterial(5, lit);
    EXPECT_EQ(r->GetMaterial(7), engine::Material{});
    EXPECT_EQ(w.Count("fault"), 2u);
    EXPECT_EQ(r->materials.size(), 2u);
}

TEST(RenderComponents, BadValuesAreReported) {
    // A malformed material, an unknown shape or light type stops the load with file, object and field.
    struct Case {
        const char* component;
        const char* field;
        const char* message;
    };
    const Case cases[] = {
        {R"({"type": "MeshRenderer", "materials": [{"colour": [1, 1, 1, 1]}]})", "MeshRenderer.materials",
         "unknown material key 'colour'"},
        {R"({"type": "MeshRenderer", "mesh": "cube"})", "MeshRenderer.mesh", "unknown shape \"cube\""},
        {R"({"type": "Light", "lightType": "torch"})", "Light.lightType", "expected point or spot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        TestWorld bad({{"Main", std::string(R"({"objects": [{"name": "Wall", "components": [)") + c.component + "]}]}"}});
        std::vector<engine::ContentError> errors;
        EXPECT_EQ(bad.E().GetContent().Scene("Main", errors), nullptr);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].file, "scenes/Main.json");
        EXPECT_EQ(errors[0].objectPath, "Wall");
        EXPECT_EQ(errors[0].field, c.field);
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].ToString();
    }
}

TEST(RenderComponents, CameraKeepsPlusXOnTheRightAndPlusYUp) {
    TestWorld w({{"Main", std::string(R"({"objects": [{"name": "Cam", "tag": "MainCamera", "position": [1, 2, 3],
        "rotation": [0, 90, 0], "scale": [3, 3, 3], "components": [{"type": "Camera", "fieldOfView": 50}]}]})")}});
    w.Start();
    auto* cam = w.Find("Cam")->GetComponent<engine::Camera>();
    glm::mat4 vp = cam->ProjectionMatrix(16.0f / 9.0f) * cam->ViewMatrix();
    auto ndc = [&](glm::vec3 world) {
        glm::vec4 c = vp * glm::vec4(world, 1.0f);
        return glm::vec3(c) / c.w;
    };
    const auto& t = cam->transform();
    glm::vec3 ahead = t.Position() + 5.0f * t.Forward();
    EXPECT_NEAR(ndc(ahead).x, 0.0f, 1e-5f);
    EXPECT_NEAR(ndc(ahead).y, 0.0f, 1e-5f);
    EXPECT_GT(ndc(ahead + t.Right()).x, 0.1f);
    EXPECT_GT(ndc(ahead + t.Up()).y, 0.1f);
    EXPECT_LT(ndc(ahead + t.Up()).x, 1e-5f);
    // Nearer points have smaller depth; points behind the camera fall outside.
    EXPECT_LT(ndc(t.Position() + 2.0f * t.Forward()).z, ndc(ahead).z);
    EXPECT_LT((vp * glm::vec4(t.Position() - t.Forward(), 1.0f)).w, 0.0f);
}

// The field of view is vertical on a wide screen; on a tall one (a phone held
// upright) the view stays as wide across as on a square screen, not a slit.
TEST(RenderComponents, ATallScreenSeesAsWideAsASquareOne) {
    TestWorld w({{"Main", std::string(R"({"objects": [{"name": "Cam", "tag": "MainCamera",
        "components": [{"type": "Camera", "fieldOfView": 60}]}]})")}});
    w.Start();
    auto* cam = w.Find("Cam")->GetComponent<engine::Camera>();
    const float across = 1.0f / std::tan(glm::radians(30.0f));  // the x and y scale of a 60 degree field
    for (float aspect : {16.0f / 9.0f, 1.0f}) EXPECT_NEAR(cam->ProjectionMatrix(aspect)[1][1], across, 1e-5f) << aspect;
    for (float aspect : {1.0f, 0.75f, 720.0f / 1600.0f}) EXPECT_NEAR(cam->ProjectionMatrix(aspect)[0][0], across, 1e-5f) << aspect;
    EXPECT_LT(cam->ProjectionMatrix(0.45f)[1][1], across) << "upright, the view reaches higher and lower";
}

}  // namespace
