/*
 * Turns the player's input into force and spin on the ball. The input wrapper is made on creation,
 * switched on and off with the component, and its jump action is hooked up at start. Each physics
 * step reads the move value, probes the ground, applies force and spin, and then updates `newX`.
 * Jump relies on the ground flag left by the latest step.
 */
#include "player/CatControl.h"

#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "player/playeraction1.h"

namespace {
// Beyond this sideways motion on ground since the last recorded x, the ball counts as rolling.
constexpr float kRollThreshold = 0.07f;
constexpr float kGroundSpin = -0.09f;  // degrees per step at full input
constexpr float kAirSpin = -2.0f;      // twice per step in the air
}  // namespace

// Constructor and destructor are defined here because the unique_ptr member needs the full
// playeraction1 type, which the header only declares.
CatControl::CatControl() = default;
CatControl::~CatControl() = default;

void CatControl::reflect(rs::Reflect& r) {
    r("mysor", mysor)("myclip", myclip)("newX", newX)("dirX", dirX)("rb", rb)("groundcheckpoint", groundcheckpoint);
    r("groundLayer", groundLayer)("istouchingground", istouchingground)("groundcheckradius", groundcheckradius);
    r("stopit", stopit)("movespeed1", movespeed1)("m_MaxSpeed", m_MaxSpeed)("m_JumpForce", m_JumpForce);
    r("lastXVal", lastXVal);
    r.op("Jump", &CatControl::Jump);
}

void CatControl::onCreate() {
    playaction1scritp = std::make_unique<playeraction1>(rs::inputSystem(game()));
    if (!playaction1scritp->valid()) {
        // The ball stays in the scene without input rather than taking the game down.
        game().log().error(entity().id() + ": CatControl: " + playaction1scritp->error() + "; the ball gets no input");
        // Dropping the wrapper makes the null checks in the other methods treat the ball as having
        // no input.
        playaction1scritp.reset();
    }
}

void CatControl::onEnable() {
    if (playaction1scritp) playaction1scritp->Enable();
}

void CatControl::onDisable() {
    if (playaction1scritp) playaction1scritp->Disable();
}

void CatControl::onStart() {
    if (playaction1scritp && playaction1scritp->Player.jump)
        // The wrapper lives and dies with this controller, so the handler never outlives it.
        playaction1scritp->Player.jump->performed += [this](const rs::CallbackContext&) { Jump(); };
    mysor.reset(entity().get<rs::AudioSource>());
    rb.reset(entity().get<rs::RigidBody>());
    lastXVal = entity().transform().position().x;
    stopit = 1;
}

void CatControl::onPhysicsStep() {
    rs::Transform& t = entity().transform();
    // Despite its name, 1 lets the ball move and 0 cancels its force and spin; Jump does not use
    // this factor.
    const float s = float(stopit);

    dirX = playaction1scritp && playaction1scritp->Player.Move ? playaction1scritp->Player.Move->ReadValue<float>() : 0.0f;

    const rs::PhysicsWorld* world = game().system<rs::PhysicsWorld>();
    if (const rs::Transform* probe = groundcheckpoint.get(); probe && world)
        istouchingground = world->overlapCircle(probe->position().xy(), groundcheckradius, groundLayer);
    else
        istouchingground = false;

    if (istouchingground) {
        if (rb) rb->addForce({dirX * movespeed1 * s, 0});
        t.rotate(dirX * kGroundSpin * s);
    } else {
        t.rotate(dirX * kAirSpin * s);
        if (rb) rb->addForce({m_MaxSpeed * dirX * s, 0});
        t.rotate(dirX * kAirSpin * s);
    }

    const float x = t.position().x;
    // Measured from the last recorded x, not from the last step. From 2.00, a step to 2.05 gives
    // newX 0 and keeps 2.00; the next to 2.10 exceeds 0.07, so newX takes dirX and 2.10 is
    // recorded. Nothing is recorded in the air, so landing compares with the x from before the
    // flight.
    if (istouchingground && (lastXVal > x + kRollThreshold || lastXVal < x - kRollThreshold)) {
        newX = dirX;
        lastXVal = x;
    } else {
        newX = 0;
    }
}

void CatControl::Jump() {
    if (!istouchingground) return;
    if (rb) rb->addForce({0, m_JumpForce});
    if (mysor) mysor->playOneShot(myclip);
}
