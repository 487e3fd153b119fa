#pragma once
// The contact-counting fight: every touch of the ball on `boss3`, landing or not,
// counts once in "mylagcounter" and throws the ball up. At an odd count the boss
// opens the next gate, lets the next minion (`fz`k) loose and freezes; the minion's
// death counts once more and sets its `stopit` to 1, which sets it rolling again.
// A touch that takes the count past 11 ends it ("level36score" 15). While a side
// key ("leftforce", "rightforce") is 1, a touch also costs a heart.

#include "bosses/MinionWokenBoss.h"
#include "platform/anim/Animator.h"
#include "platform/physics/RigidBody.h"
#include "triggers/BossGates.h"

// Its `stopit` (MinionWokenBoss): 1 rolling, gates may open; 0 frozen (its minion writes 1).
class boss3 final : public MinionWokenBoss {
public:
    static constexpr int kGates = 6;
    static constexpr int kLastCount = 11;  // a touch past this count kills it

    rs::Ref<forzomlag> lag1;
    rs::Ref<forzomlag1> lag2;
    rs::Ref<forzomlag2> lag3;
    rs::Ref<forzomlag3> lag4;
    rs::Ref<forzomlag4> lag5;
    rs::Ref<forzomlag5> lag6;
    rs::Ref<rs::Entity> f1, f2, f3, f4, f5, f6;        // icons: f6 goes at count 1, f1 at 11
    rs::Ref<rs::Entity> fz1, fz2, fz3, fz4, fz5, fz6;  // minions, loose with their gate
    int32_t zhcounter = 0;                             // "mylagcounter" as of the last step
    // The ball's body. The scene names one character's; once the level manager has
    // destroyed it, the ball that touches the boss is pushed.
    rs::Ref<rs::RigidBody> playerbody;
    float moveforce = 0;  // 30 while rolling, 0 while frozen
    bool mu = true;       // rolling right
    bool mn = false;      // rolling left
    rs::Ref<rs::Entity> orgzom;

    void reflect(rs::Reflect& r) override;
    void onStart() override;
    void onPhysicsStep() override;
    void onTriggerEnter(rs::Entity& other) override;
    void onCollisionEnter(rs::Entity& other) override;

    bool dying() const { return dying_; }

private:
    rs::Sequence DelaySomething1();  // the freeze half a second after a touch
    rs::Sequence DelaySomething2();  // the death
    void takeHeart(rs::RigidBody* ball, float pushX);
    void hideIconsUpTo(int32_t count);

    // Copies of the store, refreshed every physics step.
    int32_t leftforce = 0, rightforce = 0, star = 0, lives = 0, myjumpc = 0;
    int32_t tscale = 1;
    rs::Ref<rs::Animator> amin_;
    rs::Ref<rs::RigidBody> mybody_;
    bool dying_ = false;
};
