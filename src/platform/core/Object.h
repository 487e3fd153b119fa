#pragma once
#include "platform/core/Ref.h"

namespace rs {

// Base of entities and components: anything a Ref can point at.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;
    const Lifetime& lifetime() const { return life_; }

protected:
    void endLife() { life_.end(); }

private:
    Lifetime life_;
};

}  // namespace rs
