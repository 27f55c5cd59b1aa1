#pragma once
// A blank world with in-memory saves, an ad network stand-in installed with test keys, and the
// game's MediationAds answering through it. Every AdStarted and AdFinished delivered is recorded
// as one line ("Started", "Rewarded Watched MultiplyCurrency").
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/platform/services/StandInAdNetwork.h"
#include "game/assets/AssetScope.h"
#include "game/save/SaveFixture.h"
#include "src/ads/AdsSetup.h"
#include "src/ads/MediationAds.h"
#include "src/core/events/AdFinished.h"
#include "src/core/events/AdRequested.h"
#include "src/core/events/AdStarted.h"

namespace ads_test {

inline AdsConfiguration TestKeys() {
    return {"sdk-key", "interstitial-unit", "rewarded-unit"};
}

struct AdsFixture : testing::EngineFixture, testing::SaveFixture, assets_test::AssetScope {
    engine::StandInAdNetwork* network = nullptr;
    MediationAds* ads = nullptr;
    std::vector<std::string> answers;

    AdsFixture() {
        AdStarted::AddListener<&AdsFixture::OnStarted>(this);
        AdFinished::AddListener<&AdsFixture::OnFinished>(this);
        engine::Random::InitState(7);
    }
    ~AdsFixture() {
        AdStarted::RemoveListener<&AdsFixture::OnStarted>(this);
        AdFinished::RemoveListener<&AdsFixture::OnFinished>(this);
        engine::Runtime::Reset();
        AdsSetup::Reset();
    }
    AdsFixture(const AdsFixture&) = delete;
    AdsFixture& operator=(const AdsFixture&) = delete;

    // Installs a stand-in with these settings and keys, then makes the ads service.
    void Start(engine::StandInAdNetwork::Settings settings = Quick(), AdsConfiguration keys = TestKeys()) {
        auto created = std::make_unique<engine::StandInAdNetwork>(settings);
        network = created.get();
        AdsSetup::Install(std::move(created), std::move(keys));
        ads = engine::GameObject::Create("MediationAds")->AddComponent<MediationAds>();
    }
    // Loads of 0.5 s that always fill, ads of 1 s.
    static engine::StandInAdNetwork::Settings Quick() {
        engine::StandInAdNetwork::Settings settings;
        settings.loadSeconds = 0.5f;
        settings.interstitialSeconds = 1;
        settings.rewardedSeconds = 1;
        return settings;
    }

    static void Request(AdType type, const char* sourceId) { AdRequested::Raise(type, sourceId); }
    std::vector<std::string> Take() { return std::exchange(answers, {}); }

    void OnStarted(const AdStarted&) { answers.push_back("Started"); }
    void OnFinished(const AdFinished& e) {
        answers.push_back(std::string(ToString(e.AdType)) + " " + std::string(ToString(e.AdResult)) + " " +
                          e.SourceId);
    }
};

} // namespace ads_test
