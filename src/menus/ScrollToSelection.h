#pragma once
// Keeps the selected button of a scroll view in sight while keyboard or gamepad
// navigation moves the selection, easing the view towards it each frame.

#include "platform/core/Behaviour.h"
#include "platform/ui/ScrollView.h"

class ggg : public rs::Behaviour {
public:
    float scrollSpeed = 10;
    // Taken from the entity, not supplied by the scene.
    rs::Ref<rs::ScrollView> m_ScrollRect;
    rs::Ref<rs::Entity> m_RectTransform;         // the viewport
    rs::Ref<rs::Entity> m_ContentRectTransform;  // the scroll view's content
    rs::Ref<rs::Entity> m_SelectedRectTransform;  // the selected child, when there is one

    void reflect(rs::Reflect& r) override;
    void onCreate() override;
    void onFrame() override;
};
