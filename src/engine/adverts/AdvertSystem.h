#pragma once
#include <memory>

#include "engine/adverts/AdvertService.h"
#include "engine/core/System.h"

namespace engine {

// Holds the run's advert backend, chosen on first use by the settings
// "adverts" ("local" or "none"), "advertsLoadSeconds" and "advertsFailPercent"
// (local only); a missing setting takes the local network's defaults, a bad
// one is a fault naming it and leaves the backend "none". It runs before the
// widgets, so a covering advert gets the input first.
class AdvertSystem : public System {
public:
    // The engine's one instance (added with the engine's systems).
    static AdvertSystem* Of(Engine& engine);

    AdvertService& Service(Engine& engine);
    // The backend once the game asked for one; null before.
    AdvertService* Current() const { return service_.get(); }
    // For tests and tools: a backend of their own.
    void Use(std::unique_ptr<AdvertService> service) { service_ = std::move(service); }

    void OnInput(Engine& engine) override;
    void Draw(Engine& engine, UiDrawList& list) const;

private:
    std::unique_ptr<AdvertService> Choose(Engine& engine) const;
    std::unique_ptr<AdvertService> service_;
};

// Draws the advert over the interface: added after the widgets, which refill
// the draw list at the end of every frame.
class AdvertOverlay : public System {
public:
    void OnEndFrame(Engine& engine) override;
};

}  // namespace engine
