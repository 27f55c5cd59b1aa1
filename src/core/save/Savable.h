#pragma once
// The root of every persistent value. A savable is known by its identity: sets hand out shared
// handles, so a component that kept one across a reload still holds a live (if detached) object.
#include <memory>

class Savable : public std::enable_shared_from_this<Savable> {
public:
    virtual ~Savable() = default;
    Savable(const Savable&) = delete;
    Savable& operator=(const Savable&) = delete;

protected:
    Savable() = default;
};
