#include "menus/Links.h"

#include "platform/services/Links.h"

namespace menus {

namespace {
// Names of the addresses under "links" in the settings.
const char* linkName(Link link) {
    switch (link) {
        case Link::ownReview: return "review";
        case Link::otherGame: return "moregames";
        case Link::privacyPolicy: return "privacy";
    }
    return "";
}
}  // namespace

void openLink(rs::Game& game, Link link) { rs::links(game).open(linkName(link)); }

}  // namespace menus
