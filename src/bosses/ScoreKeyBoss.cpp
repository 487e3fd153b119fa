/*
 * Keeps a boss's hit count and the ball's hearts in the store, and makes the icons and the level
 * manager follow them.
 */
#include "bosses/ScoreKeyBoss.h"

#include "platform/core/Game.h"
#include "platform/store/ProgressStore.h"
#include "play/GameManger.h"
#include "play/Keys.h"

rs::Ref<rs::Entity>& ScoreKeyBoss::icon(int k) {
    rs::Ref<rs::Entity>* row[kIcons] = {&f1, &f2, &f3, &f4, &f5, &f6};
    return *row[k - 1];
}

void ScoreKeyBoss::showHits() {
    store().set(keys::zhcounter, zhcounter);
    // Starts from the first hit on each call, so repeating it changes nothing; hits past the sixth
    // have no icon.
    for (int hit = 1; hit <= kIcons && hit <= zhcounter; ++hit) {
        rs::Ref<rs::Entity>& f = icon(kIcons + 1 - hit);
        if (f && f->activeSelf()) f->setActive(false);
    }
}

void ScoreKeyBoss::takeHeart() {
    lives = store().get(keys::life1) - 1;
    store().set(keys::life1, lives);
    if (GameManger* gm = GameManger::find(game())) gm->OnHeartTaken();
}
