#pragma once
// The Box2D side of bodies, shapes, joints and contacts. Only the physics
// sources include this header; behaviours see the Box2D-free ones.

#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/ContactBook.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RadialPush.h"
#include "platform/physics/RigidBody.h"

namespace rs {

struct BodyLink;

struct Collider::Impl {
    Collider* owner = nullptr;
    PhysicsWorld::Impl* world = nullptr;
    BodyLink* link = nullptr;
    uint64_t uid = 0;  // creation order: stable order for queries and our own overlaps
    std::vector<b2Fixture*> fixtures;
    bool active = false;      // between activation and deactivation
    bool complained = false;  // a bad shape is reported once, not every rebuild
    // A polygon's convex pieces in its own (unscaled) coordinates, split once.
    bool split = false;
    std::vector<std::vector<Vec2>> pieces;
};

struct RigidBody::Impl {
    PhysicsWorld::Impl* world = nullptr;
    BodyLink* link = nullptr;
    // Held while there is no body (before activation) and handed to it when it comes.
    Vec2 velocity;
    float angularVelocity = 0;  // radians per second
    bool velocitySet = false, angularSet = false;
    bool refusedForce = false, refusedValue = false;  // each said once
};

struct HingeJoint::Impl {
    PhysicsWorld::Impl* world = nullptr;
    b2RevoluteJoint* joint = nullptr;
    bool configured = false;  // anchors and reference angle fixed at the first build
    b2Vec2 localA{0, 0}, localB{0, 0};
    float referenceAngle = 0;
    bool complained = false;
};

// One b2Body per entity that has a rigid body or a collider. Entities with
// colliders and no RigidBody get a static body of their own.
struct BodyLink {
    Entity* entity = nullptr;
    uint64_t serial = 0;
    b2Body* body = nullptr;
    RigidBody* rb = nullptr;
    std::vector<Collider*> colliders;  // active ones, in component order
    std::vector<Collider*> members;    // every collider attached, active or not
    int users = 0;                     // physics components attached
    // The transform as it was when body and transform last agreed.
    uint32_t version = 0;
    uint32_t chain = 0;  // its chainVersion then, for a body under a parent
    Vec2 pos;
    float angle = 0;  // degrees
    Vec2 scale{1, 1};
    int layer = 0;
    bool movedByPosition = false;  // a static body someone moved: it meets static triggers
    bool refusedMove = false;      // a move outside the world was reported
    bool moved = false;            // in the world's list of what to overlap again
    const Transform* parent = nullptr;  // re-parenting changes what it may touch
};

struct PhysicsWorld::Impl final : b2ContactListener, b2ContactFilter, b2DestructionListener {
    explicit Impl(Game& g);
    ~Impl() override;

    Game& game;
    b2World world;
    ContactBook book;
    std::vector<std::unique_ptr<BodyLink>> links;  // by entity serial
    std::vector<HingeJoint*> hinges;               // active ones, by entity serial
    std::vector<RadialPush*> pushes;
    b2Body* ground = nullptr;  // what hinges without a connected body hang from
    uint64_t nextUid = 1;
    bool inFrame = false;
    bool unloading = false;
    std::vector<double>* stepSeconds = nullptr;  // benchmarks time the world step alone

    // Our own overlaps for pairs Box2D never reports (no dynamic body in them).
    struct SensorPair {
        uint64_t a, b;           // collider uids, a < b
        int32_t pa, ca, pb, cb;  // piece (fixture) and child indices
        Entity* ea = nullptr;    // the entities of a and b (not part of the order)
        Entity* eb = nullptr;
        bool operator<(const SensorPair& o) const {
            return std::tie(a, b, pa, ca, pb, cb) < std::tie(o.a, o.b, o.pa, o.ca, o.pb, o.cb);
        }
    };
    std::set<SensorPair> sensorPairs;
    // Bodies without a dynamic one's contacts from Box2D that moved, arrived, left or changed
    // since the last step: only their overlaps can have changed.
    std::vector<BodyLink*> movedLinks;
    void markMoved(BodyLink& link);

    // Components joining and leaving.
    BodyLink& attach(Entity& e);
    void detach(BodyLink& link);
    void attachCollider(Collider& c);
    void detachCollider(Collider& c, bool destroyed);
    void attachBody(RigidBody& rb);
    void detachBody(RigidBody& rb, bool destroyed);
    void attachHinge(HingeJoint& h);
    void detachHinge(HingeJoint& h);
    void attachPush(RadialPush& p);
    void detachPush(RadialPush& p);

    // Bodies and shapes.
    void createBody(BodyLink& link);
    void refreshEnabled(BodyLink& link);
    void buildFixtures(Collider& c);
    void destroyFixtures(Collider& c);
    void rebuildFixtures(BodyLink& link);
    void applyMass(BodyLink& link);
    void refilter(BodyLink& link);
    void syncPose(BodyLink& link, bool force);
    void moveBody(BodyLink& link, Vec2 pos, float degrees);
    void wakeAround(b2Body* body);
    void wakeUnder(b2Fixture* f);  // the dynamic bodies whose boxes it overlaps
    void destroyJoint(HingeJoint& h);
    bool buildJoint(HingeJoint& h);
    // Exits owed to the survivors, before an entity goes.
    void settleEnded();

    // The step.
    void step(float dt);
    void syncFromTransforms();
    void applyPushes();
    void applyForces();
    void copyPoses();
    void overlapStaticSensors();
    void overlapsOf(BodyLink& link, std::vector<SensorPair>& found);
    void endSensorPairs(uint64_t uid);

    std::string where(const Entity& e) const;
    // A bad value in a document: an error, but one that does not fail the load it
    // is found in (the scene plays on without the shape), so outside a frame it
    // waits for the next one.
    void complain(const std::string& message, bool warning = false);
    void flushComplaints();
    std::vector<std::pair<std::string, bool>> complaints;

    // b2ContactListener
    void BeginContact(b2Contact* c) override;
    void EndContact(b2Contact* c) override;
    // b2ContactFilter: Box2D's own rule, and an entity never meets the body-less
    // shapes of its own children (they are parts of it).
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    static bool related(const Entity& a, const Entity& b);
    // b2DestructionListener
    void SayGoodbye(b2Joint* j) override;
    void SayGoodbye(b2Fixture* f) override;

private:
    std::vector<BodyLink*> nested_;
};

inline Collider::Impl* colliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider::Impl*>(f->GetUserData().pointer);
}

constexpr float kDegPerRad = 57.29577951308232f;
constexpr float kRadPerDeg = 0.017453292519943295f;

}  // namespace rs

namespace rs {

// The Box2D shapes of a collider at the entity's world scale. On a bad value,
// `field` and `error` say what is wrong and the list is empty (or short).
struct ShapeProblem {
    std::string field, error;
    bool fromScale = false;  // fine as written, unusable at the present scale
};
std::vector<std::unique_ptr<b2Shape>> makeShapes(Collider& c, Vec2 scale, ShapeProblem& problem);
// Whether `body` with `added` shapes of `density` keeps a turning inertia the library can
// compute without cancelling it out (see physics::kMinInertiaShare).
bool turnsSafely(const b2Body& body, const std::vector<std::unique_ptr<b2Shape>>& added, float density);

inline bool isFinite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace rs
