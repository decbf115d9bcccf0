/*
 * Keeps an object scaled to a fraction of its container, which FindLayoutContainer picks from the
 * panel, widget or camera. Start fills in the camera and the root; Update measures the container
 * every frame, converts the size to the root's units and writes the axes the style asks for.
 */
#include "toolkit/UIStretch.h"

#include "toolkit/LayoutContainer.h"
#include "toolkit/UITools.h"

#include <optional>

BRISOL_REGISTER_ENUM(Toolkit::StretchStyle, "Bilm", "", "UIStretch/Style")
{
    c.Value("None", Toolkit::StretchStyle::None);
    c.Value("Horizontal", Toolkit::StretchStyle::Horizontal);
    c.Value("Vertical", Toolkit::StretchStyle::Vertical);
    c.Value("Both", Toolkit::StretchStyle::Both);
    c.Value("BasedOnHeight", Toolkit::StretchStyle::BasedOnHeight);
}

namespace Toolkit
{

using OrvexEngine::Vector3;

BRISOL_REGISTER(UIStretch, "Bilm", "")
void UIStretch::Bind(brisol::ClassBuilder<UIStretch>& c)
{
    c.Field("containerCamera", &UIStretch::containerCamera);
    c.Field("containerWidget", &UIStretch::containerWidget);
    c.Field("containerPanel", &UIStretch::containerPanel);
    c.Field("style", &UIStretch::style);
    c.Field("sizeFraction", &UIStretch::sizeFraction);
    c.Field("stretchTransform", &UIStretch::stretchTransform);
    c.Field("root", &UIStretch::root);
    c.Method<&UIStretch::Start>("Start");
    c.Method<&UIStretch::Update>("Update");
}

void UIStretch::ctor()
{
    sizeFraction = OrvexEngine::Vector2(1.0f, 1.0f);
}

void UIStretch::Start()
{
    // A camera assigned beforehand is kept; otherwise the one that draws this object's layer is
    // used.
    if (!containerCamera)
        containerCamera = UITools::FindCameraForLayer(get_gameObject()->get_layer());
    root = UITools::FindInParents<UIRoot>(get_gameObject());
}

void UIStretch::Update()
{
    if (style == StretchStyle::None)
        return;
    const std::optional<LayoutContainer> found =
        FindLayoutContainer(containerPanel, containerWidget, containerCamera, WidgetContainerSize::Scale);
    if (!found)
        return;
    if (!stretchTransform)
        stretchTransform = get_transform();
    float width = found->rect.width;
    float height = found->rect.height;
    // A root of fixed height counts its own pixels, not the screen's.
    if (root && !root->followScreen && height > 1.0f)
    {
        // A container of 1920 by 1080 under a fixed height of 720 is scaled by 2/3 and counts as
        // 1280 by 720.
        const float scale = static_cast<float>(root->fixedHeight) / height;
        width *= scale;
        height *= scale;
    }
    const Vector3 current = stretchTransform->get_localScale();
    // Starts from the present scale, so an axis the style does not name keeps its value.
    Vector3 scale = current;
    switch (style)
    {
    case StretchStyle::Horizontal:
        scale.x = width * sizeFraction.x;
        break;
    case StretchStyle::Vertical:
        scale.y = height * sizeFraction.y;
        break;
    case StretchStyle::Both:
        scale.x = width * sizeFraction.x;
        scale.y = height * sizeFraction.y;
        break;
    // Both axes follow the height, so the shape does not change with the container's width: height
    // 720 and fractions of 1 give 720 by 720.
    case StretchStyle::BasedOnHeight:
        scale.x = height * sizeFraction.x;
        scale.y = height * sizeFraction.y;
        break;
    case StretchStyle::None:
        break;
    }
    // Differences shorter than 0.00001 are skipped, which spares the transform a write in every
    // frame where nothing has moved.
    if ((scale - current).get_sqrMagnitude() >= 1e-10f)
        stretchTransform->set_localScale(scale);
}

} // namespace Toolkit
