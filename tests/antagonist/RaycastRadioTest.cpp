// Mireva's sight: one ray towards the player while the player is in her
// reach; walls on the ray's layers hide the player, other layers do not; one
// report (and one sound 7) per switch-on of the ray.
#include <gtest/gtest.h>

#include "antagonist/GhostWorld.h"
#include "engine/core/Engine.h"

namespace {

using test::GhostWorld;
using test::GhostWorldSetup;

// The player stands 6 units in front of her, inside her reach; the ray is switched on.
GhostWorldSetup InFront(std::vector<nlohmann::json> objects = {}) {
    GhostWorldSetup setup;
    setup.player = {0, 0, 6};
    setup.objects = objects;  // a vector: a braced list of one object stays a list of one
    return setup;
}

TEST(RaycastRadio, WallsOnTheRaysLayersHideThePlayer) {
    const struct {
        const char* caso;
        int capa;  // layer of the wall between them; -1 for no wall
        bool ve;
    } casos[] = {{"open view", -1, true}, {"wall on layer 0", 0, false}, {"wall on layer 5, outside the mask", 5, true}};
    for (const auto& caso : casos) {
        std::vector<nlohmann::json> objects;
        if (caso.capa >= 0) objects.push_back(test::Wall("Muro", {0, 1.5f, 3}, {4, 3, 0.3f}, caso.capa));
        GhostWorld w(InFront(objects));
        w.Rayo().SetOnTrigger(true);
        w.w.Seconds(0.5);
        EXPECT_EQ(w.w.Count("mireva_sighting"), caso.ve ? 1u : 0u) << caso.caso;
        EXPECT_EQ(w.Conejo().playerSeg, caso.ve) << caso.caso;
        EXPECT_EQ(w.Rayo().tagH, caso.ve ? "Player" : "Untagged") << caso.caso;
    }
}

// The ray leaves half a unit above its object (1.4 up her body): a wall of 0.95
// half-way to the player stops a ray from 1.4, not one from 1.9.
TEST(RaycastRadio, SheLooksFromHalfAUnitAboveTheRayObject) {
    GhostWorld w(InFront({test::Wall("Murete", {0, 0.475f, 3}, {4, 0.95f, 0.3f})}));
    w.Rayo().SetOnTrigger(true);
    w.w.Seconds(0.5);
    EXPECT_EQ(w.w.Count("mireva_sighting"), 1u);
    EXPECT_EQ(w.Rayo().tagH, "Player");
}

TEST(RaycastRadio, APlayerBeyondItsLengthIsSeenOnlyOnceCloser) {
    GhostWorld w(InFront());
    w.Rayo().distanciaMax = 4.0f;
    w.Rayo().SetOnTrigger(true);
    w.w.Seconds(0.5);
    EXPECT_EQ(w.w.Count("mireva_sighting"), 0u);
    w.Player().transform.SetPosition({0, 0, 3.5f});
    w.w.Seconds(0.2);
    EXPECT_EQ(w.w.Count("mireva_sighting"), 1u);
}

TEST(RaycastRadio, ReportsOncePerSwitchOnAndSwitchingOffReArmsIt) {
    GhostWorld w(InFront());
    w.Rayo().SetOnTrigger(true);
    w.w.Seconds(1.0);
    EXPECT_EQ(w.Sounds(7), 1u) << "one sound 7 although the player stays in view";
    EXPECT_EQ(w.Logs("ras"), 1u);
    EXPECT_EQ(w.Logs(w.Player().Name()), 1u) << "what the ray meets is logged when it changes, not every frame";
    EXPECT_TRUE(w.Rayo().DetectadoPl());
    w.Rayo().SetOnTrigger(false);
    EXPECT_FALSE(w.Rayo().DetectadoPl());
    w.w.Seconds(0.5);
    EXPECT_EQ(w.Sounds(7), 1u) << "off: nothing";
    w.Rayo().SetOnTrigger(true);
    w.w.Seconds(0.2);
    EXPECT_EQ(w.Sounds(7), 2u) << "a new sighting after the ray was switched on again";
    EXPECT_EQ(w.Faults(), 0u);
}

TEST(RaycastRadio, FacesThePlayerWhateverWaySheFaces) {
    GhostWorldSetup setup = InFront();
    setup.player = {-5, 0, -2};  // behind her, to the left
    GhostWorld w(setup);
    w.Rayo().SetOnTrigger(true);
    w.w.Frames(1);
    glm::vec3 haciaJugador = glm::normalize(w.Player().transform.Position() - w.Rayo().transform().Position());
    EXPECT_GT(glm::dot(w.Rayo().transform().Forward(), haciaJugador), 0.999f);
    EXPECT_EQ(w.w.Count("mireva_sighting"), 1u) << "no field of view";
}

TEST(RaycastRadio, EnteringHerReachSwitchesTheRayOnAndLeavingSwitchesItOff) {
    GhostWorld w;  // the player starts 12 units away, outside her 7-unit reach
    w.w.Frames(2);
    EXPECT_FALSE(w.Rayo().onTrigger);
    w.Player().transform.SetPosition({0, 0, 5});
    w.w.Frames(2);
    EXPECT_TRUE(w.Rayo().onTrigger || w.Conejo().playerSeg) << "in her reach volume";
    w.w.Frames(2);
    EXPECT_EQ(w.w.Count("mireva_sighting"), 1u);
    w.Conejo().playerSeg = false;  // stop the chase to see the exit alone
    w.Player().transform.SetPosition({0, 0, 14});
    w.w.Frames(2);
    EXPECT_FALSE(w.Rayo().onTrigger);
}

}  // namespace
