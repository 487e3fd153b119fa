/*
 * Spawner and music entity work together through two store keys per track. A spawner that reads
 * "ins" as 0 makes the entity, which becomes persistent and sets "ins" to 1 so that spawners in
 * later scenes hold back. The entity then polls "created" and destroys itself when it reads 1.
 */
#include "menus/MusicTracks.h"

#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "platform/store/ProgressStore.h"
#include "play/Keys.h"

const rs::Family<MusicSpawner> musicSpawners{
    RS_MEMBER(newaudio, {.track = 0}),
    RS_MEMBER(newaudio1, {.track = 1, .resource = "audios1"}),
    RS_MEMBER(newaudio2, {.track = 2, .resource = "audios2"}),
    RS_MEMBER(newaudio3, {.track = 3, .resource = "audios3"}),
};

const rs::Family<MusicTrack> musicTracks{
    RS_MEMBER(donot, {.track = 0, .field = keys::created[0], .onPhysicsStep = true}),
    RS_MEMBER(donot1, {.track = 1, .field = keys::created[1], .onPhysicsStep = false}),
    RS_MEMBER(donot2, {.track = 2, .field = keys::created[2], .onPhysicsStep = false}),
    RS_MEMBER(donot3, {.track = 3, .field = keys::created[3], .onPhysicsStep = false}),
};

// ---- spawners -----------------------------------------------------------------------------

void MusicSpawner::reflect(rs::Reflect& r) {
    // The same document name binds to a different member by row: a template for track 0, an entity
    // reference for the others.
    if (row_.resource)
        r("audio", audio);
    else
        r("audio", audioTemplate);
    r("a", a);
}

void MusicSpawner::onStart() {
    a = store().get(keys::ins[row_.track]);
    // Any value other than 0 holds the spawn back, not just 1.
    if (a != 0) return;
    // A missing resource is logged by the lookup, and an empty template spawns nothing.
    const rs::TemplateRef music = row_.resource ? game().resource(row_.resource) : audioTemplate;
    audio.reset(game().spawnAsPlaced(music));
}

// ---- music entities -----------------------------------------------------------------------

void MusicTrack::reflect(rs::Reflect& r) {
    r(row_.field, created);
    r.op("start", &MusicTrack::start);
}

void MusicTrack::onCreate() {
    // Returning here leaves "ins" untouched, so such an entity does not stop a spawner.
    if (created != 0) return;
    entity().setPersistent(true);
    store().set(keys::ins[row_.track], 1);
}

void MusicTrack::onPhysicsStep() {
    if (row_.onPhysicsStep) follow();
}

void MusicTrack::onFrame() {
    if (!row_.onPhysicsStep) follow();
}

// Only 1 removes the entity. "ins" is not cleared here, so the track is not spawned again until
// something else zeroes it, as endLevelTracks does.
void MusicTrack::follow() {
    created = store().get(keys::created[row_.track]);
    if (created == 1) destroyEntity(&entity());
}

void MusicTrack::start() { store().set(keys::created[row_.track], 0); }

// Leaves "ins" alone, unlike endLevelTracks, so this does not by itself let the spawners start
// again.
void destorynew::onStart() {
    for (const char* key : keys::created) store().set(key, 1);
}
