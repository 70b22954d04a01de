#pragma once
#include <cstdint>
#include <string>

namespace engine {

class Engine;
class UiDrawList;

// An advert of the service: a generation-free number, 0 for none.
using AdvertId = uint32_t;

// What a load asks for. The game asks for nothing in particular: no keywords, no targeting.
struct AdvertRequest {};

// An interstitial-advert network as the game sees it. A backend is chosen by
// the setting "adverts": "local" (a simulated network on this machine) or
// "none" (never loads). A network's own library is one more backend behind
// these operations (docs/adverts.md).
class AdvertService {
public:
    virtual ~AdvertService() = default;

    virtual void Initialize(const std::string& appId) = 0;
    // A new interstitial for a unit; it loads only when asked to.
    virtual AdvertId CreateInterstitial(const std::string& unitId) = 0;
    virtual void Load(AdvertId advert, const AdvertRequest& request) = 0;
    virtual bool IsLoaded(AdvertId advert) const = 0;
    // Covers the screen with a loaded advert; an advert shows at most once.
    virtual void Show(AdvertId advert) = 0;
    // The game no longer holds the advert; a showing advert stays until closed.
    virtual void Release(AdvertId advert) = 0;

    // Once a frame, before the widgets read input: loads advance, a showing advert takes the input.
    virtual void Frame(Engine&) {}
    // At the end of the frame, over the interface: what covers the screen.
    virtual void Draw(Engine&, UiDrawList&) const {}
};

}  // namespace engine
