#pragma once
// The flag-driven music tracks 0..3. A spawner (`newaudio` ... `newaudio3`) makes its
// track's music entity while the track's "ins" key reads 0; the music entity (`donot` ...
// `donot3`) persists across scene loads, sets "ins" to 1, and removes itself once the
// track's "created" key reads 1. The level selection clears every "ins" and sets every
// "created"; `destorynew` sets every "created".

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/TemplateRef.h"
#include "platform/data/Family.h"

// Spawns the track's music entity on start unless one exists.
class MusicSpawner : public rs::Behaviour {
public:
    struct Row {
        int track;                       // 0..3
        const char* resource = nullptr;  // the named resource of the music entity; none: the scene's `audio`
    };

    rs::TemplateRef audioTemplate;  // track 0: the scene's template (its document field "audio")
    rs::Ref<rs::Entity> audio;      // the copy once spawned (the document field "audio" of tracks 1..3)
    int32_t a = 0;                  // "ins" as last read

    void reflect(rs::Reflect& r) override;
    void onStart() override;

protected:
    explicit MusicSpawner(const Row& row) : row_(row) {}

private:
    const Row& row_;
};

class newaudio final : public rs::Member<MusicSpawner, newaudio> {};
class newaudio1 final : public rs::Member<MusicSpawner, newaudio1> {};
class newaudio2 final : public rs::Member<MusicSpawner, newaudio2> {};
class newaudio3 final : public rs::Member<MusicSpawner, newaudio3> {};

extern const rs::Family<MusicSpawner> musicSpawners;

// The music entity of a track.
class MusicTrack : public rs::Behaviour {
public:
    struct Row {
        int track;           // 0..3
        const char* field;   // the document name of `created`: the track's "created" key
        bool onPhysicsStep;  // track 0 checks its key every physics step, the others every frame
    };

    // Set by the scene; a value other than 0 at creation keeps the entity in its scene.
    // Afterwards it follows the track's "created" key.
    int32_t created = 0;

    void reflect(rs::Reflect& r) override;
    void onCreate() override;
    void onPhysicsStep() override;
    void onFrame() override;

    // Clears the track's "created" key. No hook calls it: a StartBinding does, in the
    // track templates, so that a fresh track is not told to go by an old request.
    void start();

protected:
    explicit MusicTrack(const Row& row) : row_(row) {}

private:
    void follow();
    const Row& row_;
};

class donot final : public rs::Member<MusicTrack, donot> {};
class donot1 final : public rs::Member<MusicTrack, donot1> {};
class donot2 final : public rs::Member<MusicTrack, donot2> {};
class donot3 final : public rs::Member<MusicTrack, donot3> {};

extern const rs::Family<MusicTrack> musicTracks;

// Asks every track's music entity to go.
class destorynew : public rs::Behaviour {
public:
    void onStart() override;
};
