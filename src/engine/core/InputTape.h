#pragma once
#include <string_view>

namespace engine {

// The words of a replay file, shared by the recorder that writes it and the
// replay that reads it (docs/replay.md).
namespace tape {

constexpr std::string_view kFormat = "mireva-replay";
constexpr int kFormatVersion = 1;

constexpr std::string_view kScreen = "s";   // s W H: the screen size changed
constexpr std::string_view kMove = "m";     // m X Y: the move axis changed
constexpr std::string_view kLook = "l";     // l DX DY: the look of every frame from here on
constexpr std::string_view kButton = "b";   // b NAME: a button press this frame
constexpr std::string_view kDown = "d";     // d ID X Y: a pointer went down at X Y
constexpr std::string_view kDrag = "p";     // p ID X Y: a pointer down moved to X Y
constexpr std::string_view kUp = "u";       // u ID: a pointer went up
constexpr std::string_view kAim = "aim";    // aim LINE NAME: a scenario's test move
constexpr std::string_view kMoveTo = "moveto";  // moveto LINE NAME: a scenario's test move
constexpr std::string_view kEnd = "end";    // end N: the run stepped N frames

}  // namespace tape

}  // namespace engine
