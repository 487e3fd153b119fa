#pragma once
// An entity kept alive across scene loads, one of its tag at a time: `mymusic` on the
// menus' music ("music"), `adsdes` on the advertising entity ("adsobject"). When a scene
// that holds such an entity is entered again, the newcomer finds the one from the earlier
// scene and removes itself; the first one plays on.

#include "platform/core/Behaviour.h"
#include "platform/data/Family.h"

class OneAcrossScenes : public rs::Behaviour {
public:
    struct Row {
        const char* tag;  // the entities counted
    };

    void onCreate() override;

protected:
    explicit OneAcrossScenes(const Row& row) : row_(row) {}

private:
    const Row& row_;
};

class mymusic final : public rs::Member<OneAcrossScenes, mymusic> {};
class adsdes final : public rs::Member<OneAcrossScenes, adsdes> {};

extern const rs::Family<OneAcrossScenes> oneAcrossScenes;
