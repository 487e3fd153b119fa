#pragma once
// The character selection: six character buttons that store "selection",
// and buttons on to the level selection or back to the main menu.

#include <array>
#include <utility>

#include "menus/MenuBehaviour.h"

class characterselection : public menus::MenuBehaviour {
public:
    static constexpr int kCharacters = 6;
    // What each button stores in "selection". The second and third are crossed, and stay so.
    static constexpr std::array<int, kCharacters> kStored = {1, 3, 2, 4, 5, 6};

    // Scene fields "o1" ... "o6": the highlight of each button.
    std::array<rs::Ref<rs::Entity>, kCharacters> highlights;
    rs::Ref<rs::Entity> logic;
    // Scene fields "p1", "p2", "p3".
    std::array<rs::Ref<rs::Entity>, 3> panels;

    void reflect(rs::Reflect& r) override;
    void onStart() override;

    // The handlers "my1" ... "my6" call this with their button, 1..6.
    void choose(int button);
    void playbutton();
    void backlevel();
    void myreview();
    void pclose();

private:
    template <int Button>
    void chooseHandler() { choose(Button); }
    template <size_t... I>
    void reflectHandlers(rs::Reflect& r, std::index_sequence<I...>);
    void highlight(int button);
};
