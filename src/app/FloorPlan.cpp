/*
 * Draws a loaded scene from above, one panel for each floor level. The constructor does the
 * analysis: it takes the navigation system's floor triangles, has Gather sort the scene's objects
 * into shapes, ground, lights and labels, has FindFloors choose the heights, then sets the bounds
 * and scale. Draw relies on those results and changes none of them; it lays out the panels, and
 * DrawPanel paints each through ToPixel. World x and z become the picture's axes, while height
 * decides which panel a thing belongs to.
 */
#include "app/FloorPlan.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "engine/core/Engine.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"

namespace {

constexpr float kBin = 0.25f;           // height resolution of the floor search
constexpr float kFloorShare = 0.15f;    // a floor holds at least this share of the biggest one's area
constexpr float kStorey = 1.5f;         // floors closer than this are one floor
constexpr float kBelow = 0.5f;          // a floor's panel starts this far below it
constexpr float kCutLow = 0.3f;         // colliders reaching into this band above a floor are walls
constexpr float kCutHigh = 1.8f;
constexpr int kMargin = 24, kTitle = 34, kFont = 12, kTitleFont = 16;
constexpr float kMaxPlanPixels = 1300.0f;

// Components that only draw or shape an object: an object with nothing else is scenery, not named.
const std::set<std::string_view> kScenery = {"MeshRenderer", "BoxCollider",  "SphereCollider", "CapsuleCollider",
                                             "MeshCollider", "NavMeshSource", "Light",         "Rigidbody"};

const PlanImage::Color kBackground{0.16f, 0.18f, 0.24f, 1}, kGround{0.38f, 0.38f, 0.36f, 1},
    kFloor{0.66f, 0.66f, 0.62f, 1}, kRamp{0.52f, 0.62f, 0.75f, 1}, kWall{0.03f, 0.03f, 0.04f, 1}, kTrigger{1.0f, 0.55f, 0.1f, 0.22f},
    kLight{1.0f, 0.9f, 0.3f, 0.9f}, kText{0.92f, 0.92f, 0.9f, 1};

PlanImage::Color KindColor(int kind) {
    static const PlanImage::Color colors[] = {{0.3f, 0.9f, 1.0f, 1}, {1.0f, 0.6f, 0.2f, 1}, {1.0f, 1.0f, 1.0f, 1}};
    // The kind is used directly as an index, so it must be 0 to 2, and a new Kind needs its own
    // colour here.
    return colors[kind];
}

// The nearest NavMeshSource decides, starting with the object itself, so a child can override its
// parent. With none up to the root the object is not walkable.
bool Walkable(const engine::GameObject& object) {
    for (const engine::GameObject* o = &object; o; o = o->Parent())
        if (auto* source = o->GetComponent<engine::NavMeshSource>()) return source->walkable;
    return false;
}

// The area as seen from above: heights are ignored, so an upright triangle counts as 0. Corners
// (0, 0), (2, 0) and (0, 3) in x and z give 3.
float Area(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    return 0.5f * std::abs((b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x));
}

// The convex hull of points in the plane, counter-clockwise.
std::vector<glm::vec2> Hull(std::vector<glm::vec2> p) {
    std::sort(p.begin(), p.end(), [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (p.size() < 3) return p;
    // Positive when o, a, b turn left. The loops drop a point at 0 as well, so points along a
    // straight edge do not stay in the hull.
    auto cross = [](glm::vec2 o, glm::vec2 a, glm::vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    std::vector<glm::vec2> hull(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
        hull[k++] = p[i];
    }
    // The first pass built the lower chain from left to right; this one comes back along the top.
    // t keeps it from removing points of the finished lower chain.
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], p[i - 1]) <= 0) --k;
        hull[k++] = p[i - 1];
    }
    // The way back ends on the starting point, which would otherwise be in the hull twice.
    hull.resize(k - 1);
    return hull;
}

}  // namespace

FloorPlan::FloorPlan(engine::Engine& engine, const std::string& scene) : scene_(scene) {
    if (auto* nav = engine.GetSystem<engine::NavigationSystem>()) floorTriangles_ = nav->FloorTriangles();
    for (const engine::GameObject* o : engine.AllObjects())
        if (engine.Scenes().NameOf(o->Scene()) == scene) Gather(*o);
    FindFloors();
    // The bounds start inside out, so the first point sets both. If they are still inside out
    // after the loops, nothing was found and the plan shrinks to the origin.
    min_ = glm::vec2(1e9f);
    max_ = glm::vec2(-1e9f);
    auto extend = [&](glm::vec3 p) {
        min_ = glm::min(min_, glm::vec2(p.x, p.z));
        max_ = glm::max(max_, glm::vec2(p.x, p.z));
    };
    for (const glm::vec3& p : floorTriangles_) extend(p);
    // Triggers do not widen the plan, so a huge trigger volume cannot shrink the rooms.
    for (const Shape& s : shapes_)
        if (!s.trigger)
            for (const glm::vec3& p : s.triangles) extend(p);
    if (min_.x > max_.x) min_ = max_ = glm::vec2(0.0f);
    // At least one unit each way, which keeps the division below away from zero.
    glm::vec2 extent = glm::max(max_ - min_, glm::vec2(1.0f));
    // An extent of 50 units gives 1300 / 50 = 26 pixels per unit. 20 units would give 65 and is
    // held at 40; 200 would give 6.5 and is raised to 8, so a very large scene may exceed
    // kMaxPlanPixels.
    pixelsPerUnit_ = std::clamp(kMaxPlanPixels / std::max(extent.x, extent.y), 8.0f, 40.0f);
}

void FloorPlan::Gather(const engine::GameObject& object) {
    // A bare object without components or children is taken for a marker and named. Otherwise it
    // takes a component outside kScenery, or a trigger.
    bool named = object.Components().empty() && object.Children().empty();
    bool trigger = false;
    for (const auto& component : object.Components()) {
        if (!kScenery.count(component->TypeName())) named = true;
        if (auto* light = dynamic_cast<const engine::Light*>(component.get())) lights_.push_back(light->transform().Position());
        auto* collider = dynamic_cast<const engine::Collider*>(component.get());
        if (!collider || !collider->Usable()) continue;
        engine::TriangleMesh world;
        // The centre offset is applied first, in the object's own space, so it turns and scales
        // with the object.
        world.Append(collider->Surface(), glm::translate(collider->transform().WorldMatrix(), collider->Center()));
        Shape shape;
        shape.trigger = collider->isTrigger;
        trigger = trigger || shape.trigger;
        shape.bottom = 1e9f;
        shape.top = -1e9f;
        // Unrolls the indices into plain corners, three to a triangle, which is how the drawing
        // code steps through them.
        for (int i : world.indices) {
            shape.triangles.push_back(world.vertices[size_t(i)]);
            shape.bottom = std::min(shape.bottom, world.vertices[size_t(i)].y);
            shape.top = std::max(shape.top, world.vertices[size_t(i)].y);
        }
        // A trigger stays a shape even on a walkable object; only solid walkable colliders go on
        // to become ground.
        if (shape.trigger || !Walkable(object)) {
            shapes_.push_back(std::move(shape));
            continue;
        }
        // Walkable colliders (floors, stairs) are ground: their upward faces.
        for (size_t i = 0; i + 2 < shape.triangles.size(); i += 3) {
            const glm::vec3 &a = shape.triangles[i], &b = shape.triangles[i + 1], &c = shape.triangles[i + 2];
            // Above 0.5 means the face tilts less than 60 degrees from level. A triangle without
            // area has no valid normal, fails the comparison and is left out.
            if (glm::normalize(glm::cross(b - a, c - a)).y > 0.5f) groundTriangles_.insert(groundTriangles_.end(), {a, b, c});
        }
    }
    if (named || trigger)
        labels_.push_back({object.Name(), object.transform.Position(),
                           trigger ? Kind::Trigger : object.Components().empty() ? Kind::Marker : Kind::Thing});
}

// Finds floors as peaks in a histogram of walkable area over height. Flat floors gather their area
// in one bin, while stairs and ramps spread theirs thinly over many.
void FloorPlan::FindFloors() {
    std::map<int, std::pair<float, float>> bins;  // bin -> (area, area-weighted height)
    for (size_t i = 0; i + 2 < floorTriangles_.size(); i += 3) {
        const glm::vec3 &a = floorTriangles_[i], &b = floorTriangles_[i + 1], &c = floorTriangles_[i + 2];
        float y = (a.y + b.y + c.y) / 3.0f, area = Area(a, b, c);
        // floor rather than a plain cast, so that heights just below zero get a bin of their own:
        // -0.1 goes to bin -1, 0.1 to bin 0.
        auto& bin = bins[int(std::floor(y / kBin))];
        bin.first += area;
        bin.second += area * y;
    }
    float biggest = 0.0f;
    for (const auto& [bin, value] : bins) biggest = std::max(biggest, value.first);
    std::vector<std::pair<float, float>> found;  // (height, area)
    // The map is sorted by bin, so heights come out rising, and DrawPanel relies on that order. If
    // the biggest bin has area 100, bins under 15 are skipped.
    for (const auto& [bin, value] : bins) {
        if (value.first < kFloorShare * biggest) continue;
        float height = value.second / value.first;
        // Of two candidates within a storey the larger wins: 0.0 with area 100 followed by 0.5
        // with area 40 leaves the floor at 0.0.
        if (!found.empty() && height - found.back().first < kStorey) {
            if (value.first > found.back().second) found.back() = {height, value.first};
            continue;
        }
        found.push_back({height, value.first});
    }
    for (const auto& f : found) floors_.push_back(f.first);
    // There is always at least one floor, so Draw has a panel to make and DrawPanel a height to
    // read.
    if (floors_.empty()) floors_.push_back(0.0f);
}

// z is flipped because picture rows grow downwards, which puts larger z at the top. With min_.x 2
// and 40 pixels per unit, x 5 in the first panel lands at 24 + 3 * 40 = 144.
glm::vec2 FloorPlan::ToPixel(glm::vec3 world, glm::ivec2 panel) const {
    return {float(panel.x + kMargin) + (world.x - min_.x) * pixelsPerUnit_,
            float(panel.y + kTitle) + (max_.y - world.z) * pixelsPerUnit_};
}

PlanImage FloorPlan::Draw(engine::FontCache& fonts) const {
    glm::ivec2 plan = glm::ivec2(glm::ceil((max_ - min_) * pixelsPerUnit_));
    glm::ivec2 panel(plan.x + 2 * kMargin, kTitle + plan.y + kMargin);
    // Panels side by side for a plan taller than wide, else one above the other.
    glm::ivec2 step = plan.y > plan.x ? glm::ivec2(panel.x, 0) : glm::ivec2(0, panel.y);
    int count = int(floors_.size());
    // step is zero along one axis, so the picture grows in one direction only.
    PlanImage image(panel + step * (count - 1), kBackground, fonts);
    for (int f = 0; f < count; ++f) DrawPanel(image, size_t(f), step * f, panel);
    return image;
}

void FloorPlan::DrawPanel(PlanImage& image, size_t floor, glm::ivec2 origin, glm::ivec2 size) const {
    const float height = floors_[floor];
    // The bands meet without overlapping, and the outer two are open-ended, so nothing is lost
    // above or below. Floors at 0 and 3 split at 2.5: the first panel takes heights below it, the
    // second the rest.
    const float low = floor == 0 ? -1e9f : height - kBelow;
    const float high = floor + 1 == floors_.size() ? 1e9f : floors_[floor + 1] - kBelow;
    auto inBand = [&](float y) { return y >= low && y < high; };
    auto px = [&](glm::vec3 p) { return ToPixel(p, origin); };

    // Painting order matters, as later layers cover earlier ones: ground, walkable floor, walls,
    // triggers, lights, then labels.
    for (size_t i = 0; i + 2 < groundTriangles_.size(); i += 3) {
        const glm::vec3 &a = groundTriangles_[i], &b = groundTriangles_[i + 1], &c = groundTriangles_[i + 2];
        if (inBand((a.y + b.y + c.y) / 3.0f)) image.Triangle(px(a), px(b), px(c), kGround);
    }
    for (size_t i = 0; i + 2 < floorTriangles_.size(); i += 3) {
        const glm::vec3 &a = floorTriangles_[i], &b = floorTriangles_[i + 1], &c = floorTriangles_[i + 2];
        float y = (a.y + b.y + c.y) / 3.0f;
        if (inBand(y)) image.Triangle(px(a), px(b), px(c), std::abs(y - height) < kCutLow ? kFloor : kRamp);
    }
    for (const Shape& s : shapes_) {
        // Walls are tested against the cut above this floor, not the band, so one spanning two
        // storeys shows in both panels. For a floor at 3, a shape must reach up to 3.3 and start
        // no higher than 4.8.
        if (s.trigger || s.top < height + kCutLow || s.bottom > height + kCutHigh) continue;
        for (size_t i = 0; i + 2 < s.triangles.size(); i += 3) {
            glm::vec2 a = px(s.triangles[i]), b = px(s.triangles[i + 1]), c = px(s.triangles[i + 2]);
            image.Triangle(a, b, c, kWall);
            image.Line(a, b, 1.5f, kWall);  // upright faces seen edge-on still show
            image.Line(b, c, 1.5f, kWall);
        }
    }
    for (const Shape& s : shapes_) {
        // Starts at the floor itself rather than kCutLow above it, so low trigger pads still show.
        if (!s.trigger || s.top < height || s.bottom > height + kCutHigh) continue;
        std::vector<glm::vec2> points;
        for (const glm::vec3& p : s.triangles) points.push_back(px(p));
        // Only the outline seen from above is filled, as a fan from its first corner, so the faint
        // colour is not laid down again for each face of the volume.
        auto hull = Hull(points);
        for (size_t i = 1; i + 1 < hull.size(); ++i) image.Triangle(hull[0], hull[i], hull[i + 1], kTrigger);
        for (size_t i = 0; i < hull.size(); ++i)
            image.Line(hull[i], hull[(i + 1) % hull.size()], 1.0f, KindColor(int(Kind::Trigger)));
    }
    // Lights are lowered by 1.5 to count for the floor they hang over: with floors at 0 and 3, a
    // lamp at 2.8 is tested at 1.3 and stays downstairs.
    for (const glm::vec3& light : lights_)
        if (inBand(light.y - 1.5f)) image.Dot(px(light), 2.5f, kLight);

    std::vector<std::pair<glm::vec2, glm::vec2>> taken;  // label rectangles already placed
    auto fits = [&](glm::vec2 lo, glm::vec2 hi) {
        if (lo.x < float(origin.x) || hi.x > float(origin.x + size.x) || lo.y < float(origin.y + kTitle) ||
            hi.y > float(origin.y + size.y))
            return false;
        // Rectangles that merely touch do not count as overlapping.
        return std::none_of(taken.begin(), taken.end(), [&](const auto& r) {
            return lo.x < r.second.x && r.first.x < hi.x && lo.y < r.second.y && r.first.y < hi.y;
        });
    };
    for (const Label& label : labels_) {
        if (!inBand(label.at.y)) continue;
        glm::vec2 at = px(label.at);
        PlanImage::Color color = KindColor(int(label.kind));
        image.Dot(at, 3.0f, color);
        // This size is the text's and hides the panel size of the same name; fits was defined
        // before it and still uses the panel's.
        glm::vec2 size = glm::vec2(image.TextSize(label.name, kFont));
        // Right of the dot, else left, above, below, then further up and down the sides.
        std::vector<glm::vec2> offsets = {{6, -size.y / 2}, {-6 - size.x, -size.y / 2}, {-size.x / 2, -5 - size.y},
                                          {-size.x / 2, 5}};
        for (float row : {-1.0f, 1.0f, -2.0f, 2.0f})
            for (float side : {6.0f, -6.0f - size.x}) offsets.push_back({side, (row - 0.5f) * size.y});
        // If no place fits, the label goes to the right of its dot anyway, so a crowded plan may
        // overlap but loses no name.
        glm::vec2 corner = at + offsets[0];
        for (glm::vec2 offset : offsets)
            if (fits(at + offset, at + offset + size)) {
                corner = at + offset;
                break;
            }
        // Recorded in either case, so earlier labels take precedence over later ones.
        taken.push_back({corner, corner + size});
        image.Text(glm::ivec2(corner), label.name, kFont, color);
    }

    char title[160];
    // A very long scene name is cut to fit the buffer.
    std::snprintf(title, sizeof title, "%s - floor %zu of %zu, at height %.1f", scene_.c_str(), floor + 1,
                  floors_.size(), double(height));
    image.Text(origin + glm::ivec2(kMargin, 8), title, kTitleFont, kText);
    // A five-unit scale bar at the top right.
    float bar = 5.0f * pixelsPerUnit_;
    glm::vec2 right(float(origin.x + size.x - kMargin), float(origin.y + 24));
    image.Line(right - glm::vec2(bar, 0), right, 3.0f, kText);
    image.Text(glm::ivec2(right - glm::vec2(bar, 0)) + glm::ivec2(0, -20), "5 m", kFont, kText);
}
