/*
 * Maps each pointer event straight to a sprite name and keeps no state of its own, so the last
 * event decides the image. Hover and press are ignored while the component is disabled, and
 * OnEnable then picks the image again from the camera's highlight.
 */
#include "toolkit/UIImageButton.h"

#include "toolkit/UICamera.h"

namespace Toolkit
{

BRISOL_REGISTER(UIImageButton, "Bilm", "")
void UIImageButton::Bind(brisol::ClassBuilder<UIImageButton>& c)
{
    c.Field("target", &UIImageButton::target);
    c.Field("normalSprite", &UIImageButton::normalSprite);
    c.Field("hoverSprite", &UIImageButton::hoverSprite);
    c.Field("pressedSprite", &UIImageButton::pressedSprite);
    c.Method<&UIImageButton::OnEnable>("OnEnable");
    c.Method<&UIImageButton::Start>("Start");
    c.Method<&UIImageButton::OnHover>("OnHover");
    c.Method<&UIImageButton::OnPress>("OnPress");
}

void UIImageButton::OnEnable()
{
    // OnEnable runs ahead of Start, so a target that Start has yet to find is simply skipped here.
    if (target)
        target->set_spriteName(UICamera::IsHighlighted(get_gameObject()) ? hoverSprite : normalSprite);
}

void UIImageButton::Start()
{
    if (!target)
        target = GetComponentInChildren<UISprite>();
}

void UIImageButton::OnHover(bool isOver)
{
    if (get_enabled() && target)
        target->set_spriteName(isOver ? hoverSprite : normalSprite);
}

void UIImageButton::OnPress(bool pressed)
{
    if (get_enabled() && target)
        target->set_spriteName(pressed ? pressedSprite : normalSprite);
}

} // namespace Toolkit
