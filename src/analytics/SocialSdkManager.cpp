/*
 * Outside the editor, asks the social service whether it is initialized and accordingly reports an
 * activation or initializes it.
 */
#include "src/analytics/SocialSdkManager.h"

#include "engine/platform/Application.h"
#include "engine/platform/services/Services.h"

void SocialSdkManager::Awake() {
    if (engine::Application::isEditor()) return;
    engine::ISocialService& social = engine::Services::Social();
    if (social.isInitialized())
        social.ReportActivation();
    else
        social.Initialize();
}
