#pragma once
#include <optional>
#include <vector>

#include "engine/adverts/AdvertService.h"
#include "engine/ui/Rect.h"

namespace engine {

// The backend "local": a simulated network on this machine. A load finishes
// after `loadSeconds` of play (frames, whatever the time scale) or fails with
// `failPercent` chance, drawn from the engine's random source when the load
// starts. A shown advert covers the screen with a picture of our own and a
// countdown; after `kCloseAfter` seconds a close button ends it. While it
// covers the screen it holds game time and audio and takes every touch and
// button press, as the networks' own interstitials do; on close both resume
// as they were. Traced as "advert" {action, advert}.
class LocalAdverts : public AdvertService {
public:
    static constexpr double kCloseAfter = 5.0;
    static constexpr const char* kPicture = "anuncio";  // content/images/anuncio.png, from texgen
    static constexpr const char* kCloseRole = "advert_close";  // `press advert_close` in a scenario

    struct Options {
        double loadSeconds = 2.0;
        int failPercent = 0;
    };

    // With room for the few adverts a game holds at once, so that asking for one allocates nothing.
    LocalAdverts(Engine& engine, Options options) : engine_(engine), options_(options) { adverts_.reserve(4); }

    void Initialize(const std::string& appId) override;
    AdvertId CreateInterstitial(const std::string& unitId) override;
    void Load(AdvertId advert, const AdvertRequest& request) override;
    bool IsLoaded(AdvertId advert) const override;
    void Show(AdvertId advert) override;
    void Release(AdvertId advert) override;
    void Frame(Engine& engine) override;
    void Draw(Engine& engine, UiDrawList& list) const override;

    bool Covering() const { return cover_.has_value(); }
    // Adverts the game still holds or that still cover the screen.
    size_t Held() const { return adverts_.size(); }
    // Where the close button sits on a screen of this size.
    static Rect CloseButton(glm::vec2 screenSize);

private:
    enum class State { Created, Loading, Loaded, Failed, Shown };
    struct Advert {
        AdvertId id;
        State state = State::Created;
        double loadLeft = 0.0;
        bool failing = false;
        bool released = false;
    };
    struct Cover {
        AdvertId id;
        double shownFor = 0.0;
        float timeScale = 1.0f;  // as it was before the advert
        bool audioPaused = false;
    };

    Advert* Find(AdvertId advert);
    const Advert* Find(AdvertId advert) const;
    void Trace(const char* action, AdvertId advert);
    void Advance(double dt);
    bool ClosePressed(Engine& engine) const;
    void Close(Engine& engine);
    void SetAudioPaused(Engine& engine, bool paused) const;

    Engine& engine_;
    Options options_;
    std::vector<Advert> adverts_;
    std::optional<Cover> cover_;
    AdvertId last_ = 0;
};

}  // namespace engine
