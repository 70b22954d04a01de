/*
 * Runs interstitial adverts through a request, load, poll and show sequence. Start must have
 * accepted both identifiers, otherwise service_ stays null and later requests do nothing.
 * MostrarAD waits and then calls SolicitarAd, which replaces the current advert and starts a
 * poller that shows it once loaded.
 */
#include "shell/Anuncios.h"

#include "engine/adverts/AdvertIds.h"
#include "engine/adverts/AdvertSystem.h"
#include "engine/core/Engine.h"

namespace mireva {

bool Anuncios::ReadIdentifier(std::string& field, const char* key) {
    // A value set by the scene wins; the setting is looked up just for an empty field.
    if (!field.empty()) return true;
    const std::string* value = engine().GetSettings().Find(key);
    if (!value) {
        Fault(std::string("no setting \"") + key + "\" in " + engine().GetContent().Dir() + "/settings.json");
        return false;
    }
    field = *value;
    return true;
}

void Anuncios::Start() {
    auto* adverts = engine::AdvertSystem::Of(engine());
    if (!adverts || !ReadIdentifier(appID, "advertsAppId") || !ReadIdentifier(anuncioID, "advertsUnitId")) return;
    std::string problem = engine::AppIdProblem(appID);
    // The unit identifier is checked against the app identifier, so that one has to pass first.
    if (problem.empty()) problem = engine::UnitIdProblem(anuncioID, appID);
    if (!problem.empty()) {
        Fault(engine().GetContent().Dir() + "/settings.json (or the scene): " + problem + "; no adverts");
        return;
    }
    service_ = &adverts->Service(engine());
    service_->Initialize(appID);
}

void Anuncios::OnDestroy() {
    if (service_ && ad) service_->Release(ad);
}

void Anuncios::MostrarAD(int opc) {
    StartRoutine(RetrasoAnuncio(opc));
}

engine::Routine Anuncios::RetrasoAnuncio(int opc) {
    co_await Wait(opc);
    SolicitarAd();
}

void Anuncios::SolicitarAd() {
    if (!service_) return;
    if (ad) service_->Release(ad);
    ad = service_->CreateInterstitial(anuncioID);
    request = engine::AdvertRequest{};
    engine().GetTrace().Emit("advert", {{"action", "loading"}, {"advert", ad}});
    service_->Load(ad, request);
    // Raising poller_ retires the earlier poller: if 1 is still waiting when 2 starts, its loop
    // test fails and it ends without showing the new advert.
    StartRoutine(ShowAd(++poller_));
}

engine::Routine Anuncios::ShowAd(unsigned poller) {
    while (poller == poller_) {
        if (service_->IsLoaded(ad)) {
            service_->Show(ad);
            engine().Log("markalos");
            co_return;
        }
        // Yields until the next frame; without it the loop would block the game while the advert
        // loads.
        co_await NextFrame();
    }
}

}  // namespace mireva
