// Every door of the shipped levels sounds when tried: each carries its clips and
// an audio source to play them on (the patrol room's doors once had none, and
// the random player's first try of one was a content fault).
#include <gtest/gtest.h>

#include "app/HeadlessLevel.h"
#include "engine/audio/AudioSource.h"
#include "world/Puertas.h"

namespace {

TEST(ShippedDoors, EveryDoorRattlesWithoutAFault) {
    for (const char* scene : {"Patrol", "Historia", "Arcade"}) {
        HeadlessLevel level(MIREVA_DEFAULT_CONTENT_DIR, scene);
        ASSERT_TRUE(level.Ok()) << level.Error();
        engine::Engine& engine = level.GetEngine();
        size_t doors = 0, sounds = engine.GetTrace().Count("audio_play");
        for (engine::GameObject* object : engine.AllObjects())
            if (auto* door = object->GetComponent<mireva::Puertas>()) {
                EXPECT_NE(object->GetComponent<engine::AudioSource>(), nullptr) << scene << " " << object->Name();
                door->PuertaCerrada();
                ++doors;
            }
        engine.Step();
        EXPECT_GT(doors, 0u) << scene;
        EXPECT_EQ(engine.GetTrace().Count("fault"), 0u) << scene;
        EXPECT_GE(engine.GetTrace().Count("audio_play"), sounds + doors) << scene;
    }
}

}  // namespace
