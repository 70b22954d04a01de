/*
 * Simulates an advert network on a list of adverts, each going from Created through Loading to
 * Loaded or Failed, and from Loaded to Shown. Frame drives the loads and the single cover; Show
 * saves the time scale and audio state in that cover, and Close puts them back. A call with an
 * unknown id, or in the wrong state, does nothing. Adverts leave the list only through Release,
 * which Close calls for one given up while it was showing.
 */
#include "engine/adverts/LocalAdverts.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
constexpr int kOverKey = 1 << 30;  // over every widget, whatever their count
}

void LocalAdverts::Initialize(const std::string& appId) {
    engine_.Log("adverts: local network for " + appId);
}

AdvertId LocalAdverts::CreateInterstitial(const std::string&) {
    // Counting up before use makes the first id 1, which keeps 0 free for "none".
    adverts_.push_back({++last_});
    return last_;
}

void LocalAdverts::Load(AdvertId id, const AdvertRequest&) {
    Advert* advert = Find(id);
    // Only a new advert can load: after a failure the game needs another interstitial, not a
    // second Load.
    if (!advert || advert->state != State::Created) return;
    advert->state = State::Loading;
    advert->loadLeft = options_.loadSeconds;
    // At 0 percent the random source is not touched, so the run's later draws stay the same.
    advert->failing = options_.failPercent > 0 && engine_.GetRandom().Range(0, 100) < options_.failPercent;
}

bool LocalAdverts::IsLoaded(AdvertId id) const {
    const Advert* advert = Find(id);
    return advert && advert->state == State::Loaded;
}

void LocalAdverts::Show(AdvertId id) {
    Advert* advert = Find(id);
    // A second cover would save the time scale of 0 set by the first, and closing it would leave
    // the game frozen.
    if (!advert || advert->state != State::Loaded || cover_) return;
    advert->state = State::Shown;
    Time& time = engine_.GetTime();
    auto* audio = engine_.GetSystem<AudioSystem>();
    // Must come before the two calls below, which overwrite the values saved here.
    cover_ = Cover{id, 0.0, time.timeScale, audio && audio->Paused()};
    time.timeScale = 0.0f;
    SetAudioPaused(engine_, true);
    Trace("shown", id);
}

void LocalAdverts::Release(AdvertId id) {
    Advert* advert = Find(id);
    if (!advert) return;
    advert->released = true;
    // The advert on screen stays in the list, marked as released, until Close removes it.
    if (!cover_ || cover_->id != id) std::erase_if(adverts_, [id](const Advert& a) { return a.id == id; });
}

void LocalAdverts::Frame(Engine& engine) {
    // The unscaled step: Show sets the time scale to 0, so a countdown in scaled time would never
    // end.
    double dt = engine.GetTime().fixedStep;
    Advance(dt);
    if (!cover_) return;
    cover_->shownFor += dt;
    if (ClosePressed(engine)) Close(engine);
    else engine.GetInput().TakeAll();
}

void LocalAdverts::Advance(double dt) {
    for (Advert& advert : adverts_) {
        if (advert.state != State::Loading) continue;
        advert.loadLeft -= dt;
        // The tolerance absorbs rounding from repeated subtraction. With a step of 0.02, a 2
        // second load should take 100 frames, and a tiny remainder would add another.
        if (advert.loadLeft > 1e-9) continue;
        advert.state = advert.failing ? State::Failed : State::Loaded;
        Trace(advert.failing ? "failed" : "loaded", advert.id);
    }
}

Rect LocalAdverts::CloseButton(glm::vec2 screenSize) {
    float scale = UiSystem::ScaleFor(screenSize);
    float side = 72.0f * scale, margin = 24.0f * scale;
    // Measured from the right edge: at scale 1 on a screen 1280 wide, x is 1280 - 72 - 24 = 1184.
    return Rect{{screenSize.x - side - margin, margin}, {side, side}};
}

bool LocalAdverts::ClosePressed(Engine& engine) const {
    // Reads the cover unchecked, so call it only while there is one, as Frame does.
    if (cover_->shownFor < kCloseAfter) return false;
    const Input& input = engine.GetInput();
    if (input.ButtonPressed(kCloseRole, kCloseRole)) return true;
    Rect button = CloseButton(input.ScreenSize());
    return std::any_of(input.Pointers().begin(), input.Pointers().end(), [&](const Pointer& p) {
        // The touch must both start and end on the button; sliding onto it or off it does not
        // count.
        return p.releasedThisFrame && button.Contains(p.pressPosition) && button.Contains(p.position);
    });
}

void LocalAdverts::Close(Engine& engine) {
    AdvertId id = cover_->id;
    engine.GetTime().timeScale = cover_->timeScale;
    SetAudioPaused(engine, cover_->audioPaused);
    // The id is copied first because this destroys the cover. It must also precede Release, which
    // keeps an advert that still covers the screen.
    cover_.reset();
    Trace("closed", id);
    if (Advert* advert = Find(id); advert && advert->released) Release(id);
}

void LocalAdverts::SetAudioPaused(Engine& engine, bool paused) const {
    if (auto* audio = engine.GetSystem<AudioSystem>()) audio->SetPaused(paused);
}

void LocalAdverts::Draw(Engine& engine, UiDrawList& list) const {
    if (!cover_) return;
    glm::vec2 screen = engine.GetInput().ScreenSize();
    float scale = UiSystem::ScaleFor(screen);
    UiDrawEntry& back = list.Next();
    back.size = screen;
    back.color = {0.0f, 0.0f, 0.0f, 1.0f};
    back.sortKey = kOverKey;
    // The picture keeps its 16:9 shape, as large as the screen allows.
    glm::vec2 picture = glm::vec2(1280.0f, 720.0f) * scale;
    UiDrawEntry& image = list.Next();
    image.position = (screen - picture) * 0.5f;
    image.size = picture;
    image.image = kPicture;
    image.sortKey = kOverKey;
    Rect button = CloseButton(screen);
    UiDrawEntry& box = list.Next();
    box.position = button.min;
    box.size = button.size;
    box.color = {0.0f, 0.0f, 0.0f, 0.6f};
    box.sortKey = kOverKey;
    UiDrawEntry& label = list.Next();
    double left = kCloseAfter - cover_->shownFor;
    // Rounds up: after 0.5 seconds 4.5 are left and "5" shows, after 4.2 it is "1". The "X"
    // appears at 5.0, when ClosePressed starts to accept a press.
    label.text = left > 0.0 ? std::to_string(int(std::ceil(left))) : "X";
    label.position = button.min + glm::vec2(0.0f, button.size.y * 0.12f);
    label.size = button.size;
    label.fontSize = int(48.0f * scale);
    label.alignment = TextAlign::Center;
    label.sortKey = kOverKey;
}

LocalAdverts::Advert* LocalAdverts::Find(AdvertId id) {
    // The result points into the vector, so it is good only until an advert is added or erased.
    auto it = std::find_if(adverts_.begin(), adverts_.end(), [id](const Advert& a) { return a.id == id; });
    return it == adverts_.end() ? nullptr : &*it;
}

const LocalAdverts::Advert* LocalAdverts::Find(AdvertId id) const {
    return const_cast<LocalAdverts*>(this)->Find(id);
}

void LocalAdverts::Trace(const char* action, AdvertId id) {
    engine_.GetTrace().Emit("advert", {{"action", action}, {"advert", id}});
}

}  // namespace engine
