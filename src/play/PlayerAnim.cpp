/*
 * Looks up the ball by tag on every call and keeps no reference to it between calls.
 */
#include "play/PlayerAnim.h"

#include "platform/anim/Animator.h"
#include "platform/core/Game.h"
#include "play/AnimParams.h"
#include "play/Tags.h"

void setPlayerPstate(rs::Game& game, int value) {
    rs::Entity* ball = game.findTagged(tags::player);
    if (!ball) return;
    if (auto* a = ball->get<rs::Animator>()) a->setInteger(anim::pstate, value);
}
