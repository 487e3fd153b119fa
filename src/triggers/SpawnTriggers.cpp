/*
 * Spawns things when the player enters a trigger, once per armed component. The guards run in
 * opposite senses: mybool turns true on firing, while fristtime is set true by onStart and cleared
 * on firing. Either one changes before the references are checked, so a missing reference is
 * reported once and not retried at the next entry.
 */
#include "triggers/SpawnTriggers.h"

#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "play/Tags.h"
#include "triggers/Missing.h"

const rs::Family<FireCircle> fireCircles{
    RS_MEMBER(firecircle, {.pair = true}),
    RS_MEMBER(firecircle1, {.pair = false}),
};

void FireCircle::reflect(rs::Reflect& r) {
    RS_FIELDS(r, fire1, t1);
    if (row_.pair) RS_FIELDS(r, fire2, t2, signboard);
    RS_FIELDS(r, mybool);
}

void FireCircle::spawnAt(const rs::TemplateRef& fire, const char* fireField, const rs::Ref<rs::Entity>& at,
                         const char* atField) {
    // Returns to the caller either way, so a missing fire1 or t1 does not keep fire2 from
    // spawning.
    if (!fire) return warnMissing(*this, fireField);
    if (!at) return warnMissing(*this, atField);
    game().spawn(fire, at->transform().position());
}

void FireCircle::onTriggerEnter(rs::Entity& other) {
    if (other.tag() != tags::player || mybool) return;
    mybool = true;
    spawnAt(fire1, "fire1", t1, "t1");
    // A single circle's trigger stays in the scene, kept quiet by mybool.
    if (!row_.pair) return;
    spawnAt(fire2, "fire2", t2, "t2");
    destroyEntity(signboard.get());
    destroyEntity(&entity());
}

void l61::reflect(rs::Reflect& r) { RS_FIELDS(r, l1, a, b, c, fristtime); }

void l61::onTriggerEnter(rs::Entity& other) {
    if (!fristtime || other.tag() != tags::player) return;
    fristtime = false;
    if (!l1) return warnMissing(*this, "l1");
    l1copy.reset(game().spawn(l1, {a, b, c}));
}

const rs::Family<ResourceSpawn> resourceSpawns{
    RS_MEMBER(l62, {.resource = "l62"}),
    RS_MEMBER(NewBehaviourScript, {.resource = "l6"}),
};

void ResourceSpawn::reflect(rs::Reflect& r) { RS_FIELDS(r, zvoice, fristtime); }

// A missing resource is logged by the lookup; nothing is spawned then.
void ResourceSpawn::onTriggerEnter(rs::Entity& other) {
    if (!fristtime || other.tag() != tags::player) return;
    fristtime = false;
    zvoice.reset(game().spawnAsPlaced(game().resource(row_.resource)));
}
