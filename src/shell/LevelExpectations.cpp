/*
 * Compares scene and template JSON files with the expectation files and turns each mismatch found
 * into a ContentError. CheckLevelExpectations goes through the expectation files; CheckFile loads
 * one, builds an ObjectIndex of its scene and hands each section to its own checker. Mismatches go
 * into the shared error list and checking goes on, while a malformed expectation is thrown as
 * BadExpectation and ends the check of that file, keeping the errors gathered before it.
 */
#include "shell/LevelExpectations.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Content.h"

namespace mireva {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A fault of the expectations file itself, at a place in it.
struct BadExpectation {
    // `place` is a position such as "lists[2]"; CheckFile puts it in front of `what` in the error.
    std::string place, what;
};

// An object of a scene or template file, by its path from the file's root.
struct Found {
    std::string path, parent;
    // Points into the JSON the index was built from, so that document must outlive the index.
    const json* object;
};

// Looks objects up by name and counts tags over the whole tree, children included. Names may
// repeat, so one name can lead to several entries.
class ObjectIndex {
public:
    explicit ObjectIndex(const json& roots) { Add(roots, "", ""); }
    std::vector<Found> Named(const std::string& name) const {
        std::vector<Found> out;
        // Equal names come back in insertion order, so the first result is the one met first when
        // walking each parent before its children.
        for (auto [it, end] = byName_.equal_range(name); it != end; ++it) out.push_back(it->second);
        return out;
    }
    size_t Tagged(const std::string& tag) const { return tags_.count(tag) ? tags_.at(tag) : 0; }

private:
    void Add(const json& objects, const std::string& prefix, const std::string& parent) {
        if (!objects.is_array()) return;
        for (const json& o : objects) {
            // An entry without a text name is skipped together with its children, so nothing below
            // it is found by name or counted by tag.
            if (!o.is_object() || !o.contains("name") || !o["name"].is_string()) continue;
            std::string name = o["name"];
            std::string path = prefix.empty() ? name : prefix + "/" + name;
            // For C under B under A, `path` is "A/B/C" but `parent` is the bare name "B", which is
            // what a "parent" expectation is compared with.
            byName_.insert({name, {path, parent, &o}});
            ++tags_[o.value("tag", std::string("Untagged"))];
            if (o.contains("children")) Add(o["children"], path, name);
        }
    }
    std::multimap<std::string, Found> byName_;
    std::map<std::string, size_t> tags_;
};

std::optional<json> ReadJson(const fs::path& file) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    // Parses without exceptions and with comments allowed. A syntax error gives a discarded value,
    // which the caller sees as nullopt, just like a file that cannot be opened.
    json j = json::parse(in, nullptr, false, true);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

// The pattern serves as a printf format, so it must have passed Pattern first. "Cajon%02d" with 7
// gives "Cajon07"; a result longer than 127 characters is cut.
std::string Numbered(const std::string& pattern, int n) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, pattern.c_str(), n);
    return buffer;
}

const json& Need(const json& j, const char* key, const std::string& place) {
    // The test must come first, since the const operator[] is undefined for a missing key. A value
    // that is not an object contains no key and is reported the same way.
    if (!j.contains(key)) throw BadExpectation{place, std::string("\"") + key + "\" is missing"};
    return j[key];
}
int Int(const json& j, const char* key, int fallback, const std::string& place) {
    if (!j.contains(key)) return fallback;
    // The fallback stands in only for an absent key; a present value of another type, even 1.0, is
    // an error.
    if (!j[key].is_number_integer()) throw BadExpectation{place, std::string("\"") + key + "\" must be a whole number"};
    return j[key];
}
std::string Text(const json& j, const char* key, const std::string& place) {
    const json& v = Need(j, key, place);
    if (!v.is_string()) throw BadExpectation{place, std::string("\"") + key + "\" must be a text"};
    return v;
}
// A pattern takes one number: "PP%d", "Cajon%02d".
std::string Pattern(const json& j, const char* key, const std::string& place) {
    std::string pattern = Text(j, key, place);
    // The whole text must match, so a second % of any kind, "%%" included, is refused and the
    // format reads exactly one int. The width is a single digit at most, with an optional leading
    // 0.
    if (!std::regex_match(pattern, std::regex("[^%]*%0?[0-9]?d[^%]*")))
        throw BadExpectation{place, std::string("\"") + key + "\" must be a pattern with one number, such as \"PP%d\""};
    return pattern;
}
std::vector<std::string> Texts(const json& v, const std::string& place) {
    if (!v.is_array() || !std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_string(); }))
        throw BadExpectation{place, "must be a list of texts"};
    return v.get<std::vector<std::string>>();
}

// The names an entry expects, each with the number its pattern was filled with (or -1).
std::vector<std::pair<std::string, int>> Names(const json& e, const std::string& place) {
    // "name" takes precedence: when it is present, "names" is not read.
    if (e.contains("name")) return {{Text(e, "name", place), -1}};
    const json& names = Need(e, "names", place);
    std::vector<std::pair<std::string, int>> out;
    if (names.is_array()) {
        for (const std::string& n : Texts(names, place + ".names")) out.push_back({n, -1});
        return out;
    }
    std::string pattern = Pattern(e, "names", place);
    // "PP%d" with from 1 and to 3 gives PP1, PP2 and PP3. Without "to" the pattern gives one name,
    // and a "to" below "from" gives none.
    int from = Int(e, "from", 1, place), to = Int(e, "to", from, place);
    for (int n = from; n <= to; ++n) out.push_back({Numbered(pattern, n), n});
    return out;
}

bool HasComponent(const json& object, const std::string& type) {
    if (!object.contains("components")) return false;
    for (const json& c : object["components"])
        if (c.value("type", "") == type) return true;
    return false;
}
bool HasTrigger(const json& object) {
    if (!object.contains("components")) return false;
    for (const json& c : object["components"])
        if (c.value("isTrigger", false)) return true;
    return false;
}
// Searches at every depth below the object, whose own name is not compared.
bool HasDescendant(const json& object, const std::string& name) {
    if (!object.contains("children")) return false;
    for (const json& c : object["children"])
        if (c.value("name", "") == name || HasDescendant(c, name)) return true;
    return false;
}

// Every way `object` differs from what the entry expects of it.
std::vector<std::string> Differences(const json& object, const json& e, const std::string& parent, int number,
                                     const std::string& place) {
    std::vector<std::string> out;
    // An absent tag counts as "Untagged", as it does in the index, so an entry can expect that tag
    // by name.
    if (e.contains("tag") && object.value("tag", std::string("Untagged")) != Text(e, "tag", place))
        out.push_back("tagged \"" + object.value("tag", std::string("Untagged")) + "\", expected \"" +
                      Text(e, "tag", place) + "\"");
    if (e.contains("components"))
        for (const std::string& type : Texts(e["components"], place + ".components"))
            if (!HasComponent(object, type)) out.push_back("no " + type + " component");
    // An object without "active" counts as starting active.
    if (e.contains("active") && object.value("active", true) != e["active"].get<bool>())
        out.push_back(std::string("expected to start ") + (e["active"].get<bool>() ? "active" : "inactive"));
    // Only true asks for something: "trigger": false does not forbid a trigger volume.
    if (e.value("trigger", false) && !HasTrigger(object)) out.push_back("no trigger volume");
    if (e.contains("parent")) {
        // A name made from a pattern needs a parent pattern too, filled with the same number:
        // names "PP%d" with parent "Cajon%d" expect PP4 on Cajon4. A name written out has number
        // -1 and its parent text is taken as it stands.
        std::string wanted = number >= 0 ? Numbered(Pattern(e, "parent", place), number) : Text(e, "parent", place);
        if (parent != wanted) out.push_back("expected on the object \"" + wanted + "\"");
    }
    return out;
}

void CheckObjects(const json& entries, const ObjectIndex& index, const std::string& file, const std::string& source,
                  std::vector<engine::ContentError>& errors) {
    for (size_t i = 0; i < entries.size(); ++i) {
        std::string place = "objects[" + std::to_string(i) + "]";
        for (const auto& [name, number] : Names(entries[i], place)) {
            std::vector<Found> found = index.Named(name);
            if (found.empty()) {
                errors.push_back({file, "", "", "no object named \"" + name + "\" (" + source + ")"});
                continue;
            }
            // Only the first object of that name is compared; others sharing the name are not
            // looked at.
            for (const std::string& d : Differences(*found[0].object, entries[i], found[0].parent, number, place))
                errors.push_back({file, found[0].path, "", d + " (" + source + ")"});
        }
    }
}

// A list is the run of names from its first number on; it must be `min` long.
void CheckLists(const json& entries, const ObjectIndex& index, const std::string& file, const std::string& source,
                std::vector<engine::ContentError>& errors) {
    for (size_t i = 0; i < entries.size(); ++i) {
        std::string place = "lists[" + std::to_string(i) + "]";
        std::string list = Text(entries[i], "list", place), pattern = Pattern(entries[i], "names", place);
        int from = Int(entries[i], "from", 0, place), min = Int(entries[i], "min", 1, place);
        // Counting stops at `min` entries or at the first gap. With from 0, min 3 and only X0 and
        // X2 in the scene, n stops at 1, so the error says 1 of 3 and names X1.
        int n = from;
        while (n - from < min && !index.Named(Numbered(pattern, n)).empty()) ++n;
        if (n - from < min)
            errors.push_back({file, "", "",
                              "list \"" + list + "\" has " + std::to_string(n - from) + " of the " + std::to_string(min) +
                                  " entries it needs: \"" + Numbered(pattern, n) + "\" is missing (" + source + ")"});
    }
}

void CheckTags(const json& entries, const ObjectIndex& index, const std::string& file, const std::string& source,
               std::vector<engine::ContentError>& errors) {
    for (size_t i = 0; i < entries.size(); ++i) {
        std::string place = "tags[" + std::to_string(i) + "]";
        std::string tag = Text(entries[i], "tag", place);
        // A negative "max" means no upper limit, and "max" equal to "min" asks for an exact count,
        // which the message words without "at least".
        int min = Int(entries[i], "min", 1, place), max = Int(entries[i], "max", -1, place);
        int count = int(index.Tagged(tag));
        if (count < min || (max >= 0 && count > max))
            errors.push_back({file, "", "",
                              std::to_string(count) + " objects tagged \"" + tag + "\", expected " +
                                  (max == min ? std::to_string(min) : "at least " + std::to_string(min)) +
                                  (max >= 0 && max != min ? " and at most " + std::to_string(max) : "") + " (" +
                                  source + ")"});
    }
}

void CheckTemplates(const json& entries, const fs::path& dir, const std::string& source,
                    std::vector<engine::ContentError>& errors) {
    for (size_t i = 0; i < entries.size(); ++i) {
        std::string place = "templates[" + std::to_string(i) + "]";
        const json& e = entries[i];
        std::string name = Text(e, "template", place);
        std::string file = "templates/" + name + ".json";
        auto templ = ReadJson(dir / file);
        // A file that is missing or unparsable, and one whose object list is absent or empty, all
        // count as no template. Only the first object is checked, as the template's root.
        if (!templ || !templ->contains("objects") || (*templ)["objects"].empty()) {
            errors.push_back({file, "", "", "no template \"" + name + "\" (" + source + ")"});
            continue;
        }
        const json& root = (*templ)["objects"][0];
        std::string rootName = root.value("name", name);
        for (const std::string& d : Differences(root, e, "", -1, place))
            errors.push_back({file, rootName, "", d + " (" + source + ")"});
        if (e.contains("has"))
            for (const std::string& part : Texts(e["has"], place + ".has"))
                if (!HasDescendant(root, part))
                    errors.push_back({file, rootName, "", "no part named \"" + part + "\" (" + source + ")"});
        if (e.contains("children")) {
            const json& want = e["children"];
            int min = Int(want, "min", 1, place + ".children"), count = 0;
            // Each direct child without a single difference from `want` adds 1. Deeper parts do
            // not count here, unlike in the "has" search above.
            for (const json& child : root.value("children", json::array()))
                count += Differences(child, want, "", -1, place + ".children").empty();
            if (count < min)
                errors.push_back({file, rootName, "",
                                  std::to_string(count) + " of the at least " + std::to_string(min) +
                                      " parts it needs (" + source + ")"});
        }
    }
}

void CheckFile(const fs::path& dir, const std::string& source, std::vector<engine::ContentError>& errors) {
    auto expected = ReadJson(dir / source);
    if (!expected || !expected->is_object()) {
        errors.push_back({source, "", "", "unreadable or not a JSON object"});
        return;
    }
    try {
        std::string scene = Text(*expected, "scene", "top level");
        std::string file = "scenes/" + scene + ".json";
        auto sceneJson = ReadJson(dir / file);
        if (!sceneJson || !sceneJson->contains("objects")) {
            errors.push_back({file, "", "", "no scene \"" + scene + "\" to check (" + source + ")"});
            return;
        }
        ObjectIndex index((*sceneJson)["objects"]);
        // An absent section reads as an empty list and checks nothing.
        CheckObjects(expected->value("objects", json::array()), index, file, source, errors);
        CheckLists(expected->value("lists", json::array()), index, file, source, errors);
        CheckTags(expected->value("tags", json::array()), index, file, source, errors);
        CheckTemplates(expected->value("templates", json::array()), dir, source, errors);
    } catch (const BadExpectation& bad) {
        errors.push_back({source, "", "", bad.place + ": " + bad.what});
    } catch (const json::exception& bad) {
        // Catches wrong JSON types that the helpers do not test themselves, such as a text where
        // "active" needs true or false. No place in the file is known for these, so the library's
        // message stands alone.
        errors.push_back({source, "", "", bad.what()});
    }
}

}  // namespace

void CheckLevelExpectations(const std::string& contentDir, std::vector<engine::ContentError>& errors) {
    fs::path dir = contentDir;
    std::error_code ec;
    // Directory order is unspecified; the set sorts the names, so errors come out in the same file
    // order on every run.
    std::set<std::string> files;
    // With `ec`, a missing expectations directory gives an empty walk instead of an exception, and
    // so no errors.
    for (const auto& entry : fs::directory_iterator(dir / "expectations", ec))
        if (entry.path().extension() == ".json") files.insert("expectations/" + entry.path().filename().string());
    for (const std::string& source : files) CheckFile(dir, source, errors);
}

}  // namespace mireva
