/*
 * Keeps a Box2D world in step with the game's entities. Each entity with a collider or rigid body
 * gets one shared BodyLink, counted by its users, and the link holds the Box2D body plus the pose,
 * scale and layer last seen, so that later changes can be noticed. A step pulls written transforms
 * into the bodies, builds waiting hinges, gathers pushes and forces, runs Box2D, writes poses back
 * and then delivers contact events. Contacts go into a book first, both from Box2D's callbacks and
 * from a separate search for trigger overlaps between bodies that are not dynamic. Lists are kept
 * in entity serial order, so results do not depend on the order in which components joined.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <chrono>

#include "platform/core/Game.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/PhysicsLimits.h"

namespace rs {

namespace {

b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }

b2BodyType toB2(BodyType t) {
    switch (t) {
        case BodyType::Kinematic: return b2_kinematicBody;
        case BodyType::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}

// Adapts a callable to Box2D's query interface. The callable returns true to go on to the next
// fixture and false to stop the whole query.
template <class F>
struct Query final : b2QueryCallback {
    F f;
    explicit Query(F fn) : f(std::move(fn)) {}
    bool ReportFixture(b2Fixture* fixture) override { return f(fixture); }
};

// The hits are candidates: Box2D compares its enlarged tree boxes, so callers that need a real
// overlap must test the shapes themselves. A chain has one box per edge and can be reported
// several times.
template <class F>
void queryAabb(const b2World& world, b2AABB box, F f) {
    Query<F> q(std::move(f));
    world.QueryAABB(&q, box);
}

// Null for a body made without user data, such as the ground body that hinges hang from, so
// callers check the result before using it.
BodyLink* linkOf(b2Body* b) { return reinterpret_cast<BodyLink*>(b->GetUserData().pointer); }

// A mass the library can divide by: none given (0, negative, not a number) is 1 kg.
float usableMass(float m) { return m > 0 ? std::clamp(m, physics::kMinMass, physics::kMaxMass) : 1.0f; }

std::string number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", double(v));
    return buf;
}

// Counts the ancestors: 0 for a root, 2 for a grandchild. copyPoses uses it to write children
// before their parents.
int depth(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
    return d;
}

template <class T>
void insertBySerial(std::vector<T*>& list, T* item) {
    // After its equals: several on one entity keep their component order.
    auto it = std::upper_bound(list.begin(), list.end(), item,
                               [](T* a, T* b) { return a->entity().serial() < b->entity().serial(); });
    list.insert(it, item);
}

// Removes every occurrence and does nothing when the item is absent, so callers need not check
// first.
template <class T>
void erase(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

// ---- the world --------------------------------------------------------------

PhysicsWorld::Impl::Impl(Game& g) : game(g), world(toB2(g.settings().gravity)) {
    // Impl is itself the listener and the filter, so Box2D calls straight into BeginContact,
    // EndContact, ShouldCollide and SayGoodbye below.
    world.SetContactListener(this);
    world.SetContactFilter(this);
    world.SetDestructionListener(this);
}

PhysicsWorld::Impl::~Impl() {
    // Written out first, because a message raised outside a frame would otherwise be lost with the
    // world.
    flushComplaints();
    // Components that outlive the world are cut loose without calling Box2D.
    world.SetContactListener(nullptr);
    world.SetContactFilter(nullptr);
    world.SetDestructionListener(nullptr);
    // Goes over members rather than colliders: a disabled collider has left the colliders list but
    // still points at its link and at this world.
    for (auto& l : links) {
        for (Collider* c : l->members) {
            c->impl()->fixtures.clear();
            c->impl()->link = nullptr;
            c->impl()->world = nullptr;
        }
        if (l->rb) {
            l->rb->impl()->link = nullptr;
            l->rb->impl()->world = nullptr;
        }
    }
    // The joints themselves are freed with the Box2D world; here the components only forget them.
    for (HingeJoint* h : hinges) {
        h->impl()->joint = nullptr;
        h->impl()->world = nullptr;
    }
    for (RadialPush* p : pushes) p->world_ = nullptr;
}

std::string PhysicsWorld::Impl::where(const Entity& e) const {
    const std::string& file = game.scene().path;
    return (file.empty() ? std::string() : file + ": ") + "entity '" + e.id() + "'";
}

// Inside a frame the message is logged at once. Outside one, as while a scene loads, it waits for
// the next beginFrame, or for the world's end.
void PhysicsWorld::Impl::complain(const std::string& message, bool warning) {
    complaints.emplace_back(message, warning);
    if (inFrame) flushComplaints();
}

void PhysicsWorld::Impl::flushComplaints() {
    for (auto& [message, warning] : complaints) {
        if (warning)
            game.log().warn(message);
        else
            game.log().error(message);
    }
    complaints.clear();
}

// Finds or makes the link for an entity and counts one more user. An entity with a RigidBody and
// two colliders ends with one link and users at 3; each attach must be matched by one detach.
BodyLink& PhysicsWorld::Impl::attach(Entity& e) {
    // links is sorted by serial, so the search gives either the existing link or the place where a
    // new one keeps the order.
    auto it = std::lower_bound(links.begin(), links.end(), e.serial(),
                               [](const std::unique_ptr<BodyLink>& l, uint64_t s) { return l->serial < s; });
    if (it != links.end() && (*it)->serial == e.serial()) {
        ++(*it)->users;
        return **it;
    }
    auto link = std::make_unique<BodyLink>();
    link->entity = &e;
    link->serial = e.serial();
    link->rb = e.get<RigidBody>();
    link->users = 1;
    // Taken before the pointer is moved into the list. The link stays at this address when the
    // list grows, which matters because the body's user data and the components hold its address.
    BodyLink& ref = *link;
    links.insert(it, std::move(link));
    createBody(ref);
    return ref;
}

// Gives back one use. When the last one goes, the body and the link are freed, so the caller must
// not touch the link afterwards.
void PhysicsWorld::Impl::detach(BodyLink& link) {
    if (--link.users > 0) return;
    if (link.body) {
        // Fixtures are removed one by one before the body, so that trigger pairs are closed and
        // the colliders' fixture lists are emptied on the way.
        for (Collider* c : link.colliders) destroyFixtures(*c);
        world.DestroyBody(link.body);
        link.body = nullptr;
    }
    // The ends just recorded are settled while the link and its entity are still there.
    settleEnded();
    // movedLinks holds plain pointers; one left behind would be read by the next
    // overlapStaticSensors after the link is freed.
    if (link.moved) erase(movedLinks, &link);
    auto it = std::find_if(links.begin(), links.end(), [&](auto& l) { return l.get() == &link; });
    if (it != links.end()) links.erase(it);
}

// Makes the Box2D body from the entity's present state and records that state in the link, so that
// the next sync sees only later changes.
void PhysicsWorld::Impl::createBody(BodyLink& link) {
    Entity& e = *link.entity;
    Transform& t = e.transform();
    b2BodyDef d;
    link.pos = t.position().xy();
    link.angle = t.rotation();
    if (!isFinite(link.pos) || std::abs(link.pos.x) > physics::kMaxPosition || std::abs(link.pos.y) > physics::kMaxPosition ||
        !std::isfinite(link.angle)) {
        complain(where(e) + ": position " + number(link.pos.x) + ", " + number(link.pos.y) + " (rotation " +
                 number(link.angle) + ") is outside the world; the body starts at the origin");
        // Only the body's starting pose is replaced; the transform keeps the value that was
        // written.
        link.pos = {};
        link.angle = 0;
    }
    link.version = t.writeVersion();
    link.scale = t.worldScale();
    link.layer = e.layer();
    link.parent = t.parent();
    d.position = toB2(link.pos);
    d.angle = link.angle * kRadPerDeg;
    // Without a RigidBody the entity is scenery: its shapes stand on a static body.
    d.type = b2_staticBody;
    if (RigidBody* rb = link.rb) {
        d.type = toB2(rb->bodyType);
        d.linearDamping = std::max(0.0f, rb->linearDrag);
        d.angularDamping = std::max(0.0f, rb->angularDrag);
        d.gravityScale = rb->gravityScale;
        d.fixedRotation = rb->freezeRotation;
        d.bullet = rb->bullet;
        d.linearVelocity = toB2(rb->velocity());
        d.angularVelocity = rb->freezeRotation ? 0 : rb->angularVelocity() * kRadPerDeg;
        // This only reports the mass. The value held within the limits is put to use in applyMass.
        if (!rb->useAutoMass && usableMass(rb->mass) != rb->mass)
            complain(where(e) + ": RigidBody.mass: must be from 0.001 to 1000000 kg (got " + number(rb->mass) + "); using " +
                     number(usableMass(rb->mass)));
    }
    d.enabled = e.activeInHierarchy() && (!link.rb || link.rb->simulated);
    // Lets linkOf get from a body back to its link; it relies on the link never changing address.
    d.userData.pointer = reinterpret_cast<uintptr_t>(&link);
    link.body = world.CreateBody(&d);
    applyMass(link);
}

// Brings the body in or out of the simulation to match the entity's active state and `simulated`.
// Calling it with nothing changed costs only the comparison.
void PhysicsWorld::Impl::refreshEnabled(BodyLink& link) {
    if (!link.body) return;
    const bool want = link.entity->activeInHierarchy() && (!link.rb || link.rb->simulated);
    if (link.body->IsEnabled() == want) return;
    // Marked for both directions: a body that comes in may begin trigger overlaps, and one that
    // goes out finds none, so its open pairs are ended at the next step.
    markMoved(link);
    if (want) {
        // It may have been moved while out of the simulation.
        link.body->SetEnabled(true);
        // syncFromTransforms skips disabled bodies, so pose and scale may be stale by now. The
        // body is enabled first because waking neighbours needs its boxes in Box2D's tree.
        syncPose(link, false);
        Transform& t = link.entity->transform();
        if (t.worldScale() != link.scale) {
            // Must be set before the rebuild, since buildFixtures makes the shapes at link.scale.
            link.scale = t.worldScale();
            rebuildFixtures(link);
        }
        if (link.body->GetType() != b2_staticBody)
            link.body->SetAwake(true);
        else
            for (b2Fixture* f = link.body->GetFixtureList(); f; f = f->GetNext()) wakeUnder(f);
    } else {
        link.body->SetEnabled(false);
    }
}

// Imposes a set mass on a dynamic body. Box2D recomputes mass from densities whenever a fixture
// comes or goes, so this must run again after each such change. With useAutoMass the densities'
// result stands.
void PhysicsWorld::Impl::applyMass(BodyLink& link) {
    RigidBody* rb = link.rb;
    b2Body* b = link.body;
    if (!rb || !b || b->GetType() != b2_dynamicBody || rb->useAutoMass) return;
    // Undoes a mass set earlier, so that the data read next comes from the shapes alone and
    // scaling is not applied twice.
    b->ResetMassData();
    b2MassData md;
    b->GetMassData(&md);
    const float mass = usableMass(rb->mass);
    b2MassData out;
    out.mass = mass;
    out.center = md.center;
    // The shapes give where the mass sits; `mass` says how much there is.
    const float centroidI = md.I - md.mass * b2Dot(md.center, md.center);
    // Box2D gives and takes inertia about the body's origin, while scaling by mass holds about the
    // centre of mass. With shapes of mass 2, I 5 and centre (1, 0), the inertia about the centre
    // is 5 - 2 = 3; for a mass of 4 it becomes 3 * 2 + 4 * 1 = 10.
    out.I = (md.mass > 0 ? centroidI * (mass / md.mass) : 0) + mass * b2Dot(md.center, md.center);
    b->SetMassData(&out);
}

// ---- shapes -----------------------------------------------------------------

void PhysicsWorld::Impl::buildFixtures(Collider& c) {
    Collider::Impl& ci = *c.impl();
    // Non-empty fixtures mean the shapes are already built, so a second call adds no duplicates.
    // An inactive or disabled collider, or one without a body, is left without shapes.
    if (!ci.active || !c.isEnabled() || !ci.fixtures.empty() || !ci.link || !ci.link->body) return;
    BodyLink& link = *ci.link;
    ShapeProblem problem;
    auto shapes = makeShapes(c, link.scale, problem);
    // `complained` keeps a lasting problem from being reported again at every rebuild. It is
    // shared with the density and offset checks below.
    if (!problem.error.empty() && !ci.complained) {
        ci.complained = true;
        const std::string msg = where(c.entity()) + ": " + c.typeName() + "." + problem.field + ": " + problem.error +
                                "; the shape is left out" + (problem.fromScale ? " until the scale allows it" : "");
        complain(msg, problem.fromScale);
    }
    if (shapes.empty()) return;
    // Values the library would stop the program on: the shape stays out while they hold.
    const float density = std::max(0.0f, c.density);
    std::string field, why;
    // The first test lets 0 through, as a shape without mass; negative and not-a-number densities
    // have already become 0 above. The second is written as a negated range, so 1e-7 and 1e7 are
    // both turned away.
    if (density > 0 && !(density >= physics::kMinDensity && density <= physics::kMaxDensity)) {
        field = "density";
        why = "must be 0 or from 0.000001 to 1000000 (got " + number(c.density) + ")";
    } else if (link.rb && !turnsSafely(*link.body, shapes, density)) {
        field = "offset";
        why = "the body's shapes are too small for their distance from the entity (a circle may sit up to 220 radii away)";
    }
    if (!field.empty()) {
        if (!ci.complained) complain(where(c.entity()) + ": " + c.typeName() + "." + field + ": " + why + "; the shape is left out");
        ci.complained = true;
        return;
    }
    b2FixtureDef fd;
    fd.density = density;
    fd.friction = std::max(0.0f, c.friction);
    fd.restitution = std::max(0.0f, c.bounciness);
    fd.isSensor = c.isTrigger;
    // One bit per layer: layer 3 gives 0x0008. The & 15 keeps the shift within the sixteen bits
    // Box2D has for categories.
    fd.filter.categoryBits = uint16(1u << (link.layer & 15));
    fd.filter.maskBits = 0xFFFF;  // every layer meets every layer (no collision matrix yet)
    // Points at the collider's Impl, not at the Collider; contact callbacks and queries read it
    // back through colliderOf.
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&ci);
    for (auto& s : shapes) {
        fd.shape = s.get();
        // The order matters beyond drawing up the list: a fixture's index here is part of the key
        // of a trigger pair.
        ci.fixtures.push_back(link.body->CreateFixture(&fd));
    }
    markMoved(link);
    // CreateFixture has just let the densities decide the mass again, so a set mass is put back.
    applyMass(link);
    if (link.body->GetType() != b2_staticBody)
        link.body->SetAwake(true);
    else if (link.body->IsEnabled())
        for (b2Fixture* f : ci.fixtures) wakeUnder(f);  // Box2D leaves a static shape and a sleeping body untested
}

void PhysicsWorld::Impl::destroyFixtures(Collider& c) {
    Collider::Impl& ci = *c.impl();
    if (ci.fixtures.empty()) return;
    // Done while the entities and the fixture indices in the pairs still hold good.
    endSensorPairs(ci.uid);
    // Box2D reports the end of every touching contact from inside DestroyFixture;
    // the book only counts, so nothing is called back into game code here.
    std::vector<b2Fixture*> fixtures;
    // Emptied before the first fixture is destroyed, so the collider never lists one that is
    // already freed.
    fixtures.swap(ci.fixtures);
    for (b2Fixture* f : fixtures) f->GetBody()->DestroyFixture(f);
    if (ci.link) applyMass(*ci.link);
}

// Box2D shapes cannot be scaled in place, so a new scale means new fixtures. Touching contacts end
// here, and those that still hold begin again in a later step.
void PhysicsWorld::Impl::rebuildFixtures(BodyLink& link) {
    for (Collider* c : link.colliders) {
        destroyFixtures(*c);
        buildFixtures(*c);
    }
}

// Called for a new parent as well as a new layer. SetFilterData makes Box2D ask ShouldCollide
// again for existing contacts, and that answer depends on who is whose parent even when the
// category bits stay the same.
void PhysicsWorld::Impl::refilter(BodyLink& link) {
    markMoved(link);
    for (Collider* c : link.colliders)
        for (b2Fixture* f : c->impl()->fixtures) {
            b2Filter filter = f->GetFilterData();
            filter.categoryBits = uint16(1u << (link.layer & 15));
            f->SetFilterData(filter);
        }
}

// ---- components joining and leaving ----------------------------------------

void PhysicsWorld::Impl::attachCollider(Collider& c) {
    Collider::Impl& ci = *c.impl();
    // Joining the world happens once and lasts until the component is destroyed. Being active can
    // come and go many times in between, which is why the two are guarded separately.
    if (!ci.world) {
        ci.world = this;
        ci.uid = nextUid++;
        ci.link = &attach(c.entity());
        ci.link->members.push_back(&c);
    }
    if (ci.active) return;
    ci.active = true;
    BodyLink& link = *ci.link;
    // Keep the entity's component order, so shapes are built the same way every time.
    const auto& comps = c.entity().components();
    auto indexOf = [&](Collider* x) {
        for (size_t i = 0; i < comps.size(); ++i)
            if (comps[i].get() == x) return i;
        return comps.size();
    };
    // Inserts before the first collider that comes later on the entity. With components body, box,
    // circle and only the circle active, enabling the box finds the circle's index 2 above its own
    // 1 and goes in front.
    auto it = std::find_if(link.colliders.begin(), link.colliders.end(),
                           [&](Collider* x) { return indexOf(x) > indexOf(&c); });
    link.colliders.insert(it, &c);
    // Comes before the build, because it may refresh the pose and scale that the new shapes are
    // made with.
    refreshEnabled(link);
    buildFixtures(c);
}

// With `destroyed` false the collider only loses its shapes and its place in colliders; it keeps
// its link, uid and membership for a later attachCollider.
void PhysicsWorld::Impl::detachCollider(Collider& c, bool destroyed) {
    Collider::Impl& ci = *c.impl();
    if (!ci.world) return;
    BodyLink& link = *ci.link;
    if (ci.active) {
        ci.active = false;
        destroyFixtures(c);
        erase(link.colliders, &c);
        refreshEnabled(link);
    }
    // Ends are settled now when the entity is on its way out, while it can still be named in them.
    if (c.entity().pendingDestroy()) settleEnded();
    if (destroyed) {
        ci.world = nullptr;
        ci.link = nullptr;
        erase(link.members, &c);
        // Last, since it may free the link.
        detach(link);
    }
}

void PhysicsWorld::Impl::attachBody(RigidBody& rb) {
    RigidBody::Impl& ri = *rb.impl();
    if (!ri.world) {
        ri.world = this;
        ri.link = &attach(rb.entity());
        // The link may already exist from a collider that joined earlier, so the body component is
        // recorded here too and not just in attach.
        ri.link->rb = &rb;
    }
    refreshEnabled(*ri.link);
}

void PhysicsWorld::Impl::detachBody(RigidBody& rb, bool destroyed) {
    RigidBody::Impl& ri = *rb.impl();
    if (!ri.world) return;
    BodyLink& link = *ri.link;
    refreshEnabled(link);
    if (rb.entity().pendingDestroy()) settleEnded();
    if (destroyed) {
        ri.world = nullptr;
        ri.link = nullptr;
        if (link.rb == &rb) link.rb = nullptr;
        // A body taken off an entity that keeps its shapes: they stand still, as shapes without a body do.
        if (link.users > 1 && link.body && !rb.entity().pendingDestroy()) {
            link.body->SetType(b2_staticBody);
            markMoved(link);
            refreshEnabled(link);
        }
        detach(link);
    }
}

// May be called again for a hinge already listed; it is then not added twice. The joint itself is
// built at the next step, once the bodies it needs are there.
void PhysicsWorld::Impl::attachHinge(HingeJoint& h) {
    h.impl()->world = this;
    if (std::find(hinges.begin(), hinges.end(), &h) == hinges.end()) insertBySerial(hinges, &h);
}

void PhysicsWorld::Impl::detachHinge(HingeJoint& h) {
    destroyJoint(h);
    erase(hinges, &h);
    h.impl()->world = nullptr;
}

void PhysicsWorld::Impl::attachPush(RadialPush& p) {
    if (std::find(pushes.begin(), pushes.end(), &p) == pushes.end()) insertBySerial(pushes, &p);
}

void PhysicsWorld::Impl::detachPush(RadialPush& p) { erase(pushes, &p); }

// The flag is true only inside a frame and while no scene is unloading.
void PhysicsWorld::Impl::settleEnded() { book.deliverEnded(inFrame && !unloading); }

// ---- joints -----------------------------------------------------------------

void PhysicsWorld::Impl::destroyJoint(HingeJoint& h) {
    HingeJoint::Impl& hi = *h.impl();
    if (!hi.joint) return;
    world.DestroyJoint(hi.joint);
    hi.joint = nullptr;
}

// Returns false when the joint cannot be made now. step tries again each time for an enabled hinge
// without a joint, so a connected body that joins later is picked up without further calls.
bool PhysicsWorld::Impl::buildJoint(HingeJoint& h) {
    HingeJoint::Impl& hi = *h.impl();
    Entity& e = h.entity();
    RigidBody* own = e.get<RigidBody>();
    auto refuse = [&](const std::string& field, const std::string& what) {
        // One flag covers all fields, so a hinge that is retried every step reports its first
        // problem and stays quiet after that.
        if (hi.complained) return;
        hi.complained = true;
        complain(where(e) + ": HingeJoint" + (field.empty() ? "" : "." + field) + ": " + what);
    };
    if (!own) {
        refuse("", "needs a RigidBody on the same entity; the hinge does nothing");
        return false;
    }
    if (!own->impl()->link || !own->impl()->link->body) return false;
    b2Body* bodyB = own->impl()->link->body;
    b2Body* bodyA = nullptr;
    if (RigidBody* other = h.connectedBody.get()) {
        if (!other->impl()->link || !other->impl()->link->body) return false;  // not in the world (yet)
        bodyA = other->impl()->link->body;
        if (bodyA == bodyB) {
            refuse("connectedBody", "is the entity's own body; the hinge does nothing");
            return false;
        }
    } else if (h.wantsConnected_) {
        return false;  // the body it held is gone
    } else {
        // One static body at the origin, made on first need and shared by the hinges that name no
        // other body.
        if (!ground) {
            b2BodyDef d;
            ground = world.CreateBody(&d);
        }
        bodyA = ground;
    }
    // Anchors and rest angle are taken once and kept. A joint built again after its body has swung
    // thus keeps its original anchors and limits, rather than taking the present pose as its new
    // zero.
    if (!hi.configured) {
        hi.configured = true;
        const Vec2 anchor = e.transform().toWorld(h.anchor);
        // Written as a negated range so that an anchor that is not a number is refused too, as
        // comparisons with it are false.
        if (!(std::abs(anchor.x) <= physics::kMaxPosition && std::abs(anchor.y) <= physics::kMaxPosition)) {
            hi.configured = false;
            refuse("anchor", "is outside the world; the hinge does nothing");
            return false;
        }
        const b2Vec2 worldAnchor = toB2(anchor);
        hi.localB = bodyB->GetLocalPoint(worldAnchor);
        if (h.autoConfigureConnectedAnchor) {
            hi.localA = bodyA->GetLocalPoint(worldAnchor);
            // Written back to the component, so the game can read the anchor that was worked out.
            h.connectedAnchor = {hi.localA.x, hi.localA.y};
        } else {
            hi.localA = toB2(h.connectedAnchor);
        }
        // Joint angles are measured from here. With the hinged body at 30 degrees and the other at
        // 10, the reference is 20, and the limits count from that pose as 0.
        hi.referenceAngle = bodyB->GetAngle() - bodyA->GetAngle();
    }
    float lower = h.lowerAngle, upper = h.upperAngle;
    if (h.useLimits && lower > upper) {
        refuse("lowerAngle", "is above upperAngle; the two are swapped");
        // Swaps the local copies only: 30 to -10 is built as -10 to 30, and the component's fields
        // stay as written.
        std::swap(lower, upper);
    }
    b2RevoluteJointDef d;
    d.bodyA = bodyA;
    d.bodyB = bodyB;
    d.localAnchorA = hi.localA;
    d.localAnchorB = hi.localB;
    d.referenceAngle = hi.referenceAngle;
    d.collideConnected = h.collideConnected;
    d.enableMotor = h.useMotor;
    d.motorSpeed = h.motorSpeed * kRadPerDeg;
    d.maxMotorTorque = std::max(0.0f, h.maxMotorTorque);
    d.enableLimit = h.useLimits;
    d.lowerAngle = lower * kRadPerDeg;
    d.upperAngle = upper * kRadPerDeg;
    // SayGoodbye uses this to clear the hinge's pointer when Box2D drops the joint along with one
    // of its bodies.
    d.userData.pointer = reinterpret_cast<uintptr_t>(&hi);
    hi.joint = static_cast<b2RevoluteJoint*>(world.CreateJoint(&d));
    bodyB->SetAwake(true);
    return true;
}

// ---- the step ---------------------------------------------------------------

void PhysicsWorld::Impl::syncPose(BodyLink& link, bool force) {
    Transform& t = link.entity->transform();
    // Recorded even if the move is then refused, so a bad pose on a root is not looked at again
    // until the transform is next written.
    link.version = t.writeVersion();
    const Vec2 p = t.position().xy();
    const float a = t.rotation();
    // The exact comparison works because link.pos and link.angle hold what was last read from or
    // written to this transform. A write that changes nothing does not wake or move the body.
    if (force || p != link.pos || a != link.angle) moveBody(link, p, a);
}

void PhysicsWorld::Impl::moveBody(BodyLink& link, Vec2 pos, float degrees) {
    if (!isFinite(pos) || std::abs(pos.x) > physics::kMaxPosition || std::abs(pos.y) > physics::kMaxPosition ||
        !std::isfinite(degrees)) {
        // The transform keeps what was written; the body stays where it was.
        if (!link.refusedMove)
            complain(where(*link.entity) + ": moved to " + number(pos.x) + ", " + number(pos.y) + " (rotation " +
                     number(degrees) + "), outside the world; the body stays where it was");
        // Keeps a run of refused moves to one message; the next accepted move clears it.
        link.refusedMove = true;
        return;
    }
    link.refusedMove = false;
    link.pos = pos;
    link.angle = degrees;
    link.body->SetTransform(toB2(pos), degrees * kRadPerDeg);
    // Counts the static body as a mover from now on: overlapsOf ignores two static bodies only
    // when neither has been moved this way.
    if (link.body->GetType() == b2_staticBody) link.movedByPosition = true;
    markMoved(link);
    wakeAround(link.body);
}

void PhysicsWorld::Impl::wakeAround(b2Body* body) {
    if (body->GetType() != b2_staticBody) body->SetAwake(true);
    if (!body->IsEnabled()) return;
    // The contact list still describes the old place, as Box2D updates it in the next step. So
    // this wakes what rested on the body, and the loop after it wakes what lies where the body has
    // arrived.
    for (b2ContactEdge* ce = body->GetContactList(); ce; ce = ce->next) ce->other->SetAwake(true);
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) wakeUnder(f);
}

void PhysicsWorld::Impl::wakeUnder(b2Fixture* f) {
    // Bodies asleep where a shape arrives would not notice it otherwise.
    b2Body* body = f->GetBody();
    // The body must be enabled: a disabled one has no boxes in the tree, and GetAABB would fail.
    // The callers make sure of this.
    for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i)
        queryAabb(world, f->GetAABB(i), [body](b2Fixture* o) {
            b2Body* ob = o->GetBody();
            if (ob != body && ob->GetType() == b2_dynamicBody) ob->SetAwake(true);
            return true;
        });
}

void PhysicsWorld::Impl::syncFromTransforms() {
    for (auto& up : links) {
        BodyLink& l = *up;
        // Disabled bodies are caught up by refreshEnabled when they come back.
        if (!l.body || !l.body->IsEnabled()) continue;
        Entity& e = *l.entity;
        Transform& t = e.transform();
        // Roots only change when written; a child also moves with its parents.
        const bool nested = t.parent() != nullptr;
        if (nested) {
            if (const uint32_t chain = t.chainVersion(); chain != l.chain) {
                syncPose(l, false);
                l.chain = t.chainVersion();
            }
        } else if (t.writeVersion() != l.version) {
            syncPose(l, false);
        }
        // For a root the local scale is the world scale, which saves working through the parents.
        const Vec2 s = nested ? t.worldScale() : Vec2{t.localScale.x, t.localScale.y};
        if (s != l.scale) {
            // A parent's scale (a field, written without a count) also moves what hangs under it.
            if (nested) syncPose(l, false);
            l.scale = s;
            rebuildFixtures(l);
        }
        // A new parent matters as much as a new layer, since ShouldCollide looks at family ties.
        if (e.layer() != l.layer || t.parent() != l.parent) {
            l.layer = e.layer();
            l.parent = t.parent();
            refilter(l);
        }
    }
}

void PhysicsWorld::Impl::applyPushes() {
    std::vector<BodyLink*> hit;
    for (RadialPush* p : pushes) {
        // The negated test also leaves out a radius that is not a number.
        if (!p->isEnabled() || !(p->radius > 0)) continue;
        // A field whose own body is out of the simulation is out with it (a bomb at its blast).
        if (const RigidBody* own = p->entity().get<RigidBody>(); own && !own->simulated) continue;
        const Vec2 c = p->centre();
        const float r = p->radius;
        b2CircleShape circle;
        // The circle is given in world coordinates, which is why the overlap test below pairs it
        // with an identity transform.
        circle.m_p = toB2(c);
        circle.m_radius = r;
        const b2Transform identity(b2Vec2_zero, b2Rot(0));
        b2AABB box;
        box.lowerBound = {c.x - r, c.y - r};
        box.upperBound = {c.x + r, c.y + r};
        hit.clear();
        Entity* self = &p->entity();
        queryAabb(world, box, [&](b2Fixture* f) {
            b2Body* b = f->GetBody();
            BodyLink* l = linkOf(b);
            // Takes solid shapes of dynamic bodies with a RigidBody, other than the field's own
            // entity. Returning true skips the shape and goes on with the query.
            if (f->IsSensor() || b->GetType() != b2_dynamicBody || !l || !l->rb || l->entity == self) return true;
            if (!p->layers.contains(l->entity->layer())) return true;
            for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i)
                if (b2TestOverlap(&circle, 0, f->GetShape(), i, identity, b->GetTransform())) {
                    hit.push_back(l);
                    break;
                }
            return true;
        });
        // A body with several shapes, or a chain met at several edges, is found more than once;
        // after this it is pushed once. Sorting by serial also adds the forces in an order that
        // does not depend on Box2D's tree.
        std::sort(hit.begin(), hit.end(), [](BodyLink* a, BodyLink* b) { return a->serial < b->serial; });
        hit.erase(std::unique(hit.begin(), hit.end()), hit.end());
        for (BodyLink* l : hit) {
            const b2Vec2 com = l->body->GetWorldCenter();
            // Joins the forces the game asked for; applyForces, next in the step, uses up the sum.
            l->rb->pendingForce_ = l->rb->pendingForce_ + p->forceAt({com.x, com.y});
        }
    }
}

void PhysicsWorld::Impl::applyForces() {
    for (auto& up : links) {
        RigidBody* rb = up->rb;
        if (!rb) continue;
        Vec2 f = rb->pendingForce_;
        // Cleared whether or not the body can take it, so forces do not pile up on a disabled or
        // static body and burst out later.
        rb->pendingForce_ = {};
        b2Body* b = up->body;
        const bool takes = b && b->IsEnabled() && b->GetType() == b2_dynamicBody;
        // Catches infinities and not-a-number sums as well as forces above the limit. The whole
        // force is dropped, not cut down to the limit.
        if (!(std::abs(f.x) <= physics::kMaxForce && std::abs(f.y) <= physics::kMaxForce)) {
            if (!rb->impl()->refusedForce)
                complain(where(*up->entity) + ": a force of " + number(f.x) + ", " + number(f.y) +
                         " N is beyond what the body can take (1e12 N); forces like it are dropped");
            rb->impl()->refusedForce = true;
            f = {};
        }
        if (takes && (f.x != 0 || f.y != 0)) b->ApplyForceToCenter(toB2(f), true);
        // Holds what was really applied, so it is zero for a body that takes no forces.
        rb->lastStepForce_ = takes ? f : Vec2{};
    }
}

void PhysicsWorld::Impl::copyPoses() {
    auto write = [](BodyLink& l, bool nested) {
        const b2Vec2& p = l.body->GetPosition();
        const float deg = l.body->GetAngle() * kDegPerRad;
        Transform& t = l.entity->transform();
        t.setPoseFromPhysics({p.x, p.y}, deg);
        if (nested) {
            // A nested pose goes through the parent's space and back and may return slightly
            // rounded. Recording what the transform now answers keeps the next syncPose from
            // taking that rounding for a move.
            l.pos = t.position().xy();
            l.angle = t.rotation();
        } else {
            l.pos = {p.x, p.y};
            l.angle = deg;
        }
        // Keeps the sync of a root from mistaking this write for one by the game.
        l.version = t.writeVersion();
    };
    nested_.clear();
    for (auto& up : links) {
        BodyLink& l = *up;
        b2Body* b = l.body;
        if (!b || !b->IsEnabled() || !b->IsAwake() || b->GetType() == b2_staticBody) continue;
        // A kinematic body moved by its velocity passes no moveBody, so it is marked here for the
        // trigger search.
        if (b->GetType() == b2_kinematicBody && (b->GetLinearVelocity() != b2Vec2_zero || b->GetAngularVelocity() != 0))
            markMoved(l);
        if (l.entity->transform().parent())
            nested_.push_back(&l);
        else
            write(l, false);
    }
    if (nested_.empty()) return;
    // Deepest first: a child's local pose is taken against where its parent was,
    // so the parent's own motion carries it at the next step.
    std::stable_sort(nested_.begin(), nested_.end(), [](BodyLink* a, BodyLink* b) {
        return depth(a->entity->transform()) > depth(b->entity->transform());
    });
    for (BodyLink* l : nested_) write(*l, true);
}

// The flag keeps a link in the list once however often it moves within a step;
// overlapStaticSensors clears both together.
void PhysicsWorld::Impl::markMoved(BodyLink& link) {
    if (link.moved) return;
    link.moved = true;
    movedLinks.push_back(&link);
}

// Every trigger overlap between the link's shapes and those of other bodies, where neither body
// is dynamic (Box2D reports those) and not both stand still.
void PhysicsWorld::Impl::overlapsOf(BodyLink& link, std::vector<SensorPair>& found) {
    b2Body* body = link.body;
    if (!body || !body->IsEnabled() || body->GetType() == b2_dynamicBody) return;
    for (Collider* c : link.colliders) {
        Collider::Impl& ci = *c->impl();
        for (size_t pi = 0; pi < ci.fixtures.size(); ++pi) {
            b2Fixture* f = ci.fixtures[pi];
            for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                queryAabb(world, f->GetAABB(child), [&](b2Fixture* of) {
                    b2Body* ob = of->GetBody();
                    if (ob == body || ob->GetType() == b2_dynamicBody || (!f->IsSensor() && !of->IsSensor())) return true;
                    BodyLink* ol = linkOf(ob);
                    Collider::Impl* oi = colliderOf(of);
                    if (!ol || !oi || !ShouldCollide(f, of)) return true;
                    // Two bodies that never move never meet, as two pieces of scenery.
                    const bool still = body->GetType() == b2_staticBody && !link.movedByPosition;
                    const bool otherStill = ob->GetType() == b2_staticBody && !ol->movedByPosition;
                    if (still && otherStill) return true;
                    const int32 opi = int32(std::find(oi->fixtures.begin(), oi->fixtures.end(), of) - oi->fixtures.begin());
                    for (int32 oc = 0; oc < of->GetShape()->GetChildCount(); ++oc) {
                        // Cheap box test first; the exact shape test is run only for children
                        // whose boxes meet.
                        if (!b2TestOverlap(f->GetAABB(child), of->GetAABB(oc))) continue;
                        // Tested from the trigger's side (from both when both are triggers), as it always was.
                        const bool hit = (f->IsSensor() && b2TestOverlap(f->GetShape(), child, of->GetShape(), oc, body->GetTransform(),
                                                                       ob->GetTransform())) ||
                                         (of->IsSensor() && b2TestOverlap(of->GetShape(), oc, f->GetShape(), child, ob->GetTransform(),
                                                                        body->GetTransform()));
                        if (!hit) continue;
                        // The lower uid goes first, so a pair found from both sides gets the same
                        // key. Uid 7 finding uid 4 and uid 4 finding uid 7 both give a key that
                        // starts with 4, and the duplicate is dropped later.
                        SensorPair k = ci.uid < oi->uid ? SensorPair{ci.uid, oi->uid, int32(pi), child, opi, oc}
                                                        : SensorPair{oi->uid, ci.uid, opi, oc, int32(pi), child};
                        k.ea = &c->entity();
                        k.eb = &oi->owner->entity();
                        // The entities follow the same order, so that ea belongs to the first uid.
                        if (ci.uid > oi->uid) std::swap(k.ea, k.eb);
                        found.push_back(k);
                    }
                    return true;
                });
            }
        }
    }
}

void PhysicsWorld::Impl::overlapStaticSensors() {
    // What stood still since the last step overlaps as it did: only what moved is looked at again.
    if (movedLinks.empty()) return;
    std::vector<SensorPair> found;
    std::vector<const Entity*> movers;
    for (BodyLink* l : movedLinks) {
        // Cleared before the search, so that a move after this step marks the link afresh.
        l->moved = false;
        movers.push_back(l->entity);
        overlapsOf(*l, found);
    }
    movedLinks.clear();
    // Sorting serves both the removal of pairs found from two sides and the binary search for
    // ended pairs.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end(), [](const SensorPair& a, const SensorPair& b) { return !(a < b) && !(b < a); }),
                found.end());
    std::sort(movers.begin(), movers.end());
    auto moving = [&](const Entity* e) { return std::binary_search(movers.begin(), movers.end(), e); };
    // Ends first, then beginnings, each in pair order: the book hears them as it always has.
    std::vector<SensorPair> ended;
    // Only a pair with a mover in it can have ended; a pair of two resting bodies was not searched
    // for, so its absence from `found` means nothing.
    for (const SensorPair& k : sensorPairs)
        if ((moving(k.ea) || moving(k.eb)) && !std::binary_search(found.begin(), found.end(), k)) ended.push_back(k);
    // Ended pairs were gathered in a list of their own, as erasing inside the loop over
    // sensorPairs would break its iterator.
    for (const SensorPair& k : ended) {
        book.end(*k.ea, *k.eb, ContactBook::Kind::Trigger);
        sensorPairs.erase(k);
    }
    // insert reports whether the pair is new, so an overlap that lasts over many steps begins
    // once.
    for (const SensorPair& k : found)
        if (sensorPairs.insert(k).second) book.begin(*k.ea, *k.eb, ContactBook::Kind::Trigger);
}

// Closes the trigger pairs of one collider before its shapes go. Left in the set, they would keep
// pointers to entities that may soon be gone.
void PhysicsWorld::Impl::endSensorPairs(uint64_t uid) {
    for (auto it = sensorPairs.begin(); it != sensorPairs.end();) {
        if (it->a == uid || it->b == uid) {
            book.end(*it->ea, *it->eb, ContactBook::Kind::Trigger);
            it = sensorPairs.erase(it);
        } else {
            ++it;
        }
    }
}

// Advances the world by dt seconds. Transforms are read before joints are built, so anchors are
// taken at the current pose; pushes come before forces because they feed the same sum; poses are
// copied before the trigger search, since copying marks moving kinematic bodies.
void PhysicsWorld::Impl::step(float dt) {
    syncFromTransforms();
    for (HingeJoint* h : hinges)
        if (h->isEnabled() && !h->impl()->joint) buildJoint(*h);
    applyPushes();
    applyForces();
    // The timing covers Box2D's own work alone, not the syncing around it.
    if (stepSeconds) {
        const auto start = std::chrono::steady_clock::now();
        world.Step(dt, 8, 3);
        stepSeconds->push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    } else {
        world.Step(dt, 8, 3);
    }
    copyPoses();
    overlapStaticSensors();
    // Contacts are held back until here, as Box2D's world is locked during Step and bodies could
    // not be made or destroyed from its callbacks.
    book.deliverStep(!unloading);
}

// ---- contacts ---------------------------------------------------------------

namespace {
// One sensor is enough to make the contact a trigger. Begin and end both use this, so they are
// booked under the same kind.
ContactBook::Kind kindOf(b2Contact* c) {
    return c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor() ? ContactBook::Kind::Trigger
                                                                       : ContactBook::Kind::Collision;
}
}  // namespace

void PhysicsWorld::Impl::BeginContact(b2Contact* c) {
    Collider::Impl* a = colliderOf(c->GetFixtureA());
    Collider::Impl* b = colliderOf(c->GetFixtureB());
    // Booked by entity and not by shape, so two entities that touch with several shapes give
    // several begins, each matched later by an end.
    if (a && b) book.begin(a->owner->entity(), b->owner->entity(), kindOf(c));
}

void PhysicsWorld::Impl::EndContact(b2Contact* c) {
    Collider::Impl* a = colliderOf(c->GetFixtureA());
    Collider::Impl* b = colliderOf(c->GetFixtureB());
    if (a && b) book.end(a->owner->entity(), b->owner->entity(), kindOf(c));
}

// True when one entity is an ancestor of the other and the lower one has no RigidBody. A wheel
// shape under a car is then part of the car and passes through it, while a crate with its own body
// under a moving platform still collides with it.
bool PhysicsWorld::Impl::related(const Entity& a, const Entity& b) {
    auto under = [](const Entity& child, const Entity& elder) {
        for (const Transform* p = child.transform().parent(); p; p = p->parent())
            if (&p->entity() == &elder) return true;
        return false;
    };
    // Only shapes without a body of their own are parts of an elder; a ball riding a
    // platform as its child still stands on it.
    return (under(a, b) && !a.get<RigidBody>()) || (under(b, a) && !b.get<RigidBody>());
}

bool PhysicsWorld::Impl::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    // The library's own category and mask test comes first; it is cheaper than walking up the
    // parents.
    if (!b2ContactFilter::ShouldCollide(a, b)) return false;
    Collider::Impl* ca = colliderOf(a);
    Collider::Impl* cb = colliderOf(b);
    return !ca || !cb || !related(ca->owner->entity(), cb->owner->entity());
}

// Called when a body is destroyed with a joint still on it. Clearing the pointer keeps
// destroyJoint from freeing it twice and lets step try to build it again.
void PhysicsWorld::Impl::SayGoodbye(b2Joint* j) {
    if (auto* hi = reinterpret_cast<HingeJoint::Impl*>(j->GetUserData().pointer)) hi->joint = nullptr;
}

void PhysicsWorld::Impl::SayGoodbye(b2Fixture* f) {
    // Reached for fixtures that go down with their body; those destroyed one by one are taken off
    // the list in destroyFixtures.
    if (Collider::Impl* ci = colliderOf(f)) erase(ci->fixtures, f);
}

// ---- the system -------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Game& game) : impl_(std::make_unique<Impl>(game)) {}
PhysicsWorld::~PhysicsWorld() = default;

Vec2 PhysicsWorld::gravity() const {
    const b2Vec2 g = impl_->world.GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::setGravity(Vec2 g) {
    // The negated comparison also refuses a gravity that is not a number.
    if (!(std::abs(g.x) <= physics::kMaxSpeed && std::abs(g.y) <= physics::kMaxSpeed)) {
        impl_->complain("the gravity " + number(g.x) + ", " + number(g.y) + " is not one the world can take; it is kept as it was");
        return;
    }
    impl_->world.SetGravity(toB2(g));
}

// The list is borrowed, not owned: it must stay alive until another call replaces it or passes
// null, which turns the timing off.
void PhysicsWorld::timeWorldSteps(std::vector<double>* out) { impl_->stepSeconds = out; }

void PhysicsWorld::beginFrame(Game&) {
    impl_->inFrame = true;
    // Writes out what was collected since the last frame, such as problems found while a scene
    // loaded.
    impl_->flushComplaints();
}
void PhysicsWorld::physicsStep(Game&, float dt) { impl_->step(dt); }
void PhysicsWorld::endFrame(Game&) { impl_->inFrame = false; }
void PhysicsWorld::sceneUnloading(Game&) { impl_->unloading = true; }
void PhysicsWorld::sceneLoaded(Game&) { impl_->unloading = false; }

namespace {
void collect(const b2World& world, Vec2 centre, float radius, LayerMask mask, bool firstOnly,
             std::vector<Collider*>& out) {
    // A negative or not-a-number radius becomes 0, which makes the query a probe at a single
    // point.
    const float r = std::max(0.0f, radius);
    b2CircleShape circle;
    circle.m_p = toB2(centre);
    circle.m_radius = r;
    const b2Transform identity(b2Vec2_zero, b2Rot(0));
    b2AABB box;
    box.lowerBound = {centre.x - r, centre.y - r};
    box.upperBound = {centre.x + r, centre.y + r};
    queryAabb(world, box, [&](b2Fixture* f) {
        Collider::Impl* ci = colliderOf(f);
        if (f->IsSensor() || !ci || !mask.contains(ci->owner->entity().layer())) return true;
        // A chain is one fixture of many edges: only the edges whose box meets the circle's can
        // touch it, and the distance test is the expensive part of a ground probe.
        const int32 n = f->GetShape()->GetChildCount();
        // For a single-child shape the extra box test is skipped, as the query has already
        // compared its box.
        for (int32 i = 0; i < n; ++i)
            if ((n == 1 || b2TestOverlap(f->GetAABB(i), box)) &&
                b2TestOverlap(&circle, 0, f->GetShape(), i, identity, f->GetBody()->GetTransform())) {
                out.push_back(ci->owner);
                // Stops the query at the first hit when one is enough. Otherwise the collider is
                // listed once for this report, but one with several fixtures can still appear
                // again.
                return !firstOnly;
            }
        return true;
    });
}
}  // namespace

bool PhysicsWorld::overlapCircle(Vec2 centre, float radius, LayerMask mask) const {
    std::vector<Collider*> found;
    collect(impl_->world, centre, radius, mask, true, found);
    return !found.empty();
}

std::vector<Collider*> PhysicsWorld::overlapCircleAll(Vec2 centre, float radius, LayerMask mask) const {
    std::vector<Collider*> found;
    collect(impl_->world, centre, radius, mask, false, found);
    // Ordered by uid, that is by when each collider joined the world, so the answer does not
    // follow the tree's layout. It also puts repeats side by side for unique to remove.
    std::sort(found.begin(), found.end(), [](Collider* a, Collider* b) { return a->impl()->uid < b->impl()->uid; });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

}  // namespace rs
