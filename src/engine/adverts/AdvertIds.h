#pragma once
#include <string>

namespace engine {

// The forms of a network's identifiers: a prefix of lower-case words each
// ending in '-', a 16-digit publisher number, then '~' and a 10-digit
// application number (the application), or '/' and a 10-digit unit number
// (an interstitial unit of the same prefix and publisher).
// Each returns what is wrong, or nothing when the identifier has its form.
std::string AppIdProblem(const std::string& appId);
std::string UnitIdProblem(const std::string& unitId, const std::string& appId);

}  // namespace engine
