#include "toolkit/UIButtonSound.h"

#include "toolkit/ToolkitLiterals.h"
#include "toolkit/UITools.h"

namespace Toolkit
{

BRISOL_REGISTER(UIButtonSound, "Bilm", "")
void UIButtonSound::Bind(brisol::ClassBuilder<UIButtonSound>& c)
{
    c.Field("audioClip", &UIButtonSound::audioClip);
    c.Field("trigger", &UIButtonSound::trigger);
    c.Field("volume", &UIButtonSound::volume);
    c.Field("pitch", &UIButtonSound::pitch);
    c.Method<&UIButtonSound::OnHover>(Literals::kOnHover);
    c.Method<&UIButtonSound::OnPress>(Literals::kOnPress);
    c.Method<&UIButtonSound::OnClick>(Literals::kOnClick);
}

void UIButtonSound::ctor()
{
    volume = 1.0f;
    pitch = 1.0f;
}

void UIButtonSound::OnHover(bool isOver)
{
    if (!get_enabled())
        return;
    if ((isOver && trigger == ButtonTrigger::HoverIn) || (!isOver && trigger == ButtonTrigger::HoverOut))
        UITools::PlaySound(audioClip, volume, pitch);
}

void UIButtonSound::OnPress(bool isPressed)
{
    if (!get_enabled())
        return;
    if ((isPressed && trigger == ButtonTrigger::Press) || (!isPressed && trigger == ButtonTrigger::Release))
        UITools::PlaySound(audioClip, volume, pitch);
}

void UIButtonSound::OnClick()
{
    if (get_enabled() && trigger == ButtonTrigger::Click)
        UITools::PlaySound(audioClip, volume, pitch);
}

} // namespace Toolkit
