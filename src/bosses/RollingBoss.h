#pragma once
// The first fight: a large rolling boss (`level1bossnew`) shuttles between the ends
// of its arena, and its controller (`BossManger`) opens the left and the right end
// in turns of 17 s. At a closed end the boss halts and, a second later, a bomb
// falls there; only a trigger tagged "wtag" (the dropped bomb's blast) hurts it.
// Six hits beat it: a four-second victory, the level's 15 stars, and it is gone.
//
// A halted boss has no force of its own: it rolls on only when it enters the bound
// marker ("lb"/"rb") of an open end, so the arena lays those markers under the
// entities shown while an end is open (`lo`/`ro`), over the halt positions.
//
// The boss is the walking skeleton (find the ball after 1 s, stomp or side hit by
// the ball's grounded flag, the timed death of `destroy`) with its own markers,
// stomp and hits.

#include "enemies/WalkingZombie.h"
#include "platform/core/TemplateRef.h"

class BossManger;

class level1bossnew final : public WalkingZombie {
public:
    level1bossnew();

    bool& mr = mu;  // rolling right
    bool& ml = mn;  // rolling left
    rs::Ref<rs::Entity> r1, r2, r3, r4, r5, r6;  // the two rows of health icons
    rs::Ref<rs::Entity> h1, h2, h3, h4, h5, h6;
    bool lm = false;  // left end open (written by the controller)
    bool rm = false;  // right end open
    bool isleft = false;   // last halted at the left end
    bool isright = false;  // last halted at the right end
    rs::Ref<BossManger> bossmanger1;
    rs::Ref<rs::Entity> bossm, fristend;  // destroyed by the sixth hit
    rs::Ref<rs::Entity> blasteffect1, blasteffect2, blasteffect3;
    // What makes a hit visible: a clip and an overlay shown for a moment.
    rs::ClipRef hitsound;
    rs::Ref<rs::Entity> hitflash;

    void reflect(rs::Reflect& r) override;
    void onTriggerEnter(rs::Entity& other) override;

protected:
    void onSetUp() override;
    void onStomp() override;           // bounces the ball; the boss takes nothing
    void beforeKillReport() override;  // the death of `destroy` stops the roll first

private:
    void hit();
    void halt(bool atLeft);
    void rollFrom(bool atLeft);
    rs::Ref<rs::Entity>& iconR(int k);
    rs::Ref<rs::Entity>& iconH(int k);
    rs::Sequence DelaySomething();  // the victory
    rs::Sequence FlashHit();
};

class BossManger final : public rs::Behaviour {
public:
    rs::Ref<level1bossnew> bossl1;
    rs::TemplateRef bomb;
    rs::Ref<rs::Transform> t1;  // drop point after a halt at the right
    rs::Ref<rs::Transform> t2;  // drop point after a halt at the left
    rs::Ref<rs::Entity> ro, lo;  // shown while the right / left end is open
    bool thistime = false;       // a drop is armed; every halt arms it

    void reflect(rs::Reflect& r) override;
    void onStart() override;
    void onPhysicsStep() override;

private:
    rs::Sequence DelaySomething1();           // the phase cycle, forever
    rs::Sequence DelaySomething2(bool right);  // one drop
    void openEnd(bool right);
};
