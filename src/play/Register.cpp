#include "play/Register.h"

#include "platform/data/Registry.h"
#include "play/Checkpoints.h"
#include "play/GameManger.h"
#include "play/LevelCard.h"
#include "play/LevelExtras.h"
#include "play/LivesRefill.h"
#include "play/PauseMenu.h"
#include "play/PlayTriggers.h"
#include "play/StarCount.h"
#include "play/Stars.h"

void registerPlayBehaviours(rs::Registry& r) {
    r.add<addlive>("addlive");

    // Level manager, its death helpers, pause and lives display.
    r.add<GameManger>("GameManger");
    r.add<beactive>("beactive");
    r.add<camdisable>("camdisable");
    r.add<UIManager1>("UIManager1");
    r.add<paused>("paused");
    r.add<getlives>("getlives");
    // The HUD's star count and the level-complete card.
    r.add<StarCount>("StarCount");
    r.add<LevelCard>("LevelCard");

    // Checkpoints and exit, stars, play triggers.
    r.add(checkpointFlags);  // myflag, myflag1
    r.add<mylevelcontrol>("mylevelcontrol");
    r.add<checkpointcontroller>("checkpointcontroller");
    r.add<ObjectManger>("ObjectManger");
    r.add<forstar>("forstar");
    r.add<forstarpartical>("forstarpartical");
    r.add<Copy2D::forstarpartical>("Copy2D.forstarpartical");
    r.add<forscorebar>("forscorebar");
    r.add<textup>("textup");
    r.add(killTriggers);  // tirgger, tirgger1, tirgger2, tirgger4, tnew, DPE
    r.add<tirgger3>("tirgger3");
    r.add<spcontroller>("spcontroller");
    r.add(playerStateTriggers);  // w1, w2
    r.add<insprf>("insprf");
    r.add<prefins>("prefins");
    r.add<destroyfallowblock>("destroyfallowblock");
    r.add<lestineffect>("lestineffect");
    r.add<boss36>("boss36");
}
