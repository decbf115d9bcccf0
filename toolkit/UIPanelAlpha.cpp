#include "toolkit/UIPanelAlpha.h"

#include "toolkit/UITools.h"

#include <algorithm>

namespace Toolkit
{

using brisol::Ref;

BRISOL_REGISTER(UIPanelAlpha, "Bilm", "")
void UIPanelAlpha::Bind(brisol::ClassBuilder<UIPanelAlpha>& c)
{
    c.Field("alpha", &UIPanelAlpha::alpha);
    c.Field("colliders", &UIPanelAlpha::colliders);
    c.Field("widgets", &UIPanelAlpha::widgets);
    c.Field("baseAlphas", &UIPanelAlpha::baseAlphas);
    c.Field("lastAlpha", &UIPanelAlpha::lastAlpha);
    c.Field("level", &UIPanelAlpha::level);
    c.Field("deactivateWhenHidden", &UIPanelAlpha::deactivateWhenHidden);
    c.Field("enableCollidersWhenOpaque", &UIPanelAlpha::enableCollidersWhenOpaque);
    c.Field("disableCollidersWhenFading", &UIPanelAlpha::disableCollidersWhenFading);
    c.Method<&UIPanelAlpha::Start>("Start");
    c.Method<&UIPanelAlpha::Update>("Update");
}

void UIPanelAlpha::ctor()
{
    alpha = 1.0f;
    lastAlpha = 1.0f;
    level = 2;
    deactivateWhenHidden = true;
    enableCollidersWhenOpaque = true;
    disableCollidersWhenFading = true;
}

void UIPanelAlpha::Start()
{
    colliders = GetComponentsInChildren<OrvexEngine::Collider>(true);
    widgets = GetComponentsInChildren<UIWidget>(true);
    const size_t count = widgets.IsNull() ? 0 : widgets->GetLength();
    if (count == 0)
    {
        set_enabled(false);
        return;
    }
    baseAlphas = brisol::NewArray(brisol::ClassOf<float>(), count);
    for (size_t index = 0; index < count; ++index)
        baseAlphas->At<float>(index) =
            Ref<UIWidget>::FromObject(widgets->GetObject(index).Get())->get_alpha();
    lastAlpha = std::clamp(alpha, 0.0f, 1.0f);
    level = lastAlpha > 0.99f ? 2 : (lastAlpha >= 0.01f ? 1 : 0);
    ApplyAlpha();
}

void UIPanelAlpha::Update()
{
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    if (alpha == lastAlpha)
        return;
    lastAlpha = alpha;
    ApplyAlpha();
}

void UIPanelAlpha::SetColliders(bool enabled)
{
    for (size_t index = 0; !colliders.IsNull() && index < colliders->GetLength(); ++index)
        if (Ref<OrvexEngine::Collider> collider =
                Ref<OrvexEngine::Collider>::FromObject(colliders->GetObject(index).Get()))
            collider->set_enabled(enabled);
}

void UIPanelAlpha::SetChildrenActive(bool active)
{
    Ref<OrvexEngine::Transform> transform = get_transform();
    const int32_t children = transform->get_childCount();
    for (int32_t index = 0; index < children; ++index)
        UITools::SetActive(transform->GetChild(index)->get_gameObject(), active);
}

void UIPanelAlpha::ApplyAlpha()
{
    for (size_t index = 0; !widgets.IsNull() && index < widgets->GetLength(); ++index)
    {
        Ref<UIWidget> widget = Ref<UIWidget>::FromObject(widgets->GetObject(index).Get());
        if (!widget)
            continue;
        OrvexEngine::Color color = widget->get_color();
        color.a = alpha * baseAlphas->At<float>(index);
        widget->set_color(color);
    }
    if (level == 2 && alpha < 0.99f)
    {
        if (disableCollidersWhenFading)
            SetColliders(false);
        level = 1;
    }
    else if (level == 0)
    {
        SetChildrenActive(true);
        if (disableCollidersWhenFading)
            SetColliders(false);
        level = 1;
    }
    else if (level == 2)
        return;
    if (alpha < 0.01f)
    {
        if (deactivateWhenHidden)
            SetChildrenActive(false);
        level = 0;
    }
    else if (alpha > 0.99f)
    {
        if (enableCollidersWhenOpaque)
            SetColliders(true);
        level = 2;
    }
}

} // namespace Toolkit
