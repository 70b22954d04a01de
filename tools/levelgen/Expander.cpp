/*
 * Turns a JSON level description into the objects of a scene, plus one small scene for each
 * template. Expand builds an Expander, whose constructor checks the top level and the materials,
 * and passes the items through Items to Item, where KindOf finds the kind and rejects unknown keys
 * before that kind's builder runs. Groups, boxes, markers, kits, fixtures and repeats lead back
 * into Item, so items nest. A place text grows along the way and tells where a DescriptionError
 * arose. Tidy comes last and drops the empty lists the builders leave.
 */
#include "Expander.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <regex>
#include <set>
#include <vector>

namespace levelgen {

using nlohmann::json;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Numbers rounded to the millimetre keep the scene file readable.
double R(double v) {
    double r = std::round(v * 1000.0) / 1000.0;
    // Rounding -0.0002 gives -0.0, which equals 0 but would be written with its sign; this returns
    // a plain zero instead.
    return r == 0.0 ? 0.0 : r;
}
json V(double x, double y, double z) { return json::array({R(x), R(y), R(z)}); }

// The zero defaults are what At returns for an item without a position, so such an item stands at
// its parent's origin.
struct Vec3 {
    double x = 0, y = 0, z = 0;
};

// Every item kind and the keys it takes besides the common ones.
const std::map<std::string, std::set<std::string>>& Kinds() {
    // KindOf reads this table twice over: the outer names decide what an item is, the inner sets
    // which keys it may have. A key listed inside a set must therefore not be the name of a kind,
    // or it would count as a second one. A new kind also needs its own branch in Item, where
    // whatever is left over goes to Repeat.
    static const std::map<std::string, std::set<std::string>> kinds = {
        {"group", {"at", "rot", "items"}},
        {"floor", {"y", "thick", "mat", "name"}},
        {"ceiling", {"y", "thick", "mat", "name"}},
        {"wall", {"y", "h", "thick", "mat", "name", "openings"}},
        {"stairs", {"from", "dir", "width", "steps", "rise", "run", "mat", "rails"}},
        {"pillar", {"y", "size", "h", "mat", "name", "round"}},
        {"box", {"at", "size", "rot", "mat", "mesh", "solid", "nav", "items"}},
        {"kit", {"name", "at", "rot"}},
        {"light", {"at", "color", "intensity", "range", "type", "spotAngle", "rot", "fixture"}},
        {"marker", {"at", "rot", "items"}},
        {"trigger", {"at", "size", "rot"}},
        {"patrol", {"at", "volume"}},
        {"object", {}},
        {"repeat", {"count", "step", "places", "names", "first"}},
    };
    return kinds;
}
// KindOf accepts these on an item of any kind. The "//" key holds a remark that no builder reads.
const std::set<std::string> kCommon = {"tag", "layer", "active", "components", "//"};

class Expander {
public:
    // Materials are checked here in full, so a bad one fails even when nothing uses it, and
    // Material can later read its values without checking. For kits just the container is checked;
    // what a kit holds is looked at when Kit places it.
    explicit Expander(const json& d) : d_(d) {
        if (!d.is_object()) throw DescriptionError("top level", "a level description is a JSON object");
        for (const auto& [key, _] : d.items())
            if (key != "scene" && key != "materials" && key != "kits" && key != "objects" && key != "templates" &&
                key != "//")
                throw DescriptionError("top level", "unknown key \"" + key + "\"");
        if (d.contains("materials")) {
            if (!d["materials"].is_object()) throw DescriptionError("materials", "must be an object of named materials");
            for (const auto& [name, m] : d["materials"].items()) CheckMaterial(m, "materials." + name);
        }
        if (d.contains("kits") && !d["kits"].is_object()) throw DescriptionError("kits", "must be an object of named kits");
    }

    // The result can be longer or shorter than the input, as one repeat gives many objects or
    // none. Order is kept, and the third entry of "objects" gets the place "objects[2]".
    json Items(const json& items, const std::string& place) {
        if (!items.is_array()) throw DescriptionError(place, "must be a list of items");
        json out = json::array();
        for (size_t i = 0; i < items.size(); ++i)
            for (json& o : Item(items[i], place + "[" + std::to_string(i) + "]")) out.push_back(std::move(o));
        return out;
    }

    // Used where exactly one object has to come out: a template's root and a lamp's fixture. A
    // repeat passes here when it yields a single copy.
    json Item1(const json& item, const std::string& place) {
        std::vector<json> objects = Item(item, place);
        if (objects.size() != 1) throw DescriptionError(place, "a template is exactly one object");
        return objects[0];
    }

private:
    // ------------------------------------------------------------ reading values

    static std::string KindOf(const json& item, const std::string& place) {
        // Two passes are needed, because which keys are allowed is known only once the kind is. An
        // unknown key is an error rather than being passed over, so a misspelt "thick" cannot
        // quietly fall back to the default.
        if (!item.is_object()) throw DescriptionError(place, "an item is a JSON object");
        std::string kind;
        for (const auto& [key, _] : item.items())
            if (Kinds().count(key)) {
                if (!kind.empty()) throw DescriptionError(place, "both \"" + kind + "\" and \"" + key + "\": one kind per item");
                kind = key;
            }
        if (kind.empty()) throw DescriptionError(place, "no item kind (group, floor, wall, stairs, box, kit, light, ...)");
        const auto& allowed = Kinds().at(kind);
        for (const auto& [key, _] : item.items())
            if (key != kind && !allowed.count(key) && !kCommon.count(key))
                throw DescriptionError(place + " (" + kind + ")", "unknown key \"" + key + "\"");
        return kind;
    }

    static double Num(const json& item, const char* key, double fallback, const std::string& place) {
        // The fallback stands in for a missing key alone; a key that is there with the wrong type
        // is an error. Bool and Str follow the same rule.
        if (!item.contains(key)) return fallback;
        if (!item[key].is_number()) throw DescriptionError(place, std::string("\"") + key + "\" must be a number");
        return item[key].get<double>();
    }
    static double NeedNum(const json& item, const char* key, const std::string& place) {
        // The missing key is caught here, so the 0 handed on to Num is never the answer.
        if (!item.contains(key)) throw DescriptionError(place, std::string("\"") + key + "\" is missing");
        return Num(item, key, 0, place);
    }
    static bool Bool(const json& item, const char* key, bool fallback, const std::string& place) {
        if (!item.contains(key)) return fallback;
        if (!item[key].is_boolean()) throw DescriptionError(place, std::string("\"") + key + "\" must be true or false");
        return item[key].get<bool>();
    }
    static std::vector<double> Nums(const json& v, size_t n, const std::string& what, const std::string& place) {
        // The count must match exactly, which lets callers index the result freely. A null value
        // fails here as well, and callers rely on it: they pass an empty json for a missing "size"
        // and get this error.
        if (!v.is_array() || v.size() != n || !std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_number(); }))
            throw DescriptionError(place, what + " must be " + std::to_string(n) + " numbers");
        std::vector<double> out;
        for (const json& e : v) out.push_back(e.get<double>());
        return out;
    }
    static Vec3 At(const json& item, const char* key, const std::string& place) {
        if (!item.contains(key)) return {};
        auto n = Nums(item[key], 3, std::string("\"") + key + "\"", place);
        return {n[0], n[1], n[2]};
    }
    static std::string Str(const json& item, const char* key, const std::string& fallback, const std::string& place) {
        // Callers that need the text pass an empty fallback and treat an empty result as missing,
        // as Material does with "mat".
        if (!item.contains(key)) return fallback;
        if (!item[key].is_string()) throw DescriptionError(place, std::string("\"") + key + "\" must be a text");
        return item[key].get<std::string>();
    }
    // "rot": a turn about the vertical in degrees, or [x, y, z] Euler degrees.
    static json Rot(const json& item, const std::string& place) {
        // Null means that no turn was given, and callers then write no "rotation" at all. A single
        // number such as 90 becomes [0, 90, 0].
        if (!item.contains("rot")) return nullptr;
        if (item["rot"].is_number()) return V(0, item["rot"].get<double>(), 0);
        auto n = Nums(item["rot"], 3, "\"rot\"", place);
        return V(n[0], n[1], n[2]);
    }
    static std::string NameOf(const json& item, const std::string& kind, const std::string& place) {
        // The text under the kind key is the name, as in {"group": "Salon"}. Kit passes "name" as
        // the key instead, because its kind key says which kit to place.
        if (item[kind].is_string()) return item[kind].get<std::string>();
        if (item.contains("name")) {
            if (!item["name"].is_string() || item["name"].get<std::string>().empty())
                throw DescriptionError(place, "\"name\" must be a text");
            return item["name"].get<std::string>();
        }
        throw DescriptionError(place + " (" + kind + ")", "needs a \"name\"");
    }

    static void CheckMaterial(const json& m, const std::string& place) {
        if (!m.is_object()) throw DescriptionError(place, "a material is an object");
        for (const auto& [key, v] : m.items()) {
            if (key == "color") Nums(v, 4, "\"color\"", place);
            else if (key == "emissive") Nums(v, 3, "\"emissive\"", place);
            else if (key == "repeat" || key == "tiling") Nums(v, 2, "\"" + key + "\"", place);
            else if (key == "texture") {
                if (!v.is_string()) throw DescriptionError(place, "\"texture\" must be a text");
            } else throw DescriptionError(place, "unknown material key \"" + key + "\"");
        }
        // Both end up as the engine's "tiling", so giving the two together would leave open which
        // one counts.
        if (m.contains("repeat") && m.contains("tiling")) throw DescriptionError(place, "either \"repeat\" or \"tiling\"");
    }

    // The engine material for a face of `u` x `v` units: "repeat" gives the
    // units one copy of the picture covers, "tiling" fixes the copies per face.
    json Material(const json& item, double u, double v, const std::string& place) const {
        std::string name = Str(item, "mat", "", place);
        if (name.empty()) throw DescriptionError(place, "\"mat\" is missing");
        if (!d_.contains("materials") || !d_["materials"].contains(name))
            throw DescriptionError(place, "unknown material \"" + name + "\"");
        // The constructor has checked this material's keys and number counts, so the values can be
        // copied and indexed directly.
        const json& m = d_["materials"][name];
        json out = json::object();
        if (m.contains("color")) out["color"] = m["color"];
        if (m.contains("emissive")) out["emissive"] = m["emissive"];
        if (m.contains("texture")) out["texture"] = m["texture"];
        if (m.contains("tiling")) out["tiling"] = m["tiling"];
        // A face 4 wide and 2 high with a repeat of [2, 2] gets the tiling [2, 1]. The lower bound
        // of 0.05 keeps a very small face from rounding down to no picture at all.
        if (m.contains("repeat"))
            out["tiling"] = json::array({R(std::max(0.05, u / m["repeat"][0].get<double>())),
                                         R(std::max(0.05, v / m["repeat"][1].get<double>()))});
        return out;
    }

    // ------------------------------------------------------------ building objects

    static json Object(const std::string& name) { return json{{"name", name}}; }
    static json Mesh(const std::string& mesh, json material) {
        return json{{"type", "MeshRenderer"}, {"mesh", mesh}, {"materials", json::array({std::move(material)})}};
    }
    static json Nav(bool walkable) { return json{{"type", "NavMeshSource"}, {"walkable", walkable}}; }
    static json Collider() { return json{{"type", "BoxCollider"}}; }
    // Works on an object without a list too: indexing creates the key as null, and push_back turns
    // null into an array.
    static void Add(json& object, json component) { object["components"].push_back(std::move(component)); }
    // A trigger box of `size` standing on its object's origin.
    static json TriggerBox(const std::vector<double>& size) {
        // The centre is raised by half the height so that the box stands on the origin: a size of
        // [2, 3, 2] gives the centre [0, 1.5, 0].
        return json{{"type", "BoxCollider"}, {"center", V(0, size[1] / 2, 0)}, {"size", V(size[0], size[1], size[2])}, {"isTrigger", true}};
    }

    // The object of a placed item: its name, "at" and "rot", no components yet.
    static json Placed(const json& item, const std::string& name, const std::string& inner) {
        Vec3 at = At(item, "at", inner);
        json o = Object(name);
        o["position"] = V(at.x, at.y, at.z);
        if (json r = Rot(item, inner); !r.is_null()) o["rotation"] = r;
        // The empty list is there for the builder and Common to fill. If nothing is added, Tidy
        // removes it at the end.
        o["components"] = json::array();
        return o;
    }

    // tag, layer, active and extra components of the item, on its object.
    static void Common(const json& item, json& object, const std::string& place) {
        // Builders set their own tag and layer before calling this, so the item's values win: a
        // floor may replace "Suelo", a trigger its layer 2. Components work differently: they are
        // added after the builder's own and replace none.
        if (item.contains("tag")) object["tag"] = Str(item, "tag", "", place);
        if (item.contains("layer")) {
            // The type is tested first, so that 2.5 or a text is refused before the range is
            // compared; 0 and 31 are both allowed.
            if (!item["layer"].is_number_integer() || item["layer"] < 0 || item["layer"] > 31)
                throw DescriptionError(place, "\"layer\" must be a whole number 0..31");
            object["layer"] = item["layer"];
        }
        if (item.contains("active")) object["active"] = Bool(item, "active", true, place);
        if (item.contains("components")) {
            if (!item["components"].is_array()) throw DescriptionError(place, "\"components\" must be a list");
            // A component is checked just for its "type"; the rest of it is copied as written for
            // the engine to read.
            for (const json& c : item["components"]) {
                if (!c.is_object() || !c.contains("type")) throw DescriptionError(place, "a component needs a \"type\"");
                Add(object, c);
            }
        }
    }

    // A box spanning [x1, x2] x [y1, y2] x [z1, z2].
    json Slab(const std::string& name, double x1, double y1, double z1, double x2, double y2, double z2) const {
        // The corners may come in either order, since the centre is their mean and the scale takes
        // the absolute difference. From x = 4 to x = 0 gives the centre 2 and the scale 4. The
        // scale doubles as the size, which holds for a box mesh 1 unit wide.
        json o = Object(name);
        o["position"] = V((x1 + x2) / 2, (y1 + y2) / 2, (z1 + z2) / 2);
        o["scale"] = V(std::abs(x2 - x1), std::abs(y2 - y1), std::abs(z2 - z1));
        return o;
    }

    // Returns a list because a repeat can give several objects; the other kinds give one. The kind
    // is added to the place here, so the builders' messages read like "objects[2] (wall)".
    std::vector<json> Item(const json& item, const std::string& at) {
        std::string kind = KindOf(item, at);
        std::string place = at + " (" + kind + ")";
        if (kind == "group") return {Group(item, place)};
        if (kind == "floor" || kind == "ceiling") return {Floor(item, kind, place)};
        if (kind == "wall") return {Wall(item, place)};
        if (kind == "stairs") return {Stairs(item, place)};
        if (kind == "pillar") return {Pillar(item, place)};
        if (kind == "box") return {Box(item, place)};
        if (kind == "kit") return {Kit(item, place)};
        if (kind == "light") return {Light(item, place)};
        if (kind == "marker") return {Marker(item, place)};
        if (kind == "trigger") return {Trigger(item, place)};
        if (kind == "patrol") return {Patrol(item, place)};
        // A scene object written out in full goes through as it stands, with just its name
        // required. Tidy still removes empty lists from it.
        if (kind == "object") {
            if (!item["object"].is_object() || !item["object"].contains("name"))
                throw DescriptionError(place, "\"object\" is a scene object with a \"name\"");
            return {item["object"]};
        }
        // KindOf lets through only names from the table and the others have returned above, so
        // this is a repeat.
        return Repeat(item, place);
    }

    json Group(const json& item, const std::string& place) {
        std::string name = NameOf(item, "group", place);
        std::string inner = place + " \"" + name + "\"";
        json o = Placed(item, name, inner);
        Common(item, o, inner);
        // The children's positions are left as written and the group's own position is not added
        // to them; they hang under the group object.
        o["children"] = item.contains("items") ? Items(item["items"], inner + ".items") : json::array();
        return o;
    }

    // Floors are walkable, solid and tagged "Suelo" (a mine may be laid on them);
    // ceilings are only drawn.
    json Floor(const json& item, const std::string& kind, const std::string& place) {
        auto r = Nums(item[kind], 4, "\"" + kind + "\" [x1, z1, x2, z2]", place);
        // For a floor y is the top face, for a ceiling the underside, so both thicken away from
        // the room. With a thickness of 0.2 a floor at 0 fills -0.2 to 0 and a ceiling at 3.4
        // fills 3.4 to 3.6.
        double y = Num(item, "y", 0, place), t = Num(item, "thick", 0.2, place);
        double w = std::abs(r[2] - r[0]), d = std::abs(r[3] - r[1]);
        if (w <= 0 || d <= 0 || t <= 0) throw DescriptionError(place, "an empty rectangle");
        std::string name = Str(item, "name", kind == "floor" ? "Suelo" : "Techo", place);
        bool floor = kind == "floor";
        json o = floor ? Slab(name, r[0], y - t, r[1], r[2], y, r[3]) : Slab(name, r[0], y, r[1], r[2], y + t, r[3]);
        o["components"] = json::array({Mesh("box", Material(item, w, d, place))});
        if (floor) {
            o["tag"] = "Suelo";
            Add(o, Collider());
            Add(o, Nav(true));
        }
        // Comes after the tag and the components above, so that the item can still change the tag.
        Common(item, o, place + " \"" + name + "\"");
        return o;
    }

    // An axis-aligned wall from (x1, z1) to (x2, z2) with openings: pieces
    // beside, under and over each opening; a door in an opening hangs on its hinge.
    json Wall(const json& item, const std::string& place) {
        auto r = Nums(item["wall"], 4, "\"wall\" [x1, z1, x2, z2]", place);
        std::string name = Str(item, "name", "Muro", place);
        std::string inner = place + " \"" + name + "\"";
        // The comparison is exact, so the ends must share the very same x or z. Two equal ends
        // count as a wall along x of length 0 and fail the check for an empty wall below.
        bool alongX = r[1] == r[3];
        if (!alongX && r[0] != r[2]) throw DescriptionError(inner, "walls run along x or along z");
        // The ends are put in ascending order, so an opening's "at" counts from the end with the
        // lower coordinate, whichever way the wall was written. For [6, 0, 2, 0] an "at" of 1 lies
        // at x = 3.
        double a0 = alongX ? std::min(r[0], r[2]) : std::min(r[1], r[3]);
        double a1 = alongX ? std::max(r[0], r[2]) : std::max(r[1], r[3]);
        double across = alongX ? r[1] : r[0];
        double y = Num(item, "y", 0, inner), h = Num(item, "h", 3.4, inner), t = Num(item, "thick", 0.25, inner);
        if (a1 - a0 <= 0 || h <= 0 || t <= 0) throw DescriptionError(inner, "an empty wall");

        // Here from and to are coordinates along the wall's axis, already moved by a0, while sill
        // and top are heights above the wall's own base. The door points into the item being read,
        // so that item has to outlive the list.
        struct Gap {
            double from, to, sill, top;
            const json* door;
        };
        std::vector<Gap> gaps;
        if (item.contains("openings")) {
            if (!item["openings"].is_array()) throw DescriptionError(inner, "\"openings\" must be a list");
            for (size_t i = 0; i < item["openings"].size(); ++i) {
                const json& g = item["openings"][i];
                std::string gp = inner + ".openings[" + std::to_string(i) + "]";
                if (!g.is_object()) throw DescriptionError(gp, "an opening is an object {at, w, h, sill, door}");
                for (const auto& [key, _] : g.items())
                    if (key != "at" && key != "w" && key != "h" && key != "sill" && key != "door" && key != "//")
                        throw DescriptionError(gp, "unknown key \"" + key + "\"");
                // "at" is the middle of the opening. In a wall from 0 to 6, "at" 3 with "w" 1
                // leaves the gap 2.5 to 3.5, and without "sill" and "h" it reaches from 0 to 2.2.
                double c = a0 + NeedNum(g, "at", gp), w = NeedNum(g, "w", gp);
                double sill = Num(g, "sill", 0, gp), top = sill + Num(g, "h", 2.2, gp);
                // An opening may touch the wall's ends or its top, in which case addPiece leaves
                // out the piece of no size.
                if (c - w / 2 < a0 || c + w / 2 > a1 || top > h || w <= 0)
                    throw DescriptionError(gp, "the opening does not fit in the wall");
                // The sweep below moves a cursor one way along the wall, so the gaps have to be in
                // order and apart. Touching gaps are allowed.
                if (!gaps.empty() && c - w / 2 < gaps.back().to)
                    throw DescriptionError(gp, "openings overlap or are not in order along the wall");
                gaps.push_back({c - w / 2, c + w / 2, sill, top, g.contains("door") ? &g["door"] : nullptr});
            }
        }

        // The wall object has no position of its own, and its pieces and hinges carry the full
        // coordinates. Tag, layer and extra components go on this parent, not on the pieces.
        json wall = Object(name);
        wall["components"] = json::array();
        Common(item, wall, inner);
        wall["children"] = json::array();
        int piece = 0;
        auto addPiece = [&](double from, double to, double bottom, double top) {
            // Pieces thinner than 5 mm are dropped: nothing goes under an opening without a sill
            // or over one as high as the wall. The return comes before the number is raised, so
            // the pieces' names have no gaps.
            if (to - from < 0.005 || top - bottom < 0.005) return;
            json o = alongX ? Slab(name + "_" + std::to_string(++piece), from, y + bottom, across - t / 2, to, y + top,
                                   across + t / 2)
                            : Slab(name + "_" + std::to_string(++piece), across - t / 2, y + bottom, from,
                                   across + t / 2, y + top, to);
            o["components"] = json::array({Mesh("box", Material(item, to - from, top - bottom, inner)), Collider(),
                                           Nav(false)});
            wall["children"].push_back(std::move(o));
        };
        // For a wall from 0 to 6, 3.4 high, with a doorway from 2.5 to 3.5 and 2.2 high, this
        // makes three pieces: 0 to 2.5 at full height, the part over the door from 2.2 to 3.4, and
        // 3.5 to 6.
        double cursor = a0;
        for (size_t i = 0; i < gaps.size(); ++i) {
            const Gap& g = gaps[i];
            addPiece(cursor, g.from, 0, h);
            addPiece(g.from, g.to, 0, g.sill);
            addPiece(g.from, g.to, g.top, h);
            if (g.door)
                wall["children"].push_back(
                    Door(*g.door, alongX, across, g.from, g.to, y + g.sill, g.top - g.sill, t,
                         inner + ".openings[" + std::to_string(i) + "].door"));
            cursor = g.to;
        }
        // The rest after the last opening, or the whole wall in one piece when there are no
        // openings.
        addPiece(cursor, a1, 0, h);
        return wall;
    }

    // A door leaf on its hinge: the hinge object stands at one jamb, turned so
    // that its +X runs along the opening; the door object (name, tag "Puerta",
    // animator, audio source, collider) sits at the hinge and turns about its
    // own Y when the controller opens it, towards the hinge's local +Z.
    json Door(const json& door, bool alongX, double across, double from, double to, double bottom, double height,
              double wallThick, const std::string& place) {
        if (!door.is_object()) throw DescriptionError(place, "a door is an object {name, opens, ...}");
        for (const auto& [key, _] : door.items())
            if (key != "name" && key != "opens" && key != "mat" && key != "controller" && key != "components" &&
                key != "//")
                throw DescriptionError(place, "unknown key \"" + key + "\"");
        std::string name = Str(door, "name", "", place);
        if (name.empty()) throw DescriptionError(place, "a door needs a \"name\"");
        std::string inner = place + " \"" + name + "\"";
        std::string opens = Str(door, "opens", "", inner);
        // Which jamb carries the hinge and how it is turned, so the leaf swings to `opens`.
        double hingeAt, yaw;
        // The leaf lies along the hinge's +X and swings to its +Z, so the turn chooses the side,
        // and the hinge must then stand at the jamb from which +X points into the opening. In a
        // gap from 2.5 to 3.5 "north" puts it at 2.5 unturned; "south" turns it by 180 degrees, so
        // it stands at 3.5 and the leaf runs back. A missing "opens" ends in the error.
        if (alongX && opens == "north") hingeAt = from, yaw = 0;
        else if (alongX && opens == "south") hingeAt = to, yaw = 180;
        else if (!alongX && opens == "west") hingeAt = from, yaw = -90;
        else if (!alongX && opens == "east") hingeAt = to, yaw = 90;
        else
            throw DescriptionError(inner, std::string("\"opens\" must be ") +
                                              (alongX ? "\"north\" or \"south\"" : "\"east\" or \"west\"") +
                                              " for this wall");
        // The leaf is smaller than the opening so that it can swing freely: 0.02 of room on either
        // side and 0.01 above and below. An opening of 1 by 2.2 gets a leaf of 0.96 by 2.18.
        double w = to - from - 0.04, h = height - 0.02, t = 0.06;
        // Puerta_03 hangs on Bisagra_03, as the six letters of "Puerta" are cut off. Another name
        // is kept whole, so Salida hangs on Bisagra_Salida.
        std::string suffix = name.rfind("Puerta", 0) == 0 ? name.substr(6) : "_" + name;
        json hinge = Object("Bisagra" + suffix);
        hinge["position"] = alongX ? V(hingeAt, bottom, across) : V(across, bottom, hingeAt);
        hinge["rotation"] = V(0, yaw, 0);
        // The frame: two jambs and a head, drawn only, as wide as the wall.
        json frameMat = Material(json{{"mat", Str(door, "mat", "madera", inner)}}, 0.1, height, inner);
        // Places a part of the frame in the hinge's own axes, with x running along the opening. It
        // is 0.04 thicker than the wall, so it stands out by 0.02 on both faces.
        auto trim = [&](const std::string& part, double x, double y, double sx, double sy) {
            json o = Object(part);
            o["position"] = V(x, y, 0);
            o["scale"] = V(sx, sy, wallThick + 0.04);
            o["components"] = json::array({Mesh("box", frameMat)});
            return o;
        };
        double span = to - from;
        // The jambs are 0.08 wide and centred 0.04 outside the opening, so they leave its full
        // width clear. The head lies over both of them, hence span + 0.16.
        hinge["children"] = json::array({trim("Jamba1", -0.04, height / 2, 0.08, height),
                                         trim("Jamba2", span + 0.04, height / 2, 0.08, height),
                                         trim("Cabezal", span / 2, height + 0.04, span + 0.16, 0.08)});

        json leaf = Object(name);
        leaf["tag"] = "Puerta";
        leaf["position"] = V(0.02, 0.01, 0);
        // The collider sits on the leaf itself and turns with it. The doorway volume reaches from
        // 0.2 below the leaf's foot up to its top edge, which is why its centre is h / 2 - 0.1 for
        // a height of h + 0.2.
        leaf["components"] = json::array(
            {json{{"type", "Puertas"}, {"ac_puertaAbrir", "door_open"}, {"ac_puertaCerrada", "door_locked"}},
             json{{"type", "Animator"}, {"controller", Str(door, "controller", "door", inner)}},
             json{{"type", "AudioSource"}, {"volume", 0.5}, {"spatial", true}},
             json{{"type", "BoxCollider"}, {"center", V(w / 2, h / 2, 0)}, {"size", V(w, h, t)}},
             // The doorway's floor, a little deeper than the wall: shut to paths while the leaf is.
             json{{"type", "NavDoorway"}, {"center", V(w / 2, h / 2 - 0.1, 0)}, {"size", V(w + 0.04, h + 0.2, wallThick + 0.6)}}});
        if (door.contains("components"))
            for (const json& c : door["components"]) Add(leaf, c);
        // The scale sits on this child and not on the leaf, so the leaf's collider and doorway
        // keep their sizes in plain units and the knob is not stretched.
        json panel = Object("Hoja");
        panel["position"] = V(w / 2, h / 2, 0);
        panel["scale"] = V(w, h, t);
        panel["components"] = json::array({Mesh("box", Material(json{{"mat", Str(door, "mat", "madera", inner)}}, w, h, inner))});
        json knob = Object("Pomo");
        // The knob sits 0.09 in from the free edge, opposite the hinge, and is deeper than the
        // panel, so it shows on both sides.
        knob["position"] = V(w - 0.09, 1.0, 0);
        knob["scale"] = V(0.07, 0.07, t + 0.08);
        // Any door needs a material called "metal" in the description, and one called "madera"
        // unless the door names its own "mat"; Material throws when one is not there.
        knob["components"] = json::array({Mesh("sphere", Material(json{{"mat", "metal"}}, 1, 1, inner))});
        leaf["children"] = json::array({std::move(panel), std::move(knob)});
        hinge["children"].push_back(std::move(leaf));
        return hinge;
    }

    // A straight flight: drawn steps, one walkable ramp that the character and
    // the navigation mesh use, flush with the floors at both ends.
    json Stairs(const json& item, const std::string& place) {
        std::string name = Str(item, "stairs", "", place);
        std::string inner = place + " \"" + name + "\"";
        Vec3 from = At(item, "from", inner);
        std::string dir = Str(item, "dir", "", inner);
        double yaw;
        // The flight is built climbing along its own +Z and then turned as a whole, so the code
        // below can ignore the direction. A missing "dir" ends in the error.
        if (dir == "north") yaw = 0;
        else if (dir == "east") yaw = 90;
        else if (dir == "south") yaw = 180;
        else if (dir == "west") yaw = -90;
        else throw DescriptionError(inner, "\"dir\" must be north, east, south or west");
        double width = NeedNum(item, "width", inner), rise = Num(item, "rise", 0.2, inner), run = Num(item, "run", 0.3, inner);
        // The fraction is cut off, so 7.9 steps make 7, and 0.5 becomes 0 and fails as an empty
        // flight.
        int steps = int(NeedNum(item, "steps", inner));
        if (steps < 1 || width <= 0 || rise <= 0 || run <= 0) throw DescriptionError(inner, "an empty flight");
        // Ten steps with a run of 0.3 and a rise of 0.2 give a length of 3 and a height of 2.
        double length = steps * run, height = steps * rise;
        json o = Object(name);
        o["position"] = V(from.x, from.y, from.z);
        o["rotation"] = V(0, yaw, 0);
        o["components"] = json::array();
        Common(item, o, inner);
        o["children"] = json::array();
        json stepMat = Material(item, width, run, inner);
        for (int i = 0; i < steps; ++i) {
            json s = Slab("Escalon" + std::to_string(i + 1), -width / 2, i * rise, i * run, width / 2, (i + 1) * rise,
                          (i + 1) * run);
            // Each drawn step reaches down to the one below, so no gap shows under the nosing.
            s["position"][1] = R((i + 0.5) * rise - 0.1 * (i > 0));
            // The centre moves down by 0.1 while the height grows by 0.2, so the top stays put and
            // just the underside drops. With a rise of 0.2 the second step fills 0 to 0.4 instead
            // of 0.2 to 0.4. The first step is left alone, or it would reach below the floor.
            s["scale"][1] = R(rise + 0.2 * (i > 0));
            s["components"] = json::array({Mesh("box", stepMat)});
            o["children"].push_back(std::move(s));
        }
        // A flight 3 long and 2 high has a slope of about 33.7 degrees and a ramp about 3.61 long.
        // The ramp's centre then lies half its thickness under the middle of the slope, at right
        // angles to it: down by the cosine, forward by the sine.
        double slope = std::atan2(height, length), along = std::hypot(length, height), thick = 0.3;
        json ramp = Object("Rampa");
        // The ramp's top face runs from (0, 0, 0) to (0, height, length) in the flight's frame.
        ramp["position"] = V(0, height / 2 - std::cos(slope) * thick / 2, length / 2 + std::sin(slope) * thick / 2);
        // A positive turn about X would tip the far end down, so climbing takes a negative one.
        ramp["rotation"] = V(-slope * 180.0 / kPi, 0, 0);
        ramp["scale"] = V(width, thick, along);
        ramp["tag"] = "Suelo";
        // There is no mesh on the ramp and no collider on the steps: what is seen is the stairs,
        // what is walked on is a smooth slope.
        ramp["components"] = json::array({Collider(), Nav(true)});
        // Copied before the ramp is moved into the children, since the rails need the same tilt
        // and the moved-from object no longer has it.
        json tilt = ramp["rotation"];
        o["children"].push_back(std::move(ramp));
        // Rails ("west", "east", ... as the flight runs): a solid parapet 1 unit above
        // the ramp along that side, so nobody walks off the flight.
        if (item.contains("rails"))
            for (const std::string& side : Texts(item["rails"], inner + ".rails")) {
                // The rail is 0.08 thick, so the extra 0.04 sets its inner face right on the
                // flight's edge and the full width stays free. With a width of 2 it stands at
                // -1.04 or 1.04.
                double x = RailSide(dir, side, inner) * (width / 2 + 0.04);
                json rail = Object("Barandilla_" + side);
                // The centre is half the rail's height away from the middle of the slope, at right
                // angles to it, so the rail's foot rests on the ramp along its whole length.
                rail["position"] = V(x, height / 2 + 0.5 * std::cos(slope), length / 2 - 0.5 * std::sin(slope));
                rail["rotation"] = tilt;
                rail["scale"] = V(0.08, 1.0, along);
                rail["components"] = json::array({Mesh("box", Material(item, along, 1.0, inner)), Collider(), Nav(false)});
                o["children"].push_back(std::move(rail));
            }
        return o;
    }

    static std::vector<std::string> Texts(const json& v, const std::string& place) {
        // The whole list is checked first, so that the conversion below cannot fail on an entry of
        // another type.
        if (!v.is_array() || !std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_string(); }))
            throw DescriptionError(place, "must be a list of texts");
        return v.get<std::vector<std::string>>();
    }
    // -1 for the side on the flight's left (its own -X), +1 for its right.
    static double RailSide(const std::string& dir, const std::string& side, const std::string& place) {
        // The pairs are left side first, then right, as seen by someone climbing: heading east,
        // north is on the left. Stairs has already refused other directions, so the lookup finds
        // its entry.
        static const std::map<std::string, std::pair<std::string, std::string>> sides = {
            {"north", {"west", "east"}}, {"east", {"north", "south"}}, {"south", {"east", "west"}}, {"west", {"south", "north"}}};
        const auto& [left, right] = sides.at(dir);
        if (side == left) return -1;
        if (side == right) return 1;
        throw DescriptionError(place, "a rail of a flight running " + dir + " is \"" + left + "\" or \"" + right + "\"");
    }

    json Pillar(const json& item, const std::string& place) {
        auto p = Nums(item["pillar"], 2, "\"pillar\" [x, z]", place);
        std::string name = Str(item, "name", "Pilar", place);
        // A single number gives a square pillar, a list [x, z] a rectangular one, and no size 0.6
        // by 0.6. Zero stands for "no number given" in the code below, so a written 0 is read as a
        // list and refused there.
        double size = item.contains("size") && item["size"].is_number() ? item["size"].get<double>() : 0;
        double sx = size, sz = size;
        if (!size) {
            if (!item.contains("size")) sx = sz = 0.6;
            else {
                auto s = Nums(item["size"], 2, "\"size\"", place);
                sx = s[0], sz = s[1];
            }
        }
        double y = Num(item, "y", 0, place), h = Num(item, "h", 3.4, place);
        bool round = Bool(item, "round", false, place);
        json o = Slab(name, p[0] - sx / 2, y, p[1] - sz / 2, p[0] + sx / 2, y + h, p[1] + sz / 2);
        // The cylinder mesh is 2 units high, so half the height is the right scale.
        if (round) o["scale"][1] = R(h / 2);
        // A round pillar is textured as a face 3.1 times as wide as the pillar, so that the
        // picture goes round it without being stretched as it would be with the plain width.
        o["components"] = json::array({Mesh(round ? "cylinder" : "box", Material(item, std::max(sx, sz) * (round ? 3.1 : 1), h, place)),
                                       Collider(), Nav(false)});
        Common(item, o, place + " \"" + name + "\"");
        return o;
    }

    // A shape of the given size standing on `at` (its bottom centre), drawn,
    // and solid, an obstacle or walkable when asked.
    json Box(const json& item, const std::string& place) {
        std::string name = NameOf(item, "box", place);
        std::string inner = place + " \"" + name + "\"";
        Vec3 at = At(item, "at", inner);
        auto s = Nums(item.value("size", json()), 3, "\"size\"", inner);
        std::string mesh = Str(item, "mesh", "box", inner);
        if (mesh != "box" && mesh != "cylinder" && mesh != "sphere" && mesh != "capsule")
            throw DescriptionError(inner, "\"mesh\" must be box, cylinder, sphere or capsule");
        bool tall = mesh == "cylinder" || mesh == "capsule";  // primitives 2 units high
        json o = Object(name);
        json r = Rot(item, inner);
        // Even an empty "items" list counts and puts the shape on a child of its own.
        bool nested = item.contains("items");
        // With children the shape hangs on a child of its own, so they keep their scale.
        json shape = nested ? Object(name + "_Forma") : json();
        // From here on target is the object that carries the shape, and o the one that is placed.
        // They are the same object unless the box has items.
        json& target = nested ? shape : o;
        // A plain box has its origin in its middle, so one 0.8 high at y = 0 is placed at 0.4.
        // With items the object stays at 0 and the shape's child is raised by 0.4, so the items
        // are measured from the bottom.
        o["position"] = V(at.x, at.y + (nested ? 0 : s[1] / 2), at.z);
        if (!r.is_null()) o["rotation"] = r;
        if (nested) target["position"] = V(0, s[1] / 2, 0);
        target["scale"] = V(s[0], tall ? s[1] / 2 : s[1], s[2]);
        target["components"] = json::array({Mesh(mesh, Material(item, std::max(s[0], s[2]), s[1], inner))});
        std::string nav = Str(item, "nav", "none", inner);
        if (nav != "none" && nav != "obstacle" && nav != "walkable")
            throw DescriptionError(inner, "\"nav\" must be none, obstacle or walkable");
        // An obstacle or walkable box gets a collider even when "solid" is missing or false.
        if (Bool(item, "solid", false, inner) || nav != "none") Add(target, Collider());
        if (nav != "none") Add(target, Nav(nav == "walkable"));
        // Tag, layer and extra components go on the placed object, not on the shape's child.
        Common(item, o, inner);
        if (nested) {
            // The shape is moved away here, so whatever goes on target has to be added before this
            // line.
            o["children"] = json::array({std::move(shape)});
            for (json& c : Items(item["items"], inner + ".items")) o["children"].push_back(std::move(c));
        }
        return o;
    }

    // A named piece of furniture from "kits": its parts, and one collider round
    // them that blocks the player, sight and the navigation mesh.
    json Kit(const json& item, const std::string& place) {
        std::string kitName = Str(item, "kit", "", place);
        std::string name = NameOf(item, "name", place);
        std::string inner = place + " \"" + name + "\"";
        // A kit is looked up and checked each time it is placed, so a faulty one that no item uses
        // raises no error.
        if (!d_.contains("kits") || !d_["kits"].contains(kitName)) throw DescriptionError(inner, "unknown kit \"" + kitName + "\"");
        const json& kit = d_["kits"][kitName];
        std::string kp = "kits." + kitName;
        if (!kit.is_object() || !kit.contains("parts")) throw DescriptionError(kp, "a kit is {parts, collider}");
        for (const auto& [key, _] : kit.items())
            if (key != "parts" && key != "collider" && key != "body" && key != "tag" && key != "//")
                throw DescriptionError(kp, "unknown key \"" + key + "\"");
        json o = Placed(item, name, inner);
        // Set before Common, so the kit's tag is a default that a placed item can replace.
        if (kit.contains("tag")) o["tag"] = kit["tag"];
        if (kit.contains("collider")) {
            const json& c = kit["collider"];
            auto size = Nums(c.value("size", json()), 3, "\"collider.size\"", kp);
            // Without "center" the collider stands on the kit's origin: a size of [1, 2, 0.5]
            // gives [0, 1, 0]. The size has to be read first for this.
            auto center = Nums(c.value("center", json::array({0, size[1] / 2, 0})), 3, "\"collider.center\"", kp);
            Add(o, json{{"type", "BoxCollider"}, {"center", V(center[0], center[1], center[2])}, {"size", V(size[0], size[1], size[2])}});
            // The obstacle goes with the collider, so a kit without one blocks neither the way nor
            // the navigation mesh.
            Add(o, Nav(false));
        }
        Common(item, o, inner);
        // The parts are ordinary items and are expanded anew for each placement. Their errors name
        // the place in "kits", where the mistake would be, and not the item that placed the kit.
        json parts = Items(kit["parts"], kp + ".parts");
        if (kit.contains("body")) {
            // The drawn parts under one child, which an animation can move while the
            // collider (and the navigation mesh it feeds) stays where the kit stands.
            if (!kit["body"].is_string()) throw DescriptionError(kp, "\"body\" is the name of the parts' object");
            json body = {{"name", kit["body"]}, {"children", std::move(parts)}};
            parts = json::array({std::move(body)});
        }
        o["children"] = std::move(parts);
        return o;
    }

    // A lamp: a light and, when given, its drawn fixture as a child.
    json Light(const json& item, const std::string& place) {
        std::string name = Str(item, "light", "", place);
        std::string inner = place + " \"" + name + "\"";
        json o = Placed(item, name, inner);
        json light = {{"type", "Light"},
                      {"lightType", Str(item, "type", "point", inner)},
                      {"color", item.contains("color") ? json(Nums(item["color"], 3, "\"color\"", inner)) : json::array({1, 0.9, 0.75})},
                      {"intensity", Num(item, "intensity", 1.0, inner)},
                      {"range", Num(item, "range", 8.0, inner)}};
        // Written just when the item gives it, so otherwise the engine's own value holds; the
        // fallback of 60 is not reached.
        if (item.contains("spotAngle")) light["spotAngle"] = Num(item, "spotAngle", 60, inner);
        Add(o, light);
        Common(item, o, inner);
        // The fixture is a child of the lamp, so its "at" counts from the light and not from the
        // room.
        if (item.contains("fixture")) o["children"] = json::array({Item1(item["fixture"], inner + ".fixture")});
        return o;
    }

    json Marker(const json& item, const std::string& place) {
        std::string name = Str(item, "marker", "", place);
        std::string inner = place + " \"" + name + "\"";
        // A marker adds no component of its own: it is a named place with a turn, to which the
        // item can add components and children.
        json o = Placed(item, name, inner);
        Common(item, o, inner);
        if (item.contains("items")) o["children"] = Items(item["items"], inner + ".items");
        return o;
    }

    // A box trigger volume standing on `at`, on layer 2 unless told otherwise
    // (out of the way of the sight and interaction rays).
    json Trigger(const json& item, const std::string& place) {
        std::string name = Str(item, "trigger", "", place);
        std::string inner = place + " \"" + name + "\"";
        auto s = Nums(item.value("size", json()), 3, "\"size\"", inner);
        json o = Placed(item, name, inner);
        // Set before Common, so a "layer" on the item replaces it.
        o["layer"] = 2;
        Add(o, TriggerBox(s));
        Common(item, o, inner);
        return o;
    }

    // A patrol point: tag "PuntoPatrullaje", layer 2, a sphere at the height of
    // Mireva's head (out of the player's way) or, with "volume", a box she walks through.
    json Patrol(const json& item, const std::string& place) {
        std::string name = Str(item, "patrol", "", place);
        std::string inner = place + " \"" + name + "\"";
        json o = Placed(item, name, inner);
        o["tag"] = "PuntoPatrullaje";
        o["layer"] = 2;
        // The box stands on the point like any trigger. The sphere floats instead: centred at 2.6
        // with a radius of 0.8, it reaches from 1.8 to 3.4 above the point.
        if (item.contains("volume")) Add(o, TriggerBox(Nums(item["volume"], 3, "\"volume\"", inner)));
        else Add(o, json{{"type", "SphereCollider"}, {"center", V(0, 2.6, 0)}, {"radius", 0.8}, {"isTrigger", true}});
        Common(item, o, inner);
        return o;
    }

    // Copies of one item, named by a printf pattern: at explicit places, or
    // `count` times `step` apart.
    std::vector<json> Repeat(const json& item, const std::string& place) {
        const json& proto = item["repeat"];
        std::string kind = KindOf(proto, place + ".repeat");
        std::string pattern = Str(item, "names", "", place);
        // The pattern becomes the format of snprintf, which is handed a single int, so exactly one
        // %d is let through, with at most one digit of width. Another conversion would read an
        // argument that was not passed. The empty fallback fails here too, which makes "names" a
        // required key.
        if (!std::regex_match(pattern, std::regex("[^%]*%0?[0-9]?d[^%]*")))
            throw DescriptionError(place, "\"names\" is a pattern with one number, such as \"PP%d\" or \"Cajon%02d\"");
        int first = int(Num(item, "first", 1, place));
        std::vector<Vec3> offsets;
        bool absolute = item.contains("places");
        // With "places" the coordinates are final and the item's own position is ignored; with
        // "step" they are added to it.
        if (absolute) {
            if (!item["places"].is_array()) throw DescriptionError(place, "\"places\" must be a list of [x, y, z]");
            for (size_t i = 0; i < item["places"].size(); ++i) {
                auto n = Nums(item["places"][i], 3, "\"places[" + std::to_string(i) + "]\"", place);
                offsets.push_back({n[0], n[1], n[2]});
            }
        } else {
            int count = int(NeedNum(item, "count", place));
            auto step = Nums(item.value("step", json()), 3, "\"step\"", place);
            // The first copy has an offset of 0 and stands where the item itself says. A count of
            // 0 or less gives no copies.
            for (int i = 0; i < count; ++i) offsets.push_back({step[0] * i, step[1] * i, step[2] * i});
        }
        const char* atKey = kind == "stairs" ? "from" : "at";
        // A copy can be moved only through this key, so kinds without it, such as floors, walls
        // and pillars, are refused. They can still be repeated inside a group.
        if (!Kinds().at(kind).count(atKey)) throw DescriptionError(place, "a " + kind + " cannot be repeated");
        Vec3 base = At(proto, atKey, place);
        std::vector<json> out;
        for (size_t i = 0; i < offsets.size(); ++i) {
            json copy = proto;
            char buffer[128];
            // Numbers start at "first", which is 1 unless given: "PP%d" yields PP1, PP2 and so on,
            // "Cajon%02d" yields Cajon01. A name longer than 127 characters is cut to fit the
            // buffer.
            std::snprintf(buffer, sizeof buffer, pattern.c_str(), first + int(i));
            // For most kinds the text under the kind key is the name and is overwritten. A kit's
            // text says which kit to place and must stay, so its copies are named through "name".
            if (kind != "kit" && copy[kind].is_string()) copy[kind] = buffer;
            else copy["name"] = buffer;
            // With the item at [1, 0, 5] and a step of [0, 0, 2] the third copy stands at [1, 0,
            // 9].
            Vec3 p = absolute ? offsets[i] : Vec3{base.x + offsets[i].x, base.y + offsets[i].y, base.z + offsets[i].z};
            copy[atKey] = json::array({p.x, p.y, p.z});
            // The copy goes through the same checks as an item written by hand, and its index is
            // in the place, so an error tells which copy failed.
            for (json& o : Item(copy, place + "[" + std::to_string(i) + "]")) out.push_back(std::move(o));
        }
        return out;
    }

    // A reference and not a copy: the description has to outlive the Expander, which holds in
    // Expand, where the Expander is a local.
    const json& d_;
};

// Objects the engine reads: no empty lists left behind.
void Tidy(json& object) {
    // Just the empty lists go, not the objects that held them, so a bare marker keeps its name and
    // position.
    if (object.contains("components") && object["components"].empty()) object.erase("components");
    if (object.contains("children")) {
        for (json& c : object["children"]) Tidy(c);
        if (object["children"].empty()) object.erase("children");
    }
}

}  // namespace

Expansion Expand(const json& description) {
    // The constructor runs before the scene's name is looked for, so an unknown key or a bad
    // material is reported first.
    Expander expander(description);
    if (!description.contains("scene") || !description["scene"].is_string())
        throw DescriptionError("top level", "\"scene\" (the scene's name) is missing");
    Expansion out;
    // A description without "objects" gives a scene with an empty list and no error.
    out.scene = {{"objects", expander.Items(description.value("objects", json::array()), "objects")}};
    for (json& o : out.scene["objects"]) Tidy(o);
    if (description.contains("templates")) {
        if (!description["templates"].is_object()) throw DescriptionError("templates", "must be an object of named templates");
        for (const auto& [name, item] : description["templates"].items()) {
            // Each template becomes a scene of its own with a single root, in the same form as the
            // main one, stored under the template's name.
            json root = expander.Item1(item, "templates." + name);
            Tidy(root);
            out.templates[name] = {{"objects", json::array({std::move(root)})}};
        }
    }
    return out;
}

}  // namespace levelgen
