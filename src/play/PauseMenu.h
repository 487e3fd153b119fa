#pragma once
// The in-level pause menu, restart and sound buttons (UIManager1, on the level
// manager's entity), and the older pause behaviour whose scenes are set per scene.

#include <string>

#include "platform/core/Behaviour.h"

class UIManager1 : public rs::Behaviour {
public:
    // Found by their tags at start; a scene may also name them, for a menu that starts inactive.
    rs::Ref<rs::Entity> son, soff;
    rs::Ref<rs::Entity> pausemenu, pausebutton;
    int32_t star = 0;  // not used

    void reflect(rs::Reflect& r) override;
    void onStart() override;

    void pauseit();
    void resumit();
    void soundmute();
    void soundunmute();
    void tomainmune();
    void restart();
    void RestartOnDie();

    // The scene change after a death: the same level while lives are left, else the level selection.
    static void restartAfterDeath(rs::Game& game);
};

class paused : public rs::Behaviour {
public:
    rs::Ref<rs::Entity> onpausemenu, pausebutton;
    std::string menulevel, samelevel, level1, level2;

    void reflect(rs::Reflect& r) override;
    void onStart() override;

    void pausedmeus();
    void onresume();
    void onrestart();
    void tomainmenu();
    void l1();
    void l2();

private:
    void load(const std::string& scene, const char* field);
};
