#pragma once
#include "engine/adverts/AdvertService.h"

namespace engine {

// The backend "none": as a network without a connection, nothing ever loads.
class NoAdverts : public AdvertService {
public:
    void Initialize(const std::string&) override {}
    AdvertId CreateInterstitial(const std::string&) override { return ++last_; }
    void Load(AdvertId, const AdvertRequest&) override {}
    bool IsLoaded(AdvertId) const override { return false; }
    void Show(AdvertId) override {}
    void Release(AdvertId) override {}

private:
    AdvertId last_ = 0;
};

}  // namespace engine
