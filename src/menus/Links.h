#pragma once
// The store and privacy pages the menus open (addresses in the settings).

namespace rs { class Game; }

namespace menus {

enum class Link { ownReview, otherGame, privacyPolicy };

void openLink(rs::Game& game, Link link);

}  // namespace menus
