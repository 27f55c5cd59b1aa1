#include "src/ui/meta/ClearPrefsButton.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PreferenceStore.h"
#include "src/core/save/Prefs.h"
#include "src/core/save/SaveBatch.h"
#include "src/feedback/FeedbackEventManager.h"
#include "src/ui/meta/ButtonBinding.h"

void ClearPrefsButton::Awake() {
    ButtonBinding::Bind<&ClearPrefsButton::OnClick>(this);
}

void ClearPrefsButton::OnClick() {
    FeedbackEventManager::Play(FeedbackEventData::FeedbackEventType::UiButtonClicked);
    // The sets reload and may write their defaults at once: the wipe reaches storage in one flush.
    SaveBatch batch;
    Prefs::DeleteAll();
    batch.Commit();
    // A store that could not be written stays dirty and is flushed again later; the player is
    // told now rather than finding the old saves back after a restart.
    if (engine::PreferenceStore::Current().IsDirty())
        engine::Log::Warning("ClearPrefsButton",
                             "the cleared saves could not be written yet; they will be retried");
    engine::Runtime::LoadScene(sceneIndex);
}
