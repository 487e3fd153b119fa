#pragma once
// Colour zombies: chasers that carry one, two or three colours and cannot be
// stomped. An entity tagged with one of their colours ("bluet", "redt",
// "yellowt") touching one makes it burst, and a second later a copy of the
// template for the colours that remain takes its place: three colours, then
// two, then one (`colorboss2new`), then whatever that one's `nextzombie` is.
// A grounded ball that runs into one is thrown back and loses a heart.
//
// One implementation, `ColourZombie`; each member's row lists its colours with
// the scene names of their burst effect and successor template, how it reports
// a burst, and whether it is a three-colour member (chase held back for 2 s at
// the start, rotation frozen by a hit).

#include <array>

#include "platform/anim/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TemplateRef.h"
#include "platform/data/Family.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

class CatControl;
class aimovetowardplayer1;

struct ColourZombieRow {
    struct Colour {
        const char* tag = nullptr;        // the colour zone's tag; null: the member's `Tag` field
        const char* effect = nullptr;     // scene name of the burst effect it activates
        const char* successor = nullptr;  // scene name of the template spawned in its place
    };
    enum class Report { OnHitDestroy, OnHitDestroy1 };

    std::array<Colour, 3> colours{};  // the first `count` are used
    int count = 0;
    Report report = Report::OnHitDestroy1;
    bool threeColour = false;   // chase off until 2 s after the ball is found; a hit freezes rotation
    bool hasAnimator = true;    // writes "zstate" 1 on a burst
    bool collisionOnlyKinematic = false;  // only a solid hit makes it kinematic and adds a star
    bool collisionStep = true;  // the burst switches the shape off half way (and waits twice)
};

class ColourZombie : public rs::Behaviour {
public:
    using Row = ColourZombieRow;

    rs::ClipRef mydes;                  // burst sound
    rs::Ref<rs::Entity> orgzom;         // the zombie's root, destroyed by the burst
    rs::Ref<aimovetowardplayer1> myai;  // the chase on the own entity (found there when empty)

    void reflect(rs::Reflect& r) override;
    void onStart() override;
    void onTriggerEnter(rs::Entity& other) override;
    void onCollisionEnter(rs::Entity& other) override;

    // Bursting: further colour hits are ignored, so one zombie never gives two successors.
    bool bursting() const { return bursting_; }

protected:
    explicit ColourZombie(const ColourZombieRow& row) : row_(row) {}
    // The tag a row colour without its own tag stands for (the one-colour member's `Tag`).
    virtual const std::string* ownTag() const { return nullptr; }

private:
    // The row colour this tag hits, or -1.
    int colourOf(const std::string& tag) const;
    void colourHit(int colour, bool solid);
    void playerContact();
    void setChase(bool on);

    rs::Sequence DelaySomething1();                   // find the ball (and, three colours, start the chase)
    rs::Sequence DelaySomething2(int colour);         // the burst
    rs::Sequence DelaySomething3();                   // the chase's rest after hurting the ball

    const ColourZombieRow& row_;
    std::array<rs::Ref<rs::Entity>, 3> effects_;
    std::array<rs::TemplateRef, 3> successors_;
    bool bursting_ = false;

    rs::Ref<rs::RigidBody> mybody;
    rs::Ref<rs::CircleCollider> myCollider;
    rs::Ref<rs::Transform> zombietrans;
    rs::Ref<rs::AudioSource> mysoure;
    rs::Ref<rs::Animator> amin;
    rs::Ref<rs::Entity> player;
    rs::Ref<CatControl> mycontroller;
    rs::Ref<rs::RigidBody> playerbody;
    rs::Ref<rs::Transform> playertrans;
};

// Three colours; blue leaves `redyellow`, red `yellowblue`, yellow `redblue`. One star per burst.
class blueredyellowzombie final : public rs::Member<ColourZombie, blueredyellowzombie> {};
// The same zombie as the colour fight's boss: its burst is a stomp reward (a star if the ball is in the air).
class bosslevel2 final : public rs::Member<ColourZombie, bosslevel2> {};
// Red and yellow: yellow leaves `redz`, red `yellowz`.
class redyellow final : public rs::Member<ColourZombie, redyellow> {};
// Blue and red: blue leaves `redz`, red `bluez`.
class blueredjump final : public rs::Member<ColourZombie, blueredjump> {};
// Blue and yellow: yellow leaves `bluez`, blue `yellowz`.
class blueyellowjump final : public rs::Member<ColourZombie, blueyellowjump> {};
// One colour, named by `Tag`; gives way to `nextzombie`. Only a solid hit makes it
// kinematic, and it adds a star; it has no animation and no shape step.
class colorboss2new final : public rs::Member<ColourZombie, colorboss2new> {
public:
    std::string Tag;
    void reflect(rs::Reflect& r) override;

protected:
    const std::string* ownTag() const override { return &Tag; }
};

extern const rs::Family<ColourZombie> colourZombies;
