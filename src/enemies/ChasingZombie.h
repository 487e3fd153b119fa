#pragma once
// The chasing zombie `zombiejump`: the walking skeleton rolled after the ball
// by its `aimovetowardplayer1` instead of a drive of its own. It cannot be
// stomped and knows no turn markers; only an entity tagged with its kill tag
// `tag` kills it (worth one star, once). A grounded ball that runs into it is
// thrown back and loses a heart, and the chase rests for 2 s.

#include <string>

#include "enemies/WalkingZombie.h"
#include "platform/data/Family.h"

class aimovetowardplayer1;

class ChasingZombie : public WalkingZombie {
public:
    using Row = ZombieTraits;

    rs::Ref<aimovetowardplayer1> myai;  // the chase on the own entity, taken on start
    std::string tag;                    // the kill tag; empty: nothing kills it
    bool mytime = false;                // the kill has been rewarded

    void reflect(rs::Reflect& r) override;
    void onTriggerEnter(rs::Entity& other) override;
    void onCollisionEnter(rs::Entity& other) override;

protected:
    using WalkingZombie::WalkingZombie;

private:
    void onSetUp() override;
    void onPlayerContact() override;
    void reportKill() override;

    bool killedBy(const rs::Entity& other) const { return !tag.empty() && other.tag() == tag; }
    void die();
    void setChase(bool on);
    rs::Sequence DelaySomethingnew();  // the chase's rest after hurting the ball
};

class zombiejump final : public rs::Member<ChasingZombie, zombiejump> {};

extern const rs::Family<ChasingZombie> chasingZombies;
