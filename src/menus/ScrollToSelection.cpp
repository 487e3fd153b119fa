#include "menus/ScrollToSelection.h"

#include <algorithm>

#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"

void ggg::reflect(rs::Reflect& r) { r("scrollSpeed", scrollSpeed); }

void ggg::onCreate() {
    m_ScrollRect.reset(entity().get<rs::ScrollView>());
    if (!m_ScrollRect) {
        game().log().error("ggg on '" + entity().id() + "': the entity has no ScrollView");
        return;
    }
    m_RectTransform = m_ScrollRect->viewport ? m_ScrollRect->viewport : rs::Ref<rs::Entity>(&entity());
    m_ContentRectTransform = m_ScrollRect->content;
}

// Heights are rectangle heights; the selected child's local y is taken from the content's top,
// as the level list anchors its buttons there, so p is measured up from the content's bottom.
void ggg::onFrame() {
    rs::ScrollView* scroll = m_ScrollRect.get();
    rs::Entity* content = m_ContentRectTransform.get();
    rs::Entity* viewport = m_RectTransform.get();
    if (!scroll || !content || !viewport) return;
    rs::Entity* selected = rs::uiSystem(game()).selectedEntity();
    if (!selected || selected->parent() != content) return;
    m_SelectedRectTransform.reset(selected);

    const float V = rs::placeUi(*viewport).size.y;
    const float H = rs::placeUi(*content).size.y;
    const float S = rs::placeUi(*selected).size.y;
    // Content that fits the viewport is all in sight already (and has no position to scroll to).
    if (H - V <= 0) return;
    const float n = scroll->verticalNormalizedPosition();
    const float yv = viewport->transform().localPosition.y;
    const float ys = selected->transform().localPosition.y;

    const float p = H - (yv - ys);
    const float o = (H - V) * n;
    const float top = o - S / 2 + V;
    const float bottom = o + S / 2;
    float d;
    if (p > top)
        d = p - top;
    else if (p < bottom)
        d = p - bottom;
    else
        return;

    // Unscaled, like the rest of the UI, so the list still follows while the game is paused.
    const float step = std::clamp(scrollSpeed * game().time().unscaledDeltaTime, 0.0f, 1.0f);
    const rs::Vec2 from = scroll->normalizedPosition;
    const rs::Vec2 to{0, (o + d) / (H - V)};
    scroll->setNormalizedPosition({from.x + (to.x - from.x) * step, from.y + (to.y - from.y) * step});
}
