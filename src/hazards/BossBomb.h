#pragma once
// The bomb the world-4 boss drops after a stomp (`forboss4bomb`): a timed bomb lit
// as it appears, with a blast circle that counts against the boss. As it burns out
// it ends the boss's halt, takes the boss's `antiground` away and lays a fresh pair
// of bound markers from `leftright` (where that template stands).

#include "hazards/TimedBombs.h"
#include "platform/core/TemplateRef.h"

class bosslevel4;

class forboss4bomb final : public rs::Member<TimedBomb, forboss4bomb> {
public:
    rs::TemplateRef leftright;

    void reflect(rs::Reflect& r) override;
    void onStart() override;

protected:
    void onBurnedOut() override;

private:
    rs::Ref<bosslevel4> boss3;       // the boss on the entity tagged "box"
    rs::Ref<rs::Entity> antiground;  // the entity tagged "wtag"
};
