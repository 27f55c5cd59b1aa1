#pragma once
// The platform's in-app review flow: prepared first, then launched; each launch needs a new
// preparation.
namespace engine {

class IReviewService {
public:
    virtual ~IReviewService() = default;
    // False when the platform cannot show the flow now.
    virtual bool PrepareReview() = 0;
    // False when nothing was prepared.
    virtual bool LaunchReview() = 0;
};

} // namespace engine
