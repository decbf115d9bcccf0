/*
 * Copies a few transforms and a colour from a template button once, at construction, and later
 * brings other buttons' parts to those values. Parts are found by child name, and a part that is
 * missing is skipped both when reading and when applying. Scales and positions travel through the
 * tween library over the given duration, while the highlight, the collider and the tint change at
 * once.
 */
#include "game/screens/TabStyle.h"

#include "game/screens/PrefabResources.h"
#include "scriptapi/Collider.h"
#include "scriptapi/Transform.h"
#include "toolkit/UIWidget.h"
#include "tween/TweenEnums.h"
#include "tween/TweenLibrary.h"

namespace Game
{
namespace
{
using brisol::Ref;
using OrvexEngine::Transform;
using OrvexEngine::Vector3;

Ref<Transform> Child(const Ref<OrvexEngine::GameObject>& button, const char* name)
{
    if (!PrefabResources::Alive(Ref<brisol::Object>(button.Get())))
        return nullptr;
    return button->get_transform()->Find(brisol::NewStringFromUTF8(name));
}

Ref<Toolkit::UIWidget> WidgetOf(const Ref<Transform>& child)
{
    return child ? child->GetComponent<Toolkit::UIWidget>() : nullptr;
}

// Positions are local to the button, so one style fits buttons standing in different places.
// Inside, Tween:: still reaches the library, since C++ ignores functions when it looks up a name
// before a double colon.
void Tween(const Ref<Transform>& child, bool scale, Vector3 to, float duration)
{
    if (!child)
        return;
    const Ref<brisol::Hashtable> arguments =
        Tween::TweenLibrary::Hash(scale ? "scale" : "position", to, "islocal", true, "time", duration,
                                  "easetype", static_cast<Tween::EaseType>(TabStyle::kEase));
    if (scale)
        Tween::TweenLibrary::ScaleTo(child->get_gameObject(), arguments);
    else
        Tween::TweenLibrary::MoveTo(child->get_gameObject(), arguments);
}
} // namespace

BRISOL_REGISTER(TabStyle, "Bilm", "Game")
void TabStyle::Bind(brisol::ClassBuilder<TabStyle>& c)
{
    c.Field("backgroundScale", &TabStyle::backgroundScale);
    c.Field("secondBackgroundScale", &TabStyle::secondBackgroundScale);
    c.Field("iconPosition", &TabStyle::iconPosition);
    c.Field("labelScale", &TabStyle::labelScale);
    c.Field("markerPosition", &TabStyle::markerPosition);
    c.Field("tint", &TabStyle::tint);
    c.Method<&TabStyle::Apply>("Apply");
}

// Values whose child is absent keep their default, and the template can change afterwards without
// affecting the style.
void TabStyle::ctor(Ref<OrvexEngine::GameObject> templateButton)
{
    if (const Ref<Transform> background = Child(templateButton, kBackgroundChild))
    {
        const Vector3 scale = background->get_localScale();
        // Width and height come from the template, depth is fixed at 1: (40, 60, 0) becomes (40,
        // 60, 1).
        backgroundScale = Vector3(scale.x, scale.y, 1.0f);
    }
    if (const Ref<Transform> second = Child(templateButton, kSecondBackgroundChild))
    {
        const Vector3 scale = second->get_localScale();
        secondBackgroundScale = Vector3(scale.x, scale.y, 1.0f);
    }
    if (const Ref<Transform> icon = Child(templateButton, kIconChild))
    {
        const Vector3 position = icon->get_localPosition();
        // Only y and z are taken from the template; x is set to 0, whatever offset the template's
        // icon had.
        iconPosition = Vector3(0.0f, position.y, position.z);
    }
    if (const Ref<Transform> label = Child(templateButton, kLabelChild))
        labelScale = label->get_localScale();
    if (const Ref<Transform> marker = Child(templateButton, kMarkerChild))
        markerPosition = marker->get_localPosition();
    if (const Ref<Toolkit::UIWidget> widget = WidgetOf(Child(templateButton, kTintedChild)))
        tint = widget->get_color();
}

void TabStyle::Apply(Ref<OrvexEngine::GameObject> button, Ref<TabStyle> style, float duration, bool selected,
                     Vector3 labelScale)
{
    if (!style || !PrefabResources::Alive(Ref<brisol::Object>(button.Get())))
        return;
    // The highlight follows the background's scale, and its widget is enabled for the selected tab
    // only.
    const Ref<Transform> highlight = Child(button, kHighlightChild);
    Tween(highlight, true, style->backgroundScale, duration);
    if (const Ref<Toolkit::UIWidget> widget = WidgetOf(highlight))
        widget->set_enabled(selected);
    Tween(Child(button, kBackgroundChild), true, style->backgroundScale, duration);
    Tween(Child(button, kSecondBackgroundChild), true, style->secondBackgroundScale, duration);
    Tween(Child(button, kIconChild), false, style->iconPosition, duration);
    // Starts from the caller's scale, not the style's labelScale: (20, 20, 1) becomes (28, 28,
    // 1.4) for the selected tab and stays unchanged for the others.
    if (selected)
        labelScale = labelScale * *selectedScale;
    Tween(Child(button, kLabelChild), true, labelScale, duration);
    if (const Ref<OrvexEngine::Collider> collider = button->GetComponent<OrvexEngine::Collider>())
        collider->set_enabled(!selected);
    Tween(Child(button, kMarkerChild), false, style->markerPosition, duration);
    if (const Ref<Toolkit::UIWidget> widget = WidgetOf(Child(button, kTintedChild)))
        widget->set_color(style->tint);
}
} // namespace Game
