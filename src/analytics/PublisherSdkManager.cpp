/*
 * Subscribes to LevelFinished and LevelStartRequested in Awake and removes both in OnDestroy,
 * where the listening flag turns a destroy without an Awake, or a repeated one, into a no-op.
 */
#include "src/analytics/PublisherSdkManager.h"

#include "src/core/events/LevelFinished.h"
#include "src/core/events/LevelStartRequested.h"

void PublisherSdkManager::Awake() {
    LevelFinished::AddListener<&PublisherSdkManager::OnLevelFinished>(this);
    LevelStartRequested::AddListener<&PublisherSdkManager::OnLevelStartRequested>(this);
    listening = true;
}

void PublisherSdkManager::OnDestroy() {
    if (!listening) return;
    LevelFinished::RemoveListener<&PublisherSdkManager::OnLevelFinished>(this);
    LevelStartRequested::RemoveListener<&PublisherSdkManager::OnLevelStartRequested>(this);
    listening = false;
}
