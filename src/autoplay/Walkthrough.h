#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "autoplay/Beat.h"

namespace autoplay {

// One thing to do next, as a walkthrough tells it.
struct Step {
    enum class Kind {
        Press,      // press the on-screen button `name` once it shows
        Control,    // wait until the body answers the controls
        Use,        // walk up to the object `name`, look at it, press the action button
        Door,       // open the door `name` (its leaf) with the action button
        Walk,       // walk to `point`
        Key,        // find a key among the office's places and take it
        Summoning,  // walk into the apparition `name` and be carried
        Talismans,  // take the talismans on the desks
        Mines,      // lay the talismans as mines at `points`, on her route
        Hide,       // wait at `point`, out of her way, until the mines have done their work
        Return,     // walk into the zone at `point` until her return scene starts
        Hearts,     // gather the hearts
        Exit,       // open the exit door `name` and wait for the restart
    };
    Kind kind;
    std::string name;
    glm::vec3 point{0.0f};
    std::vector<glm::vec3> points;
    std::string phase;  // the summary's name for the phase this step begins, or empty
};

// The road through the game: the menu, the building's chain of pickups, the
// summoning, the mines, her return, the hearts and the exit; the places of
// things come from the level's content, as a walkthrough prints them.
class Walkthrough {
public:
    // `spanish`: which language button the player presses.
    static std::vector<Step> Road(bool spanish);
    // Where she never walks: the yard and the classroom.
    static const std::vector<glm::vec3>& Refuges();
    // The office's places where the first key may lie, and the drawer each is in (or none).
    struct KeyPlace {
        std::string marker, drawer;
    };
    static const std::vector<KeyPlace>& KeyPlaces();

    // Her beat after her return: she appears at `kReturnPlace` and walks round these stops.
    static const std::vector<Beat::Stop>& ReturnBeat();
    static constexpr const char* kReturnPlace = "LugarMirevaFinal";
    static constexpr double kReturnLeadIn = 23.1;  // seconds from setting off to leaving the first stop
    // Where she is when the body answers again, after her return scene and after a death
    // in the hearts phase: back for `age` seconds, standing `stands` of them at her place,
    // then off to the beat's first stop, or on from the stop `from`.
    struct Comeback {
        double age, stands;
        const char* from;
    };
    static constexpr Comeback kAfterScene{21.0, 5.0, "PP10"}, kAfterDeath{4.0, 10.0, ""};
};

}  // namespace autoplay
