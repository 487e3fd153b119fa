#pragma once
// The second level list: 24 buttons that load the "hlevel" scenes at once.

#include <utility>

#include "menus/MenuBehaviour.h"

class menucontroller : public menus::MenuBehaviour {
public:
    static constexpr int kScenes = 24;

    void reflect(rs::Reflect& r) override;
    void onStart() override;
    // The handlers "level1" ... "level24" call this with their number.
    void loadSecondListLevel(int k);

private:
    template <int K>
    void levelHandler() { loadSecondListLevel(K); }
    template <size_t... I>
    void reflectHandlers(rs::Reflect& r, std::index_sequence<I...>);
};
