/*
 * Models the review flow with a single flag that PrepareReview sets and LaunchReview uses up, so
 * preparing twice still allows only one launch.
 */
#include "engine/platform/services/LogReviewService.h"

#include "engine/core/Log.h"

namespace engine {

bool LogReviewService::PrepareReview() {
    prepared = true;
    Log::Info("ReviewService", "review flow prepared");
    return true;
}

bool LogReviewService::LaunchReview() {
    if (!prepared) {
        Log::Warning("ReviewService", "launch without a prepared review flow");
        return false;
    }
    prepared = false;
    Log::Info("ReviewService", "review flow launched");
    return true;
}

} // namespace engine
