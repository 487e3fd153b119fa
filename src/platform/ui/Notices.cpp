/*
 * Keeps a single notice and draws it until its time on the unscaled clock runs out. A failed scene
 * load goes through the same show() as any other caller. Nothing about the layout is stored:
 * draw() wraps the detail each time, sizes the panel from the number of lines, and then adds
 * panel, title and detail to the list.
 */
#include "platform/ui/Notices.h"

#include <algorithm>
#include <memory>

#include "platform/backend/Backend.h"
#include "platform/core/Game.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Canvas.h"

namespace rs {

namespace {
constexpr int kOrder = 900000000;  // over every canvas, under the ad placeholder
constexpr float kWidth = 1400, kTitleSize = 56, kDetailSize = 34, kPad = 36;
}  // namespace

// A new notice replaces the one on screen and starts the full time again; there is no queue.
void Notices::show(std::string title, std::string detail) {
    title_ = std::move(title);
    detail_ = std::move(detail);
    until_ = game_.time().unscaledTime + kSeconds;
}

// An empty title counts as no notice, whatever the detail says.
bool Notices::showing() const { return !title_.empty() && game_.time().unscaledTime < until_; }

void Notices::sceneLoadFailed(Game&, const std::string& scene, const std::string& error) {
    show("\u201c" + scene + "\u201d could not be opened", error);
}

void Notices::draw(DrawList& list) const {
    if (!showing()) return;
    const Backend& backend = game_.backend();
    // Measured at the size the detail is drawn in, so lines wrap at 1400 - 2 * 36 = 1328 units.
    const std::vector<std::string> lines =
        wrapText(detail_, kWidth - 2 * kPad, [&](const std::string& s) { return backend.textWidth(s, kDetailSize); });
    const float detailHeight = detail_.empty() ? 0 : kDetailSize * kLineSpacing * float(lines.size());
    const float height = kTitleSize * kLineSpacing + detailHeight + 2 * kPad;
    const Vec2 centre{kCanvasSize.x / 2, kCanvasSize.y * 0.62f};
    const float top = centre.y + height / 2;
    // Takes the command by value, so title is still whole when the detail is copied from it below.
    auto add = [&](DrawCommand c) {
        c.space = Space::Screen;
        c.source = this;
        list.add(std::move(c));
    };
    DrawCommand panel;
    panel.shape = ShapeKind::RoundedBox;
    panel.position = centre;
    panel.size = {kWidth, height};
    panel.color = {0.55f, 0.1f, 0.12f, 0.94f};
    panel.order = kOrder;
    add(panel);
    DrawCommand title;
    title.shape = ShapeKind::Text;
    title.position = {centre.x, top - kPad - kTitleSize * kLineSpacing / 2};
    title.size = {kWidth - 2 * kPad, kTitleSize};
    title.color = {1, 1, 1, 1};
    title.text = title_;
    title.order = kOrder + 1;
    add(title);
    if (detail_.empty()) return;
    DrawCommand detail = title;
    // y grows upwards, so each block is placed by subtracting from the panel's top; positions are
    // block centres, hence the halves.
    detail.position = {centre.x, top - kPad - kTitleSize * kLineSpacing - detailHeight / 2};
    detail.size = {kWidth - 2 * kPad, kDetailSize};
    detail.color = {1, 0.9f, 0.85f, 1};
    detail.text = joinLines(lines);
    add(detail);
}

// The system is added at most once per game: later calls find the one added here.
Notices& notices(Game& game) {
    if (Notices* n = game.system<Notices>()) return *n;
    return game.addSystem(std::make_unique<Notices>(game));
}

}  // namespace rs
