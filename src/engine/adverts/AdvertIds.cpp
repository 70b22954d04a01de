/*
 * Checks identifiers against two patterns and answers with a message for the fault, or an empty
 * string when the form is right.
 */
#include "engine/adverts/AdvertIds.h"

#include <regex>

namespace engine {

namespace {
const std::regex kApp("([a-z]+-)+[0-9]{16}~[0-9]{10}");
const std::regex kUnit("([a-z]+-)+[0-9]{16}/[0-9]{10}");
}  // namespace

std::string AppIdProblem(const std::string& appId) {
    if (std::regex_match(appId, kApp)) return {};
    return "\"" + appId + "\" is not an application identifier (prefix-, 16 digits, ~, 10 digits)";
}

std::string UnitIdProblem(const std::string& unitId, const std::string& appId) {
    if (!std::regex_match(unitId, kUnit))
        return "\"" + unitId + "\" is not an interstitial unit identifier (prefix-, 16 digits, /, 10 digits)";
    // Compares the text before '/' with the text before '~'. An application identifier without '~'
    // is compared whole, since find then returns npos.
    if (unitId.substr(0, unitId.find('/')) != appId.substr(0, appId.find('~')))
        return "\"" + unitId + "\" is a unit identifier of another prefix or publisher than the application \"" + appId + "\"";
    return {};
}

}  // namespace engine
