#include "src/scene/AdsScene.h"

#include "engine/core/GameObject.h"
#include "src/ads/AdsSetup.h"
#include "src/ads/MediationAds.h"

namespace stilt {

void BuildAds() {
    AdsSetup::Prepare();
    engine::GameObject::Create("MediationAds")->AddComponent<MediationAds>();
}

} // namespace stilt
