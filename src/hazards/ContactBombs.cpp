#include "hazards/ContactBombs.h"

#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "platform/render/ParticleEmitter.h"
#include "play/AnimParams.h"
#include "play/GameManger.h"
#include "play/Tags.h"

namespace {
constexpr float rollSpeed = 4;
}

// ---- the rolling bomb -------------------------------------------------------------------

void bombscript::reflect(rs::Reflect& r) { RS_FIELDS(r, p, myclip, myint); }

void bombscript::onStart() {
    setSparks(true);
    rs::Entity& self = entity();
    mysoure.reset(self.get<rs::AudioSource>());
    amin.reset(self.get<rs::Animator>());
    mybody.reset(self.get<rs::RigidBody>());
    run(DelaySomething2());
}

void bombscript::setSparks(bool on) {
    if (rs::ParticleEmitter* sparks = p ? p->get<rs::ParticleEmitter>() : nullptr) sparks->setEmitting(on);
}

rs::Sequence bombscript::DelaySomething2() {
    co_await wait(2.3);
    if (amin) amin->setInteger(anim::bstate, 1);
    setSparks(false);
    co_await wait(0.5);
    destroyEntity(&entity());
}

// Setting the velocity holds it to the ground line: it rolls level, never falls or bounces.
void bombscript::onPhysicsStep() {
    if (!mybody) return;
    if (myint == 1) mybody->setVelocity({rollSpeed, 0});
    if (myint == 0) mybody->setVelocity({-rollSpeed, 0});
}

void bombscript::onCollisionEnter(rs::Entity& other) {
    if (other.tag() == tags::player || other.tag() == tags::breakableBlock) blowUp();
}

void bombscript::onTriggerEnter(rs::Entity& other) {
    if (other.tag() == tags::player) blowUp();
}

// The fuse sequence runs on: whichever removal comes first ends the bomb.
void bombscript::blowUp() {
    if (amin) amin->setInteger(anim::bstate, 1);
    run(DelaySomething1());
}

rs::Sequence bombscript::DelaySomething1() {
    if (mysoure) mysoure->playOneShot(myclip);
    co_await wait(1.4);
    destroyEntity(&entity());
}

// ---- the bomb of the bomb zombie ----------------------------------------------------------

void zombiscript2::reflect(rs::Reflect& r) { RS_FIELDS(r, myvalue, fristtime, myclip); }

void zombiscript2::onStart() {
    amin.reset(entity().get<rs::Animator>());
    mysoure.reset(entity().get<rs::AudioSource>());
}

void zombiscript2::onCollisionEnter(rs::Entity& other) {
    if (other.tag() == tags::player) {
        setBlown();
        run(DelaySomething1());
        return;
    }
    blockContact(other);
}

void zombiscript2::onCollisionStay(rs::Entity& other) { blockContact(other); }

void zombiscript2::onTriggerEnter(rs::Entity& other) {
    if (other.tag() != tags::player) return;
    setBlown();
    run(DelaySomething1());
}

// While the contact stays, every step starts another run; the sound plays once.
void zombiscript2::blockContact(rs::Entity& other) {
    if (other.tag() != tags::breakableBlock || myvalue != 1) return;
    setBlown();
    run(DelaySomething22());
}

void zombiscript2::setBlown() {
    if (amin) amin->setInteger(anim::bstate, 1);
}

// The ball dies at most once per bomb, however often it touches it in the last 0.6 s.
rs::Sequence zombiscript2::DelaySomething1() {
    if (!fristtime) {
        if (GameManger* gm = GameManger::find(game())) gm->Die();
        if (mysoure) mysoure->playOneShot(myclip);
        fristtime = true;
    }
    co_await wait(0.6);
    destroyEntity(&entity());
}

rs::Sequence zombiscript2::DelaySomething22() {
    if (!fristtime) {
        if (mysoure) mysoure->playOneShot(myclip);
        fristtime = true;
    }
    co_await wait(0.6);
    destroyEntity(&entity());
}
