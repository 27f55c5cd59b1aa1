#pragma once
// Review flow stand-in: keeps the prepare-then-launch rule and logs instead of showing anything.
#include "engine/platform/services/IReviewService.h"

namespace engine {

class LogReviewService : public IReviewService {
public:
    bool PrepareReview() override;
    bool LaunchReview() override;

private:
    bool prepared = false;
};

} // namespace engine
