#include "enemies/CubeZombies.h"

#include <algorithm>
#include <string>

#include "mechanisms/Doors.h"
#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "platform/store/ProgressStore.h"
#include "play/Keys.h"

namespace {

// What the four share: they roll, keep `amin` to themselves, show no skeleton
// blast, bounce the ball with `bounce` and push it softly on a side hit.
ZombieTraits cube(float bounce, bool aspeed, int deathValue) {
    ZombieTraits t;
    t.rolls = true;
    t.animatorVisible = false;
    if (!aspeed) {
        t.startAspeed = std::nullopt;
        t.markerLook = ZombieTraits::MarkerLook::None;
    }
    t.bounce = {0, bounce};
    t.sidePush = lightSidePush;
    t.deathValue = deathValue;
    t.blastField = nullptr;
    return t;
}

constexpr std::array<float, 4> faster{21, 23, 25, 25};

}  // namespace

const rs::Family<CubeZombie> cubeZombies{
    RS_MEMBER(cubezombie1, {.zombie = cube(3550, true, 2), .forces = {35, 40, 45, 0}, .scales = {0.3f, 0.2f, 0.15f, 0}}),
    RS_MEMBER(cubezombie2, {.zombie = cube(3900, false, 1), .countAfter = 0.1}),
    RS_MEMBER(cubezombie3, {.zombie = cube(3700, true, 2), .forces = faster, .starsAtKill = 2}),
    RS_MEMBER(cubezombie4, {.zombie = cube(3700, true, 2), .forces = faster, .starsAtKill = 2}),
};

// A count the stomps can never reach would leave a cube that no stomp kills:
// the scene's value is brought into range, and the log names it.
void CubeZombie::onSetUp() {
    clampKillCount();
    if (counter >= killCount()) {
        const int32_t was = counter;
        counter = killCount() - 1;
        reportClamp("counter", was, counter);
    }
}

void CubeZombie::reportClamp(const char* field, int32_t was, int32_t now) const {
    game().log().error(game().scene().path + ": entity '" + entity().id() + "': " + typeName() + "." + field +
                       ": is " + std::to_string(was) + ", which no stomp count reaches; " + std::to_string(now) +
                       " is used");
}

// The cube keeps rolling: a stomp does not touch its drive flags.
void CubeZombie::onStomp() {
    if (killing_) return;
    if (playerbody) playerbody->addForce(traits().bounce);
    if (mysoure) mysoure->playOneShot(mydes);
    run(DelaySomething55());
}

rs::Sequence CubeZombie::DelaySomething55() {
    beforeCount();
    if (rule_.countAfter > 0) co_await wait(rule_.countAfter);
    const int32_t k = ++counter;
    if (k >= 1 && k <= 4) {
        const size_t i = size_t(k - 1);
        if (rule_.forces[i] > 0) moveforce = rule_.forces[i];
        if (rule_.scales[i] > 0 && zombietrans) {
            const float s = rule_.scales[i];
            zombietrans->localScale = {s, s, s};
        }
    }
    onCounted(k);
    // A stomp counted after the kill began (two close together) changes nothing more.
    if (k != killCount() || killing_) co_return;
    if (rule_.starsAtKill) store().set(keys::star, store().get(keys::star) + rule_.starsAtKill);
    onKilled(k);
    mu = false;
    mn = false;
    setLook(traits().deathParam, traits().deathValue);
    startDeath();
}

// ---- the members -----------------------------------------------------------------------

void cubezombie1::reflect(rs::Reflect& r) {
    WalkingZombie::reflect(r);
    RS_FIELDS(r, counter);
}

void cubezombie2::reflect(rs::Reflect& r) {
    WalkingZombie::reflect(r);
    RS_FIELDS(r, kanti, counter);
}

void cubezombie2::onSetUp() {
    if (kanti) kanti->setActive(false);
    CubeZombie::onSetUp();
}

void cubezombie2::beforeCount() {
    if (kanti) kanti->setActive(true);
}

void cubezombie2::onCollisionOff() {
    if (kanti) kanti->setActive(false);
}

void cubezombie3::reflect(rs::Reflect& r) {
    WalkingZombie::reflect(r);
    RS_FIELDS(r, counter, kanti, r1, r2, r3, r4, g1, g2, g3, g4, jumpcounter, myopenscript, blasteffects);
}

void cubezombie3::clampKillCount() {
    if (jumpcounter > 0) return;
    reportClamp("jumpcounter", jumpcounter, 1);
    jumpcounter = 1;
}

void cubezombie3::beforeCount() {
    if (myopenscript) myopenscript->isopen = 1;
}

void cubezombie3::onCounted(int32_t k) {
    if (k < 1 || k > 4) return;
    rs::Ref<rs::Entity>* red[] = {&r1, &r2, &r3, &r4};
    rs::Ref<rs::Entity>* lit[] = {&g1, &g2, &g3, &g4};
    if (rs::Entity* e = red[k - 1]->get()) e->setActive(false);
    if (rs::Entity* e = lit[k - 1]->get()) e->setActive(true);
}

void cubezombie3::onKilled(int32_t) {
    if (myopenscript) myopenscript->isopen = 2;
    for (rs::Ref<rs::Entity>* e : {&r1, &r2, &r3, &r4, &g1, &g2, &g3, &g4}) destroyEntity(e->get());
    if (blasteffects) blasteffects->setActive(true);
}

void cubezombie4::reflect(rs::Reflect& r) {
    WalkingZombie::reflect(r);
    RS_FIELDS(r, counter, jumpcounter, blasteffectsgreen, blasteffectsred, blasteffectsblue, blasteffectsyellow,
              blasteffectsorange, green, yellow, blue, orange);
}

void cubezombie4::onSetUp() {
    render.reset(entity().get<rs::Sprite>());
    CubeZombie::onSetUp();
}

void cubezombie4::clampKillCount() {
    const int32_t now = std::clamp(jumpcounter, 1, 5);
    if (now == jumpcounter) return;
    reportClamp("jumpcounter", jumpcounter, now);
    jumpcounter = now;
}

// The animator keeps a tint written from code (it multiplies its looks onto it).
void cubezombie4::onCounted(int32_t k) {
    const rs::Color* tints[] = {&green, &blue, &yellow, &orange};
    if (k >= 1 && k <= 4 && render) render->color = *tints[k - 1];
}

// The blast entity by count is the cube's own pairing (the second stomp shows the red one).
void cubezombie4::onKilled(int32_t k) {
    rs::Ref<rs::Entity>* blasts[] = {&blasteffectsgreen, &blasteffectsred, &blasteffectsyellow, &blasteffectsblue,
                                     &blasteffectsorange};
    if (rs::Entity* e = blasts[k - 1]->get()) e->setActive(true);
}
