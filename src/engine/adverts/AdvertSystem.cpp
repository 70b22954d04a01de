/*
 * Picks the advert backend from the settings when it is first asked for, then passes each frame's
 * input and drawing on to it. Until then both passes do nothing. Drawing has a system of its own
 * because it must run after the widgets, and it reaches the backend through AdvertSystem::Of.
 */
#include "engine/adverts/AdvertSystem.h"

#include "engine/adverts/LocalAdverts.h"
#include "engine/adverts/NoAdverts.h"
#include "engine/core/Engine.h"
#include "engine/render/UiDrawList.h"

namespace engine {

namespace {

// A setting read as a number within [low, high]; false (and a fault naming it) when it is not one.
template <class T>
bool ReadNumber(Engine& engine, const char* key, T low, T high, T& out) {
    std::string error;
    if (engine.GetSettings().Number(key, low, high, out, error)) return true;
    engine.Fault(error + "; adverts are off");
    return false;
}

}  // namespace

AdvertSystem* AdvertSystem::Of(Engine& engine) { return engine.GetSystem<AdvertSystem>(); }

AdvertService& AdvertSystem::Service(Engine& engine) {
    // Only an empty pointer leads to a choice, so a backend set through Use stays, and settings
    // changed after the first call have no effect.
    if (!service_) service_ = Choose(engine);
    return *service_;
}

std::unique_ptr<AdvertService> AdvertSystem::Choose(Engine& engine) const {
    const std::string* backend = engine.GetSettings().Find("adverts");
    if (backend && *backend == "none") return std::make_unique<NoAdverts>();
    // A missing setting gives a null pointer and falls through to the local network.
    if (backend && *backend != "local") {
        engine.Fault(engine.GetContent().Dir() + "/settings.json: \"adverts\": \"" + *backend +
                     "\" is neither \"local\" nor \"none\"; adverts are off");
        return std::make_unique<NoAdverts>();
    }
    LocalAdverts::Options options;
    // The || stops at the first bad number, so one fault at most is reported here.
    if (!ReadNumber(engine, "advertsLoadSeconds", 0.0, 3600.0, options.loadSeconds) ||
        !ReadNumber(engine, "advertsFailPercent", 0, 100, options.failPercent))
        return std::make_unique<NoAdverts>();
    return std::make_unique<LocalAdverts>(engine, options);
}

void AdvertSystem::OnInput(Engine& engine) {
    if (service_) service_->Frame(engine);
}

void AdvertSystem::Draw(Engine& engine, UiDrawList& list) const {
    if (service_) service_->Draw(engine, list);
}

void AdvertOverlay::OnEndFrame(Engine& engine) {
    if (auto* adverts = AdvertSystem::Of(engine)) adverts->Draw(engine, UiDrawList::Of(engine));
}

}  // namespace engine
