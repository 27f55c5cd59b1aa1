// Every event class of the game with its fields and analytics marks, in one table.
#include "src/core/events/EventCatalogue.h"
#include "src/core/events/EventFields.h"

#include "src/core/events/AdFinished.h"
#include "src/core/events/AdLureShown.h"
#include "src/core/events/AdRequested.h"
#include "src/core/events/AdStarted.h"
#include "src/core/events/AnalyticsEventInvoked.h"
#include "src/core/events/AnalyticsParameterRegistered.h"
#include "src/core/events/BackToHomeRequested.h"
#include "src/core/events/CameraBlinkRequested.h"
#include "src/core/events/CameraShakeRequested.h"
#include "src/core/events/CollectibleUnlocked.h"
#include "src/core/events/CollectionElementFeatured.h"
#include "src/core/events/CollectionPanelRequested.h"
#include "src/core/events/CollectionSectionChanged.h"
#include "src/core/events/ComboMultiplierChanged.h"
#include "src/core/events/CurrencyItemChanged.h"
#include "src/core/events/DailyActivityDetected.h"
#include "src/core/events/DeveloperPanelRequested.h"
#include "src/core/events/EscapeClicked.h"
#include "src/core/events/HoldEndDetected.h"
#include "src/core/events/HoldStartDetected.h"
#include "src/core/events/LevelFinished.h"
#include "src/core/events/LevelProgressAdded.h"
#include "src/core/events/LevelSpawned.h"
#include "src/core/events/LevelStartRequested.h"
#include "src/core/events/LevelStarted.h"
#include "src/core/events/LevelSummaryFinished.h"
#include "src/core/events/LevelSummaryStarted.h"
#include "src/core/events/LevelTransitionFinished.h"
#include "src/core/events/LevelTransitionStarted.h"
#include "src/core/events/LocalizationChanged.h"
#include "src/core/events/PauseToggled.h"
#include "src/core/events/PolicyAccepted.h"
#include "src/core/events/PrefsChanged.h"
#include "src/core/events/RatingSubmitted.h"
#include "src/core/events/ReferenceResolutionChanged.h"
#include "src/core/events/ReviveDeclined.h"
#include "src/core/events/ReviveUsed.h"
#include "src/core/events/RewardPanelRequested.h"
#include "src/core/events/SavableChanged.h"
#include "src/core/events/ScoreAdded.h"
#include "src/core/events/SettingsPanelRequested.h"
#include "src/core/events/SwipeEndDetected.h"
#include "src/core/events/SwipeStartDetected.h"
#include "src/core/events/TapDetected.h"
#include "src/core/events/VibrationRequested.h"

namespace Nimbo {

// Joins each event class's field descriptions to the EventClassInfo that its events return from
// ClassInfo(). Info() is a static inside Event<T>, built on first use with the class name alone,
// so an event raised before this call already has its name, while its fields come with
// registration. Call it before anything reads fields for traces or analytics. A second call reuses
// the descriptors but goes through every registration again. A new event class needs its include,
// a row in the first table and an entry at the same place in the second.
void RegisterEventCatalogue() {
    using namespace Fields;
    // Static, so the descriptors are built on the first call and stay valid until the process
    // ends, whoever keeps a pointer to them. Stored takes a data member and Derived a const method
    // whose result is computed from the event; true marks the field for analytics.
    // CollectibleUnlocked shows why both exist: its Collectible reference is unmarked, while the
    // id and type worked out from it are marked. The member is a template argument, so a wrong one
    // does not compile, but the quoted name is free text and must be changed by hand when a member
    // is renamed. Empty braces mean no fields.
    static const EventDescriptor descriptors[] = {
        Describe<LevelSpawned>({Stored<&LevelSpawned::CustomLevel>("CustomLevel")}),
        Describe<LevelStartRequested>({Stored<&LevelStartRequested::Index>("Index")}),
        Describe<LevelStarted>({Stored<&LevelStarted::LevelIndex>("LevelIndex", true),
                                Stored<&LevelStarted::RequiredProgress>("RequiredProgress"),
                                Stored<&LevelStarted::Difficulty>("Difficulty"),
                                Derived<&LevelStarted::DisplayIndex>("DisplayIndex")}),
        Describe<LevelFinished>({Stored<&LevelFinished::LevelIndex>("LevelIndex", true),
                                 Stored<&LevelFinished::LevelResult>("LevelResult", true),
                                 Stored<&LevelFinished::TotalScore>("TotalScore", true),
                                 Derived<&LevelFinished::DisplayIndex>("DisplayIndex")}),
        Describe<LevelProgressAdded>({Stored<&LevelProgressAdded::Progress>("Progress"),
                                      Stored<&LevelProgressAdded::TotalProgress>("TotalProgress"),
                                      Stored<&LevelProgressAdded::RequiredProgress>("RequiredProgress")}),
        Describe<ScoreAdded>({Stored<&ScoreAdded::Score>("Score"),
                              Stored<&ScoreAdded::TotalScore>("TotalScore"),
                              Stored<&ScoreAdded::SourcePosition>("SourcePosition")}),
        Describe<ComboMultiplierChanged>(
            {Stored<&ComboMultiplierChanged::ComboMultiplier>("ComboMultiplier", true)}),
        Describe<PauseToggled>({Stored<&PauseToggled::IsPaused>("IsPaused")}),
        Describe<LevelTransitionStarted>({}),
        Describe<LevelTransitionFinished>({}),
        Describe<LevelSummaryStarted>({}),
        Describe<LevelSummaryFinished>({}),
        Describe<ReviveUsed>({}),
        Describe<ReviveDeclined>({}),
        Describe<RewardPanelRequested>({}),
        Describe<BackToHomeRequested>({}),
        Describe<ReferenceResolutionChanged>({}),
        Describe<EscapeClicked>({}),
        Describe<TapDetected>(
            {Stored<&TapDetected::Position>("Position"), Stored<&TapDetected::IsOverUI>("IsOverUI")}),
        Describe<HoldStartDetected>({Stored<&HoldStartDetected::Position>("Position"),
                                     Stored<&HoldStartDetected::IsOverUI>("IsOverUI")}),
        Describe<HoldEndDetected>({Stored<&HoldEndDetected::Position>("Position"),
                                   Stored<&HoldEndDetected::Duration>("Duration"),
                                   Stored<&HoldEndDetected::IsOverUI>("IsOverUI")}),
        Describe<SwipeStartDetected>({Stored<&SwipeStartDetected::Position>("Position"),
                                      Stored<&SwipeStartDetected::IsOverUI>("IsOverUI")}),
        Describe<SwipeEndDetected>({Stored<&SwipeEndDetected::Direction>("Direction"),
                                    Stored<&SwipeEndDetected::StartPosition>("StartPosition"),
                                    Stored<&SwipeEndDetected::EndPosition>("EndPosition"),
                                    Stored<&SwipeEndDetected::IsOverUI>("IsOverUI")}),
        Describe<AdRequested>(
            {Stored<&AdRequested::AdType>("AdType", true), Stored<&AdRequested::SourceId>("SourceId", true)}),
        Describe<AdStarted>({}),
        Describe<AdFinished>({Stored<&AdFinished::AdType>("AdType", true),
                              Stored<&AdFinished::AdResult>("AdResult", true),
                              Stored<&AdFinished::SourceId>("SourceId", true)}),
        Describe<AdLureShown>({Stored<&AdLureShown::SourceId>("SourceId", true)}),
        Describe<VibrationRequested>({Stored<&VibrationRequested::VibrationType>("VibrationType")}),
        Describe<CameraShakeRequested>({Stored<&CameraShakeRequested::Intensity>("Intensity")}),
        Describe<CameraBlinkRequested>({}),
        Describe<CollectibleUnlocked>(
            {Stored<&CollectibleUnlocked::Collectible>("Collectible"),
             Derived<&CollectibleUnlocked::CollectibleId>("CollectibleId", true),
             Derived<&CollectibleUnlocked::CollectibleType>("CollectibleType", true)}),
        Describe<CollectionElementFeatured>({Stored<&CollectionElementFeatured::Collectible>("Collectible")}),
        Describe<CurrencyItemChanged>({Stored<&CurrencyItemChanged::UniqueId>("UniqueId")}),
        Describe<CollectionSectionChanged>({Stored<&CollectionSectionChanged::Type>("Type")}),
        Describe<CollectionPanelRequested>({}),
        Describe<SettingsPanelRequested>({}),
        Describe<PolicyAccepted>({}),
        Describe<RatingSubmitted>({Stored<&RatingSubmitted::Rating>("Rating", true)}),
        Describe<DeveloperPanelRequested>({}),
        Describe<SavableChanged>({Stored<&SavableChanged::Savable>("Savable")}),
        Describe<PrefsChanged>({}),
        Describe<LocalizationChanged>({}),
        Describe<DailyActivityDetected>(
            {Stored<&DailyActivityDetected::IsFirstDailySession>("IsFirstDailySession", true),
             Stored<&DailyActivityDetected::ConsecutiveDaysCount>("ConsecutiveDaysCount", true)}),
        Describe<AnalyticsParameterRegistered>(
            {Stored<&AnalyticsParameterRegistered::Name>("Name"),
             Stored<&AnalyticsParameterRegistered::ValueFunc>("ValueFunc")}),
        Describe<AnalyticsEventInvoked>({Stored<&AnalyticsEventInvoked::EventId>("EventId"),
                                         Stored<&AnalyticsEventInvoked::Parameters>("Parameters")}),
        Describe<EventProcessed>({Stored<&EventProcessed::InnerEvent>("InnerEvent")}),
    };
    // Must list the same classes in the same order as the descriptors, since position alone pairs
    // them in the loop below. Index 2 is LevelStarted and index 3 is LevelFinished in both tables;
    // swapping them in just one would hand LevelStarted's info the description of LevelFinished's
    // members, and the compiler would accept it because the elements all have one type. The
    // pointers are not const because Register is given each info as a changeable object. This
    // array may be local: it points at statics that outlive it.
    EventClassInfo* infos[] = {
        &LevelSpawned::Info(),
        &LevelStartRequested::Info(),
        &LevelStarted::Info(),
        &LevelFinished::Info(),
        &LevelProgressAdded::Info(),
        &ScoreAdded::Info(),
        &ComboMultiplierChanged::Info(),
        &PauseToggled::Info(),
        &LevelTransitionStarted::Info(),
        &LevelTransitionFinished::Info(),
        &LevelSummaryStarted::Info(),
        &LevelSummaryFinished::Info(),
        &ReviveUsed::Info(),
        &ReviveDeclined::Info(),
        &RewardPanelRequested::Info(),
        &BackToHomeRequested::Info(),
        &ReferenceResolutionChanged::Info(),
        &EscapeClicked::Info(),
        &TapDetected::Info(),
        &HoldStartDetected::Info(),
        &HoldEndDetected::Info(),
        &SwipeStartDetected::Info(),
        &SwipeEndDetected::Info(),
        &AdRequested::Info(),
        &AdStarted::Info(),
        &AdFinished::Info(),
        &AdLureShown::Info(),
        &VibrationRequested::Info(),
        &CameraShakeRequested::Info(),
        &CameraBlinkRequested::Info(),
        &CollectibleUnlocked::Info(),
        &CollectionElementFeatured::Info(),
        &CurrencyItemChanged::Info(),
        &CollectionSectionChanged::Info(),
        &CollectionPanelRequested::Info(),
        &SettingsPanelRequested::Info(),
        &PolicyAccepted::Info(),
        &RatingSubmitted::Info(),
        &DeveloperPanelRequested::Info(),
        &SavableChanged::Info(),
        &PrefsChanged::Info(),
        &LocalizationChanged::Info(),
        &DailyActivityDetected::Info(),
        &AnalyticsParameterRegistered::Info(),
        &AnalyticsEventInvoked::Info(),
        &EventProcessed::Info(),
    };
    // The length of the descriptors alone bounds the loop, so both tables must have equal length:
    // a missing info would make the last step read past the end of infos, and a surplus one would
    // be left unregistered. With 46 entries in each, i runs from 0 for LevelSpawned to 45 for
    // EventProcessed. EventProcessed is registered like the rest, although Invoke treats it apart
    // by raising no further report for it.
    for (std::size_t i = 0; i < std::size(descriptors); ++i)
        EventRegistry::Register(descriptors[i], *infos[i]);
}

} // namespace Nimbo
