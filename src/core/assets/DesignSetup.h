#pragma once
// Gathers in one asset the designer values that components otherwise reference one by one, so
// they can be reviewed and tuned together. Game code reads the variables themselves, not this.
#include "engine/core/Object.h"
#include "src/core/assets/AssetSingleton.h"
#include "src/core/assets/CurveVariable.h"
#include "src/core/assets/FloatVariable.h"
#include "src/core/assets/IntVariable.h"
#include "src/core/assets/StringVariable.h"

class DesignSetup : public AssetSingleton<DesignSetup> {
public:
    // Where the asset lives among the packaged resources; also its name in the AssetDatabase.
    static constexpr const char* ResourcesFolder = "DesignSetup";

    // Filled by DesignLoader from content/design.json.
    engine::Ref<StringVariable> facebookWebLink;
    engine::Ref<StringVariable> facebookAppLink;
    engine::Ref<StringVariable> instagramWebLink;
    engine::Ref<StringVariable> instagramAppLink;
    engine::Ref<StringVariable> twitterWebLink;
    engine::Ref<StringVariable> twitterAppLink;
    engine::Ref<StringVariable> policyLink;
    engine::Ref<StringVariable> termsLink;
    engine::Ref<StringVariable> supportEmail;
    engine::Ref<IntVariable> gainCurrency;
    engine::Ref<IntVariable> unlockCost;
    engine::Ref<FloatVariable> scoreToCurrency;
    engine::Ref<CurveVariable> scoreToReward;
};
