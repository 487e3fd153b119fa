/*
 * Scene hooks decide which music entity stays: one swaps tagged entities on start, one keeps or
 * removes its own entity at creation, and one follows the mute key.
 */
#include "menus/Music.h"

#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "platform/store/ProgressStore.h"
#include "play/Keys.h"
#include "play/Tags.h"

const rs::Family<MusicSwap> musicSwaps{
    RS_MEMBER(musiccontroller1, {.removes = tags::music, .keeps = tags::music1}),
    RS_MEMBER(musiccontroller2, {.removes = tags::music1, .keeps = tags::music}),
};

void MusicSwap::reflect(rs::Reflect& r) { RS_FIELDS(r, music); }

void MusicSwap::onStart() {
    destroyEntity(findTagged(row_.removes));
    // Spawning only when the tag is absent keeps a revisited scene from doubling its music.
    if (!findTagged(row_.keeps)) game().spawnAsPlaced(music);
}

void ExampleClass::reflect(rs::Reflect& r) {
    RS_FIELDS(r, created);
    RS_OPS(r, start);
}

// The choice is made once, here; a later start() changes the field but not the entity's fate.
void ExampleClass::onCreate() {
    if (created != 0)
        destroyEntity(&entity());
    else
        entity().setPersistent(true);
}

void ExampleClass::start() { created = store().get(keys::created[0]); }

void bosslevelsound::reflect(rs::Reflect& r) { RS_FIELDS(r, mysoundobject, musicmute); }

// Track 0's persistent music removes itself at its next physics step.
void bosslevelsound::onStart() { store().set(keys::created[0], 1); }

// Read at each step, so a mute changed mid-scene still takes effect.
void bosslevelsound::onPhysicsStep() { musicmute = mirrorMusicMute(mysoundobject); }
