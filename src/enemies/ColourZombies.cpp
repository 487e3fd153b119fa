/*
 * Bursts a zombie when a zone of one of its colours touches it and spawns a successor in its
 * place, with the differences between the types held in table rows. Start collects the components
 * and launches the search for the ball, after which the three-colour types begin their chase.
 * Trigger and solid contacts meet in colourHit, which marks the burst, stops the chase and starts
 * the replacement; a grounded ball is pushed away instead and the chase rests. The delayed steps
 * look at the burst mark before they switch the chase on again.
 */
#include "enemies/ColourZombies.h"

#include "bosses/RollingChasers.h"
#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "platform/store/ProgressStore.h"
#include "play/AnimParams.h"
#include "play/GameManger.h"
#include "play/Keys.h"
#include "play/Tags.h"
#include "player/CatControl.h"

namespace {
using Colour = ColourZombieRow::Colour;
using Report = ColourZombieRow::Report;

constexpr double kFindAfter = 0.1;
constexpr double kThreeColourChaseAfter = 2.0;  // after the ball is found
constexpr double kRestAfterHurting = 2.0;
constexpr double kShapeOffAfter = 0.5;
constexpr double kReplaceAfter = 0.5;           // after the shape step
constexpr rs::Vec2 kPush{2700, 2300};           // (-x, y) for a ball on the zombie's left

constexpr Colour blue(const char* effect, const char* successor) { return {tags::blueZone, effect, successor}; }
constexpr Colour red(const char* effect, const char* successor) { return {tags::redZone, effect, successor}; }
constexpr Colour yellow(const char* effect, const char* successor) { return {tags::yellowZone, effect, successor}; }

// The strings are scene field names. A blue zone shows the entity in `beffects` and spawns the
// template in `redyellow`, named for the two colours still left.
constexpr std::array<Colour, 3> threeColours{blue("beffects", "redyellow"), red("geffects", "yellowblue"),
                                             yellow("yeffects", "redblue")};
}  // namespace

const rs::Family<ColourZombie> colourZombies{
    RS_MEMBER(blueredyellowzombie, {.colours = threeColours, .count = 3, .threeColour = true}),
    RS_MEMBER(bosslevel2, {.colours = threeColours, .count = 3, .report = Report::OnHitDestroy, .threeColour = true}),
    RS_MEMBER(redyellow, {.colours = {yellow("blasteffecty", "redz"), red("blasteffectg", "yellowz")}, .count = 2}),
    RS_MEMBER(blueredjump, {.colours = {blue("blasteffectsb", "redz"), red("blasteffectsg", "bluez")}, .count = 2}),
    RS_MEMBER(blueyellowjump, {.colours = {yellow("blasteffectsy", "bluez"), blue("blasteffectsb", "yellowz")}, .count = 2}),
    RS_MEMBER(colorboss2new, {.colours = {Colour{nullptr, "blasteffects", "nextzombie"}},
                              .count = 1,
                              .report = Report::OnHitDestroy,
                              .hasAnimator = false,
                              .collisionOnlyKinematic = true,
                              .collisionStep = false}),
};

void ColourZombie::reflect(rs::Reflect& r) {
    RS_FIELDS(r, mydes, orgzom, myai);
    // The index is shared: entry i of the row, of effects_ and of successors_ belong to the same
    // colour. Just the first `count` entries are offered to the scene, so a two-colour zombie has
    // two effects and two successors.
    for (int i = 0; i < row_.count; ++i) r(row_.colours[i].effect, effects_[i])(row_.colours[i].successor, successors_[i]);
}

void colorboss2new::reflect(rs::Reflect& r) {
    ColourZombie::reflect(r);
    RS_FIELDS(r, Tag);
}

void ColourZombie::onStart() {
    rs::Entity& self = entity();
    mybody.reset(self.get<rs::RigidBody>());
    // Takes the first solid circle and passes over triggers, as this is the shape that
    // DelaySomething2 switches later.
    for (rs::CircleCollider* c : self.getAll<rs::CircleCollider>())
        if (!c->isTrigger) { myCollider.reset(c); break; }
    zombietrans.reset(&self.transform());
    mysoure.reset(self.get<rs::AudioSource>());
    if (row_.hasAnimator) amin.reset(self.get<rs::Animator>());
    // A chaser set in the scene wins; the one on the own entity is only the fallback.
    if (!myai) myai.reset(self.get<aimovetowardplayer1>());
    if (row_.threeColour) setChase(false);
    run(DelaySomething1());
}

rs::Sequence ColourZombie::DelaySomething1() {
    co_await wait(kFindAfter);
    rs::Entity* p = findTagged(tags::player);
    player.reset(p);
    mycontroller.reset(p ? p->get<CatControl>() : nullptr);
    playerbody.reset(p ? p->get<rs::RigidBody>() : nullptr);
    playertrans.reset(p ? &p->transform() : nullptr);
    // The other types leave their chaser as the scene set it. A three-colour zombie, halted in
    // onStart, starts rolling about 2.1 s after its start: 0.1 s to find the ball, then 2 s.
    if (!row_.threeColour) co_return;
    co_await wait(kThreeColourChaseAfter);
    if (!bursting_) setChase(true);
}

// Gives the index of the matching colour, or -1. For `redyellow` a yellow zone gives 0, a red one
// 1 and a blue one -1.
int ColourZombie::colourOf(const std::string& tag) const {
    for (int i = 0; i < row_.count; ++i) {
        const char* own = row_.colours[i].tag;
        // A colour without a fixed tag, as in the row of `colorboss2new`, is matched against the
        // tag from ownTag() instead.
        const std::string* named = own ? nullptr : ownTag();
        // An empty `Tag` matches nothing: untagged ground must not burst it.
        if (own ? tag == own : (named && !named->empty() && tag == *named)) return i;
    }
    return -1;
}

void ColourZombie::onTriggerEnter(rs::Entity& other) {
    const int colour = colourOf(other.tag());
    if (colour >= 0) colourHit(colour, false);
}

void ColourZombie::onCollisionEnter(rs::Entity& other) {
    const int colour = colourOf(other.tag());
    if (colour >= 0) {
        colourHit(colour, true);
        return;
    }
    if (other.tag() == tags::player) playerContact();
}

void ColourZombie::colourHit(int colour, bool solid) {
    // Checked and set before anything else: a second zone, or the same one touching both as
    // trigger and as solid, would otherwise report the kill twice and spawn two successors.
    if (bursting_) return;
    bursting_ = true;
    if (rs::Entity* effect = effects_[colour].get()) effect->setActive(true);
    if (row_.threeColour && mybody) mybody->setFreezeRotation(true);
    if (amin) amin->setInteger(anim::zstate, 1);
    if (mysoure) mysoure->playOneShot(mydes);
    setChase(false);
    // Without collisionOnlyKinematic any burst takes the body out of the physics forces. With it,
    // only a solid contact does; after a trigger the body stays dynamic, which is why the spawn
    // point is read late.
    const bool kinematic = !row_.collisionOnlyKinematic || solid;
    if (kinematic && mybody) mybody->setKinematic(true);
    // Adds to the stored count rather than to one of its own, so stars from elsewhere are kept.
    if (row_.collisionOnlyKinematic && solid) store().set(keys::star, store().get(keys::star) + 1);
    run(DelaySomething2(colour));
}

rs::Sequence ColourZombie::DelaySomething2(int colour) {
    if (GameManger* gm = GameManger::find(game())) {
        if (row_.report == Report::OnHitDestroy) gm->OnHitDestroy();
        else gm->OnHitDestroy1();
    }
    // With this step the successor comes 1 s into the sequence (0.5 + 0.5); without it, after 0.5
    // s.
    if (row_.collisionStep) {
        co_await wait(kShapeOffAfter);
        if (myCollider) myCollider->setEnabled(!myCollider->isEnabled());
    }
    co_await wait(kReplaceAfter);
    // The successor stands where the zombie has got to, upright.
    if (successors_[colour] && zombietrans) game().spawn(successors_[colour], zombietrans->position());
    // Goes last, since the spawn above still reads the zombie's position.
    destroyEntity(orgzom.get());
}

// Colour zombies cannot be stomped: only a grounded ball is hurt, an airborne one is ignored.
void ColourZombie::playerContact() {
    if (!player || !mycontroller || !mycontroller->istouchingground) return;
    if (!zombietrans || !playertrans) return;
    const float zx = zombietrans->position().x;
    const float px = playertrans->position().x;
    if (zx == px) return;  // level with the ball: neither side, so nothing happens
    // With the zombie at x 5 and the ball at 3 the push is (-2700, 2300): up and away to the left.
    if (playerbody) playerbody->addForce({zx > px ? -kPush.x : kPush.x, kPush.y});
    if (GameManger* gm = GameManger::find(game())) gm->OnZombiePush();
    run(DelaySomething3());
}

rs::Sequence ColourZombie::DelaySomething3() {
    setChase(false);
    co_await wait(kRestAfterHurting);
    // A zombie that burst during the rest must stay still until it is replaced.
    if (!bursting_) setChase(true);
}

// Does nothing for a zombie without a chaser, so callers need no check of their own.
void ColourZombie::setChase(bool on) {
    if (myai) myai->setEnabled(on);
}
