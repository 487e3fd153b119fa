#pragma once
// The level-selection pages: nine panels that slide in one at a time, the page
// remembered in the store, the music keys reset, the mute key mirrored onto the
// scene's sound entity, and pause, resume and scene-change handlers.

#include <array>
#include <cstdint>
#include <string>

#include "menus/MenuBehaviour.h"
#include "platform/ui/UiTween.h"

class UIManager : public menus::MenuBehaviour {
public:
    static constexpr int kPanels = 9;
    static constexpr int kFirstPage = 2;  // page codes run 2..10; code c shows panel c - 1
    static constexpr int kLastPage = 10;

    // Scene fields "lm11", "lm22", ... "lm99".
    std::array<rs::Ref<rs::UiTween>, kPanels> panels;
    int32_t levelselection = 0;  // follows the store at each physics step; the arrows act on it
    rs::Ref<rs::Entity> f1, f2;
    rs::Ref<rs::Entity> o1, o2;  // found by their tags on start
    rs::Ref<rs::Entity> mysoundobject;
    int32_t musicmute = 0;
    rs::Ref<rs::Entity> pausebutton;
    std::string fristpage, samelevel, level1;

    // Panel 1..9.
    rs::Ref<rs::UiTween>& panel(int number) { return panels[number - 1]; }

    void reflect(rs::Reflect& r) override;
    void onStart() override;
    void onPhysicsStep() override;

    void mynewforward();
    void mynewbackword();
    void pauseit();
    void resumit();
    void tomainmune();
    void restart();
    void mylevel1();
    void mybacknew();
    void myads() {}

private:
    void moveIn(int number);
    void moveOut(int number);
    void bringIn(int number);  // move in and scale in
    void loadNamed(const std::string& scene, const char* field);

    rs::Sequence flash();
    rs::Sequence pauseAfterDelay(int request);
    int pauseRequests_ = 0;  // a resume cancels the pause still waiting to happen
};
