#pragma once
// The tagged music entities and what switches them: `musiccontroller1` and
// `musiccontroller2` swap the "music" and "music1" entities when a scene starts,
// `ExampleClass` keeps its entity across scene loads unless the scene says otherwise,
// `bosslevelsound` ends track 0's music and mirrors the music mute key onto a sound
// entity, and `formusic1` does nothing.

#include <cstdint>

#include "menus/MenuBehaviour.h"
#include "platform/core/TemplateRef.h"
#include "platform/data/Family.h"

// On start: removes the entity of the other tag, then spawns `music` unless an
// entity of its own tag exists.
class MusicSwap : public rs::Behaviour {
public:
    struct Row {
        const char* removes;  // the other tag's entity goes
        const char* keeps;    // an entity of this tag stays, and `music` is not spawned
    };

    rs::TemplateRef music;  // empty: nothing is spawned

    void reflect(rs::Reflect& r) override;
    void onStart() override;

protected:
    explicit MusicSwap(const Row& row) : row_(row) {}

private:
    const Row& row_;
};

class musiccontroller1 final : public rs::Member<MusicSwap, musiccontroller1> {};
class musiccontroller2 final : public rs::Member<MusicSwap, musiccontroller2> {};

extern const rs::Family<MusicSwap> musicSwaps;

class ExampleClass : public rs::Behaviour {
public:
    int32_t created = 0;  // set by the scene: not 0 removes the entity at creation

    void reflect(rs::Reflect& r) override;
    void onCreate() override;
    // Copies the "created" key into the field. No hook calls it.
    void start();
};

class bosslevelsound : public menus::MenuBehaviour {
public:
    rs::Ref<rs::Entity> mysoundobject;
    int32_t musicmute = 0;  // "mmute" as last read

    void reflect(rs::Reflect& r) override;
    void onStart() override;
    void onPhysicsStep() override;
};

class formusic1 : public rs::Behaviour {};
