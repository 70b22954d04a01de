#pragma once
#include <string>

#include "engine/adverts/AdvertService.h"
#include "engine/core/Component.h"

namespace mireva {

// On the game master object: interstitial adverts at a few moments of play.
// Each request waits, loads a fresh advert and shows it as soon as it has
// loaded. The identifiers are deployment settings ("advertsAppId",
// "advertsUnitId" of content/settings.json) unless the scene sets them.
class Anuncios : public engine::Component {
public:
    std::string appID;
    std::string anuncioID;
    engine::AdvertId ad = 0;         // the advert of the latest request
    engine::AdvertRequest request;   // the request of the latest load

    // Reads and checks the identifiers and initialises the advert service with `appID`;
    // a missing or malformed identifier is a fault and no advert is ever loaded.
    void Start() override;
    void OnDestroy() override;

    // An advert shown `opc` seconds from now.
    void MostrarAD(int opc);
    // A fresh advert loaded now; the older one's poller ends and the older advert is released.
    void SolicitarAd();

private:
    engine::Routine RetrasoAnuncio(int opc);
    engine::Routine ShowAd(unsigned poller);
    bool ReadIdentifier(std::string& field, const char* key);

    engine::AdvertService* service_ = nullptr;  // null while the identifiers are unusable
    unsigned poller_ = 0;                       // the newest poller; older ones end
};

}  // namespace mireva
