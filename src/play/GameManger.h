#pragma once
// The level manager: health, lives, stars, push-back, death, completion, skip
// and the next scene. Other behaviours find it by the tag "GameManger" at each
// report and call its operations.

#include <string>

#include "platform/audio/Audio.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class CatControl;
class LevelCard;

class GameManger : public rs::Behaviour {
public:
    std::string levelnumber;
    bool myfristtime = false;
    rs::Ref<rs::Image> starfill;
    int32_t range = 0;
    rs::Ref<rs::Button> skipbutton;
    bool isskip = false;
    rs::Ref<rs::Entity> p1, p2, p3, p4, p5, p6;
    rs::Ref<rs::Entity> cam1, cam2, cam3, cam4, cam5, cam6;
    rs::Ref<rs::Entity> h1, h2, h3;
    rs::Ref<rs::Entity> camdisable;
    rs::Ref<rs::AudioSource> psoure;
    rs::ClipRef push, die, jump, star, complete, checkpointfx;
    rs::Ref<rs::Text> levelnumbertext, totallivestext;
    int32_t totallives = 0;
    rs::Ref<rs::Entity> player;
    rs::Ref<CatControl> playerscript;
    int32_t isshowads = 0;
    // The level-complete card shown while the level waits for its next scene (may be empty).
    rs::Ref<LevelCard> levelcard;

    void reflect(rs::Reflect& r) override;
    void onStart() override;
    // A finished level whose next scene cannot be opened goes to the settings' fallback scene.
    void onLoadFailed(const std::string& scene) override;

    // The attempt's time so far in milliseconds of game time, from the level's start or, after a
    // restart at a checkpoint, from the start of the attempt.
    int32_t attemptMilliseconds() const;

    void Die();
    void OnZombiePush();
    void OnZombiePush1();
    void OnZombiePush2();
    void OnHitDestroy();
    // An enemy took a heart straight from "life1": the hearts shown follow the health
    // left, and none left ends the attempt.
    void OnHeartTaken();
    void OnHitDestroy1();
    void Onjump();
    void playcheckpointsound();
    void TotalStarDisplay();
    void StarDisplayonly();
    void levelcomplete();
    void skipbuttonfuction();
    // Hides the heart icons above the hearts "life1" holds, for the hits that take hearts
    // without a push (and for overlapping pushes).
    void showHearts();

    // The manager of the current scene, found by its tag at the moment of a report.
    static GameManger* find(rs::Game& game);
    // The scene that follows the level named `levelnumber` ("level1" ... "level120", or a room of the
    // second list, "hlevel1" ... "hlevel24"); empty for any other name.
    static std::string nextScene(const std::string& levelnumber);

private:
    rs::Sequence DelaySomething1();
    rs::Sequence DelaySomething2();
    rs::Sequence DelaySomething2new();
    rs::Sequence DelaySomething3();
    rs::Sequence DelaySomething4();
    rs::Sequence DelaySomething10();
    rs::Sequence DelaySomething15();

    void chooseCharacter();
    CatControl* ball();
    bool ballOnGround();
    void setPstate(int value);
    void freezeBall();
    void releaseBall();
    void startPush(int hearts, bool needsGround);
    void hide(rs::Ref<rs::Entity>& heart);
    void play(const rs::ClipRef& clip);
    void showStars();
    void fadeOut();
    void clearAttempt();
    int32_t countAdTurn();
    void loadNextScene();
    void recordTime(int32_t stars);
    std::string where() const;

    double startedAt_ = 0;   // game time of this scene's start
    int32_t carriedMs_ = 0;  // the attempt's time before this scene
    bool leaving_ = false;   // the level is finished or skipped
};
