/*
 * Scales interface roots so that their height in local units spans two world units, broadcasts
 * messages to them, and pins objects to the sides of a container. A UIRoot enters the shared
 * s_Roots list in Awake and leaves it in OnDestroy, and both Broadcast overloads walk that list.
 * UIAnchor looks up its container on each Update, picks a point on it and writes a world position
 * if the container is on screen, or a local one if not. Both Update methods leave the transform
 * alone when it already has the wanted value.
 */
#include "toolkit/UIRoot.h"

#include "platform/brisol/New.h"
#include "scriptapi/Application.h"
#include "scriptapi/Debug.h"
#include "scriptapi/Mathf.h"
#include "scriptapi/Screen.h"
#include "toolkit/LayoutContainer.h"
#include "toolkit/ToolkitLiterals.h"
#include "toolkit/UIOrthoCamera.h"
#include "toolkit/UITools.h"

#include <algorithm>

BRISOL_REGISTER_ENUM(Toolkit::AnchorSide, "Bilm", "", "UIAnchor/Side")
{
    c.Value("BottomLeft", Toolkit::AnchorSide::BottomLeft);
    c.Value("Left", Toolkit::AnchorSide::Left);
    c.Value("TopLeft", Toolkit::AnchorSide::TopLeft);
    c.Value("Top", Toolkit::AnchorSide::Top);
    c.Value("TopRight", Toolkit::AnchorSide::TopRight);
    c.Value("Right", Toolkit::AnchorSide::Right);
    c.Value("BottomRight", Toolkit::AnchorSide::BottomRight);
    c.Value("Bottom", Toolkit::AnchorSide::Bottom);
    c.Value("Center", Toolkit::AnchorSide::Center);
}

namespace Toolkit
{

using brisol::Ref;
using OrvexEngine::Rect;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

namespace
{

Ref<UIRoot::RootList> NewRootList()
{
    return brisol::New<UIRoot::RootList>();
}

// Platforms whose pixel centres sit half a pixel off the grid.
bool IsHalfPixelPlatform(int32_t platform)
{
    return platform == 2 || platform == 5 || platform == 7;
}

// Compares a squared length, so the limit of 1e-10 is a distance of 0.00001; smaller rounding
// noise causes no transform write.
bool Differs(Vector3 a, Vector3 b)
{
    return (a - b).get_sqrMagnitude() >= 1e-10f;
}

} // namespace

brisol::ClassStatic<Ref<UIRoot::RootList>> UIRoot::s_Roots(&NewRootList);

BRISOL_REGISTER(UIRoot, "Bilm", "")
void UIRoot::Bind(brisol::ClassBuilder<UIRoot>& c)
{
    c.Field("followScreen", &UIRoot::followScreen);
    c.Field("fixedHeight", &UIRoot::fixedHeight);
    c.Field("rootTransform", &UIRoot::rootTransform);
    c.Method<&UIRoot::Awake>("Awake");
    c.Method<&UIRoot::OnDestroy>("OnDestroy");
    c.Method<&UIRoot::Start>("Start");
    c.Method<&UIRoot::Update>("Update");
}

void UIRoot::ctor()
{
    followScreen = true;
    fixedHeight = 800;
}

void UIRoot::Awake()
{
    // Update uses this reference without testing it, so Awake has to run first.
    rootTransform = get_transform();
    (*s_Roots)->Add(Ref<UIRoot>(this));
}

void UIRoot::OnDestroy()
{
    (*s_Roots)->Remove(Ref<UIRoot>(this));
}

void UIRoot::Start()
{
    Ref<UIOrthoCamera> sizer = get_gameObject()->GetComponentInChildren<UIOrthoCamera>();
    if (!sizer)
        return;
    OrvexEngine::Debug::LogWarning(brisol::NewStringFromUTF8(Literals::kRootOrthoCameraWarning), sizer);
    sizer->set_enabled(false);
    // An orthographic size is half the visible height, so 1 shows two world units, the height to
    // which Update scales the root.
    if (Ref<OrvexEngine::Camera> camera = sizer->get_gameObject()->GetComponent<OrvexEngine::Camera>())
        camera->set_orthographicSize(1.0f);
}

void UIRoot::Update()
{
    const int32_t height = followScreen ? OrvexEngine::Screen::get_height() : fixedHeight;
    // The result is written back, so while followScreen is on, fixedHeight holds the screen height
    // and a value set by hand is lost. The minimum of 2 keeps the division below from meeting
    // zero.
    fixedHeight = std::max(2, height);
    // A height of 800 gives 0.0025, so 800 local units make up two world units.
    const float scale = 2.0f / static_cast<float>(fixedHeight);
    const Vector3 current = rootTransform->get_localScale();
    if (current.x != scale || current.y != scale || current.z != scale)
        rootTransform->set_localScale(Vector3(scale, scale, scale));
}

void UIRoot::Broadcast(Ref<brisol::String> functionName)
{
    RootList& roots = **s_Roots;
    for (int32_t index = 0; index < roots.get_Count(); ++index)
        if (Ref<UIRoot> root = roots.get_Item(index))
            root->get_gameObject()->BroadcastMessage(functionName,
                                                     OrvexEngine::SendMessageOptions::DontRequireReceiver);
}

void UIRoot::Broadcast(Ref<brisol::String> functionName, Ref<brisol::Object> parameter)
{
    // A null parameter is logged and nothing is sent; the overload without a parameter is the one
    // for plain messages.
    if (!parameter)
    {
        OrvexEngine::Debug::LogError(brisol::NewStringFromUTF8(Literals::kRootBroadcastNullMessage));
        return;
    }
    RootList& roots = **s_Roots;
    for (int32_t index = 0; index < roots.get_Count(); ++index)
        if (Ref<UIRoot> root = roots.get_Item(index))
            root->get_gameObject()->BroadcastMessage(functionName, parameter,
                                                     OrvexEngine::SendMessageOptions::DontRequireReceiver);
}

BRISOL_REGISTER(UIAnchor, "Bilm", "")
void UIAnchor::Bind(brisol::ClassBuilder<UIAnchor>& c)
{
    c.Field("platformHalfPixel", &UIAnchor::platformHalfPixel);
    c.Field("containerCamera", &UIAnchor::containerCamera);
    c.Field("containerWidget", &UIAnchor::containerWidget);
    c.Field("containerPanel", &UIAnchor::containerPanel);
    c.Field("side", &UIAnchor::side);
    c.Field("useHalfPixel", &UIAnchor::useHalfPixel);
    c.Field("anchorDepth", &UIAnchor::anchorDepth);
    c.Field("offsetFraction", &UIAnchor::offsetFraction);
    c.Method<&UIAnchor::Start>("Start");
    c.Method<&UIAnchor::Update>("Update");
}

void UIAnchor::ctor()
{
    side = AnchorSide::Center;
    useHalfPixel = true;
}

void UIAnchor::Start()
{
    platformHalfPixel = IsHalfPixelPlatform(OrvexEngine::Application::get_platform());
    // A camera that was assigned beforehand is kept; the search by layer just fills the gap.
    if (!containerCamera)
        containerCamera = UITools::FindCameraForLayer(get_gameObject()->get_layer());
}

void UIAnchor::Update()
{
    const std::optional<LayoutContainer> found =
        FindLayoutContainer(containerPanel, containerWidget, containerCamera, WidgetContainerSize::Drawn);
    // Without a container the object stays where it is, and the next Update tries again.
    if (!found)
        return;
    const Rect& rect = found->rect;
    // Both axes start at the centre, and each switch below overrides one of them. Left changes x
    // alone and so stays at mid height; Center changes neither.
    float x = rect.x + rect.width * 0.5f;
    float y = rect.y + rect.height * 0.5f;
    switch (side)
    {
    case AnchorSide::BottomLeft:
    case AnchorSide::Left:
    case AnchorSide::TopLeft:
        x = rect.x;
        break;
    case AnchorSide::TopRight:
    case AnchorSide::Right:
    case AnchorSide::BottomRight:
        x = rect.x + rect.width;
        break;
    default:
        break;
    }
    switch (side)
    {
    case AnchorSide::TopLeft:
    case AnchorSide::Top:
    case AnchorSide::TopRight:
        y = rect.y + rect.height;
        break;
    case AnchorSide::BottomLeft:
    case AnchorSide::BottomRight:
    case AnchorSide::Bottom:
        y = rect.y;
        break;
    default:
        break;
    }
    // The offset is a fraction of the container's size, not a pixel count: TopRight in an 800 by
    // 600 rectangle at 0, 0 with an offset of -0.1, 0 gives 720, 600.
    x += rect.width * offsetFraction.x;
    y += rect.height * offsetFraction.y;

    Ref<OrvexEngine::Transform> transform = get_transform();
    if (found->onScreen)
    {
        if (containerCamera->get_orthographic())
        {
            // Whole pixels first, then the half pixel shift; in the other order the rounding would
            // swallow the shift. An x of 720.3 becomes 720 and then 719.5.
            x = OrvexEngine::Mathf::Round(x);
            y = OrvexEngine::Mathf::Round(y);
            if (useHalfPixel && platformHalfPixel)
            {
                x -= 0.5f;
                y += 0.5f;
            }
        }
        // Here anchorDepth is the distance from the camera, while in the local case below it is
        // the local z.
        const Vector3 world = containerCamera->ScreenToWorldPoint(Vector3(x, y, anchorDepth));
        if (Differs(transform->get_position(), world))
            transform->set_position(world);
        return;
    }
    const Vector3 local(OrvexEngine::Mathf::Round(x), OrvexEngine::Mathf::Round(y), anchorDepth);
    if (Differs(transform->get_localPosition(), local))
        transform->set_localPosition(local);
}

} // namespace Toolkit
