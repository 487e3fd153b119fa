#pragma once
// Counts bombs into the progress key "bombcounter1": each entry into a zone
// tagged "bcounter" adds one. The count lives in the store so that every
// counter of a level, and the zombie head, share it.

#include "platform/core/Behaviour.h"

class bombcounter : public rs::Behaviour {
public:
    bool firstime = false;     // set on start and at every count; nothing reads it
    int32_t bombcounter1 = 0;  // the key's value as of the last physics step or count

    void reflect(rs::Reflect& r) override;
    void onStart() override;
    void onPhysicsStep() override;
    void onTriggerEnter(rs::Entity& other) override;
};
