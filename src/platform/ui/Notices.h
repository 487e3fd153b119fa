#pragma once
// A message for the player on top of the screen for a few seconds of real
// time, across scene changes: what went wrong where the game carried on (a
// scene that could not be opened). Drawn after everything but the ads.

#include <string>

#include "platform/core/System.h"
#include "platform/render/DrawList.h"

namespace rs {

class Notices final : public System, public Drawable {
public:
    static constexpr double kSeconds = 6;

    explicit Notices(Game& game) : game_(game) {}
    // `detail` may be long: it wraps under the title.
    void show(std::string title, std::string detail);
    bool showing() const;
    const std::string& title() const { return title_; }
    const std::string& detail() const { return detail_; }

    void sceneLoadFailed(Game&, const std::string& scene, const std::string& error) override;
    void draw(DrawList& list) const override;

private:
    Game& game_;
    std::string title_, detail_;
    double until_ = -1;  // unscaled time
};

// The game's notices (added on first use by games assembled without them).
Notices& notices(Game& game);

}  // namespace rs
