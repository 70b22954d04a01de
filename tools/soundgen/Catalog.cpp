/*
 * Pairs each sound's name and length with the function that synthesises it, and turns one such
 * recipe into finished samples. Rendering starts from a silent signal, lets the recipe's function
 * mix into it, removes the DC offset and ends by setting the level. Loops take one more step
 * before the level is set: they are rendered too long and folded back to their planned length.
 */
#include "Catalog.h"

#include "Effects.h"
#include "Music.h"

namespace soundgen {
namespace {
constexpr int kEffectRate = 44100;
constexpr int kMusicRate = 32000;
constexpr double kLoopTail = 3.0;  // rendered past the loop end, cross-faded into its start
}  // namespace

const std::vector<SoundRecipe>& Catalog() {
    static const std::vector<SoundRecipe> sounds = {
        {"sfx_00_arcade_surge", 2.2, false, ArcadeSurge},
        {"sfx_01_pickup", 0.6, false, Pickup},
        {"sfx_02_switch_click", 0.12, false, SwitchClick},
        {"sfx_03_scare_hit", 2.5, false, ScareHit},
        {"sfx_04_summon", 3.0, false, Summon},
        {"sfx_05_spare_hum", 1.5, false, SpareHum},
        {"sfx_06_scare_scream", 1.8, false, ScareScream},
        {"sfx_07_spotted", 1.5, false, Spotted},
        {"sfx_08_scare_boom", 2.5, false, ScareBoom},
        {"sfx_09_scare_breath", 1.6, false, ScareBreath},
        {"sfx_10_laugh_low", 2.2, false, LaughLow},
        {"sfx_11_laugh_high", 2.0, false, LaughHigh},
        {"sfx_12_ghost_wail", 3.2, false, GhostWail},
        {"sfx_13_heart_pickup", 0.8, false, HeartPickup},
        {"sfx_14_button_press", 0.3, false, ButtonPress},
        {"sfx_15_return_drone", 4.0, false, ReturnDrone},
        {"sfx_16_freedom_bells", 4.0, false, FreedomBells},
        {"sfx_17_alarm_buzz", 1.2, false, AlarmBuzz},
        {"sfx_18_lights_hum", 1.6, false, LightsHum},
        {"song_01_search", 48.0, true, SongSearch},
        {"song_02_arcade", 40.0, true, SongArcade},
        {"song_03_halls", 56.0, true, SongHalls},
        {"song_04_menu", 48.0, true, SongMenu},
        {"song_05_hunt", 40.0, true, SongHunt},
        {"amb_00_building", 30.0, true, AmbienceBuilding},
        {"amb_01_rain", 30.0, true, AmbienceRain},
        {"door_open", 1.8, false, DoorOpen},
        {"door_locked", 0.9, false, DoorLocked},
        {"mine_explosion", 2.8, false, MineExplosion},
    };
    return sounds;
}

Signal Render(const SoundRecipe& recipe, uint64_t seed) {
    // A fresh generator per call ties the noise drawn to `seed` alone, not to which sounds were
    // rendered before.
    Rng rng(seed);
    if (!recipe.loop) {
        Signal s(kEffectRate, false, recipe.seconds);
        recipe.render(s, rng);
        s.RemoveDc();
        s.Finish(0.89f, 0.22f, 0.002, 0.03);  // steady buzzes and hums no louder than -13 dBFS
        return s;
    }
    // A 48 s song is rendered as 51 s, 1,632,000 frames, and folded back to 1,536,000.
    Signal s(kMusicRate, true, recipe.seconds + kLoopTail);
    recipe.render(s, rng);
    s.RemoveDc();  // before folding, so its settling at the very start is faded out
    s.FoldLoop(s.FrameAt(recipe.seconds));
    // No fades here: they would leave a dip at the seam each time the loop comes round.
    s.Finish(0.89f, 0.16f, 0.0, 0.0);  // songs and beds sit at about -16 dBFS
    return s;
}

}  // namespace soundgen
