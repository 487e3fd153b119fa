#pragma once
// The main menu: start, character selection, credits, sound on/off, links, quit.

#include "menus/MenuBehaviour.h"

class starmenuscript : public menus::MenuBehaviour {
public:
    rs::Ref<rs::Entity> cam, canvas, logic;
    rs::Ref<rs::Entity> soundon, soundoff;

    void reflect(rs::Reflect& r) override;
    void onStart() override;

    void startbutton();
    void backbutton1();
    void backbutton2();
    void chbutton();
    void credit();
    // Opens the second level list, the challenge rooms.
    void challenges();
    void testscene();
    void of();
    void on();
    void mcontrolf();
    void mcontrolt() {}
    void myreview();
    void pp();
    void quit();

private:
    // The camera and canvas go dark behind the loading screen.
    void curtain();
    float volume() const;
    void setVolume(float v);
};
