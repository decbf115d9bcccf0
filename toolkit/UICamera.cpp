/*
 * Turns mouse, touch, key and axis input into named messages sent to game objects. Cameras
 * register in a static list sorted by depth, and just the first enabled and active one, the active
 * handler, does the work in FixedUpdate and Update. Mouse buttons, fingers and the submit keys
 * each have a pointer state, which is published as currentTouch and passed through ProcessTouch,
 * the common path for press, drag, click and drop. Raycast finds the object under a pointer and
 * leaves the camera it used in currentCamera. Selection, hover and highlight counts are static
 * too, so they are shared by all cameras.
 */
#include "toolkit/UICamera.h"

#include "platform/brisol/Array.h"
#include "platform/brisol/Boxing.h"
#include "platform/brisol/New.h"
#include "platform/brisol/StringFunctions.h"
#include "platform/brisol/Type.h"
#include "scriptapi/Application.h"
#include "scriptapi/Input.h"
#include "scriptapi/Physics.h"
#include "scriptapi/Screen.h"
#include "scriptapi/Time.h"
#include "scriptapi/Touch.h"
#include "toolkit/ToolkitLiterals.h"
#include "toolkit/UIPanel.h"

#include <algorithm>

BRISOL_REGISTER_ENUM(Toolkit::ClickMode, "Bilm", "", "UICamera/ClickMode")
{
    c.Value("None", Toolkit::ClickMode::None);
    c.Value("Always", Toolkit::ClickMode::Always);
    c.Value("UnlessMoved", Toolkit::ClickMode::UnlessMoved);
}

namespace Toolkit
{

using brisol::Ref;
using OrvexEngine::Camera;
using OrvexEngine::GameObject;
using OrvexEngine::Input;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

namespace
{

// Key codes the event camera reads.
constexpr int32_t kKeyTab = 9;
constexpr int32_t kKeyEscape = 27;
constexpr int32_t kKeyDelete = 127;
constexpr int32_t kKeyUp = 273;
constexpr int32_t kKeyDown = 274;
constexpr int32_t kKeyRight = 275;
constexpr int32_t kKeyLeft = 276;
constexpr int32_t kKeyW = 119;
constexpr int32_t kKeyS = 115;
constexpr int32_t kKeyD = 100;
constexpr int32_t kKeyA = 97;
// The id of the submit keys' pointer, and the mouse buttons' ids start at -1.
constexpr int32_t kKeyPointerID = -100;
// Application.platform values that change the defaults of the inputs.
constexpr int32_t kPlatformIPhone = 8;
constexpr int32_t kPlatformAndroid = 11;
constexpr int32_t kPlatformConsoleA = 9;
constexpr int32_t kPlatformConsoleB = 10;
constexpr int32_t kPlatformWindowsEditor = 7;
constexpr int32_t kPlatformMacEditor = 0;
constexpr float kDoubleClickSeconds = 0.25f;
constexpr float kAxisStepSeconds = 0.25f;
constexpr float kAxisThreshold = 0.75f;
// Vector2 inequality: the squared distance of the engine's equality test.
constexpr float kMovedSqrDistance = 9.99999944e-11f;

Ref<UICamera::CameraList> NewCameraList()
{
    return brisol::New<UICamera::CameraList>();
}

Ref<UICamera::HighlightList> NewHighlightList()
{
    return brisol::New<UICamera::HighlightList>();
}

// Builds the list with one state per mouse button, indexed by button number. FixedUpdate,
// ProcessMouse and get_mouseTarget index it without a bounds check, so it must keep three entries.
Ref<UICamera::PointerList> NewMousePointers()
{
    Ref<UICamera::PointerList> pointers = brisol::New<UICamera::PointerList>();
    for (int32_t button = 0; button < 3; ++button)
        pointers->Add(brisol::New<UICameraPointerState>());
    return pointers;
}

Ref<UICameraPointerState> NewPointer()
{
    return brisol::New<UICameraPointerState>();
}

Ref<UICamera> NoCamera()
{
    return nullptr;
}

Ref<Camera> NoEngineCamera()
{
    return nullptr;
}

Ref<GameObject> NoObject()
{
    return nullptr;
}

Ref<UICameraPointerState> NoPointer()
{
    return nullptr;
}

// Key code 0 means that no key is assigned, so an unset binding reports no press.
bool KeyWentDown(int32_t key)
{
    return key != 0 && Input::GetKeyDownInt(key);
}

bool KeyWentUp(int32_t key)
{
    return key != 0 && Input::GetKeyUpInt(key);
}

// Yields null for a hit without a collider, which callers treat as nothing hit.
Ref<GameObject> ObjectOf(const OrvexEngine::RaycastHit& hit)
{
    return hit.m_Collider ? hit.m_Collider->get_gameObject() : nullptr;
}

// A handler that fails this test stays in the list but takes no part in raycasts or in the choice
// of the active handler.
bool IsUsable(const Ref<UICamera>& handler)
{
    return handler && handler->get_enabled() && handler->get_gameObject()->get_active();
}

} // namespace

brisol::ClassStatic<Vector2> UICamera::lastPointerPosition(Vector2(0.0f, 0.0f));
brisol::ClassStatic<OrvexEngine::RaycastHit> UICamera::lastHit(OrvexEngine::RaycastHit{});
brisol::ClassStatic<Ref<UICamera>> UICamera::current(&NoCamera);
brisol::ClassStatic<Ref<Camera>> UICamera::currentCamera(&NoEngineCamera);
// Mouse buttons 0 to 2 use ids -1 to -3, the submit keys use -100, and fingers use the id of their
// touch, or 1 when multiTouch is off.
brisol::ClassStatic<int32_t> UICamera::currentTouchID(-1);
brisol::ClassStatic<Ref<UICameraPointerState>> UICamera::currentTouch(&NoPointer);
brisol::ClassStatic<bool> UICamera::textInputSelected(false);
brisol::ClassStatic<Ref<GameObject>> UICamera::eventObserver(&NoObject);
brisol::ClassStatic<Ref<GameObject>> UICamera::fallbackTarget(&NoObject);
brisol::ClassStatic<Ref<UICamera::CameraList>> UICamera::s_Cameras(&NewCameraList);
// Holds a count per highlighted object, because hover and selection can both highlight the same
// one. SetHighlight keeps the counts.
brisol::ClassStatic<Ref<UICamera::HighlightList>> UICamera::s_Highlights(&NewHighlightList);
brisol::ClassStatic<Ref<GameObject>> UICamera::s_Selection(&NoObject);
brisol::ClassStatic<Ref<UICamera::PointerList>> UICamera::s_MousePointers(&NewMousePointers);
brisol::ClassStatic<Ref<GameObject>> UICamera::s_HoveredObject(&NoObject);
brisol::ClassStatic<Ref<UICameraPointerState>> UICamera::s_KeyPointer(&NewPointer);
// One deadline serves both axes: a step on the vertical axis also holds back the horizontal one
// until it has passed.
brisol::ClassStatic<float> UICamera::s_NextAxisTime(0.0f);

// State of one pointer between frames. The object under it now (current) is kept apart from the
// one it went down on (pressed); comparing the two at release decides between a click and a drop.
BRISOL_REGISTER_NAMED(UICameraPointerState, "Bilm", "", "UICamera/PointerState")
void UICameraPointerState::Bind(brisol::ClassBuilder<UICameraPointerState>& c)
{
    c.Field("position", &UICameraPointerState::position);
    c.Field("delta", &UICameraPointerState::delta);
    c.Field("totalDelta", &UICameraPointerState::totalDelta);
    c.Field("pressCamera", &UICameraPointerState::pressCamera);
    c.Field("current", &UICameraPointerState::current);
    c.Field("pressed", &UICameraPointerState::pressed);
    c.Field("lastClickTime", &UICameraPointerState::lastClickTime);
    c.Field("clickMode", &UICameraPointerState::clickMode);
    c.Field("justBegan", &UICameraPointerState::justBegan);
    c.Field("dragging", &UICameraPointerState::dragging);
}

void UICameraPointerState::ctor()
{
    clickMode = ClickMode::Always;
    // Lets ProcessTouches treat the first sight of a finger as a press even if its phase is not
    // Began. It clears the flag at once, so this happens once per state.
    justBegan = true;
}

BRISOL_REGISTER_NAMED(UICameraHighlightEntry, "Bilm", "", "UICamera/HighlightEntry")
void UICameraHighlightEntry::Bind(brisol::ClassBuilder<UICameraHighlightEntry>& c)
{
    c.Field("target", &UICameraHighlightEntry::target);
    c.Field("count", &UICameraHighlightEntry::count);
}

BRISOL_REGISTER(UICamera, "Bilm", "")
void UICamera::Bind(brisol::ClassBuilder<UICamera>& c)
{
    c.Field("mouseInput", &UICamera::mouseInput);
    c.Field("touchInput", &UICamera::touchInput);
    c.Field("multiTouch", &UICamera::multiTouch);
    c.Field("keyboardInput", &UICamera::keyboardInput);
    c.Field("controllerInput", &UICamera::controllerInput);
    c.Field("eventMask", &UICamera::eventMask);
    c.Field("clipRaycastsToPanels", &UICamera::clipRaycastsToPanels);
    c.Field("tooltipDelay", &UICamera::tooltipDelay);
    c.Field("persistentTooltip", &UICamera::persistentTooltip);
    c.Field("mouseDragThreshold", &UICamera::mouseDragThreshold);
    c.Field("mouseClickThreshold", &UICamera::mouseClickThreshold);
    c.Field("touchDragThreshold", &UICamera::touchDragThreshold);
    c.Field("touchClickThreshold", &UICamera::touchClickThreshold);
    c.Field("rayLength", &UICamera::rayLength);
    c.Field("scrollAxis", &UICamera::scrollAxis);
    c.Field("verticalAxis", &UICamera::verticalAxis);
    c.Field("horizontalAxis", &UICamera::horizontalAxis);
    c.Field("submitKey", &UICamera::submitKey);
    c.Field("submitKeyAlt", &UICamera::submitKeyAlt);
    c.Field("cancelKey", &UICamera::cancelKey);
    c.Field("cancelKeyAlt", &UICamera::cancelKeyAlt);
    c.Field("touches", &UICamera::touches);
    c.Field("tooltipTarget", &UICamera::tooltipTarget);
    c.Field("cameraCache", &UICamera::cameraCache);
    c.Field("tooltipTime", &UICamera::tooltipTime);
    c.Field("inEditor", &UICamera::inEditor);
    c.Method<&UICamera::Awake>("Awake");
    c.Method<&UICamera::OnDestroy>("OnDestroy");
    c.Method<&UICamera::FixedUpdate>("FixedUpdate");
    c.Method<&UICamera::Update>("Update");
}

// Sets the defaults with every kind of input switched on; Awake then narrows them for certain
// platforms.
void UICamera::ctor()
{
    mouseInput = true;
    touchInput = true;
    multiTouch = true;
    keyboardInput = true;
    controllerInput = true;
    // -1 means not set: Awake replaces it with the culling mask of the camera on the same object,
    // if there is one.
    eventMask = -1;
    clipRaycastsToPanels = true;
    tooltipDelay = 1.0f;
    persistentTooltip = true;
    mouseDragThreshold = 4.0f;
    mouseClickThreshold = 10.0f;
    touchDragThreshold = 40.0f;
    touchClickThreshold = 40.0f;
    // A length of zero or less makes Raycast use the distance between the camera's clip planes
    // instead.
    rayLength = -1.0f;
    scrollAxis = brisol::NewStringFromUTF8(Literals::kScrollAxisName);
    verticalAxis = brisol::NewStringFromUTF8(Literals::kVerticalAxisName);
    horizontalAxis = brisol::NewStringFromUTF8(Literals::kHorizontalAxisName);
    submitKey = 13;
    submitKeyAlt = 330;
    cancelKey = kKeyEscape;
    cancelKeyAlt = 331;
    touches = brisol::New<PointerMap>();
}

// Looks the camera up on first use and keeps it. While none is found the cache stays null, so the
// next call searches again.
Ref<Camera> UICamera::get_cachedCamera()
{
    if (!cameraCache)
        cameraCache = GetComponent<Camera>();
    return cameraCache;
}

// The list is sorted by descending depth, so the first usable entry is also the one whose camera
// has the greatest depth. Returns null when no handler is usable.
Ref<UICamera> UICamera::get_activeHandler()
{
    CameraList& cameras = **s_Cameras;
    for (int32_t index = 0; index < cameras.get_Count(); ++index)
        if (Ref<UICamera> candidate = cameras.get_Item(index); IsUsable(candidate))
            return candidate;
    return nullptr;
}

bool UICamera::get_isActiveHandler()
{
    return get_activeHandler().Get() == this;
}

Ref<Camera> UICamera::get_mainCamera()
{
    Ref<UICamera> handler = get_activeHandler();
    return handler ? handler->get_cachedCamera() : nullptr;
}

Ref<GameObject> UICamera::get_mouseTarget()
{
    return (*s_MousePointers)->get_Item(0)->current;
}

// Orders greater depths first: for depths 0 and 2 it returns 1, which puts the second camera
// ahead. A missing handler or camera counts as depth 0.
int32_t UICamera::CompareByDepth(const Ref<UICamera>& a, const Ref<UICamera>& b)
{
    const auto depthOf = [](const Ref<UICamera>& handler)
    {
        Ref<Camera> camera = handler ? handler->get_cachedCamera() : nullptr;
        return camera ? camera->get_depth() : 0.0f;
    };
    const float depthA = depthOf(a);
    const float depthB = depthOf(b);
    if (depthA < depthB)
        return 1;
    return depthA > depthB ? -1 : 0;
}

// Finds the handler whose camera draws the given layer; layer 5, for example, tests bit 32 of the
// culling mask. Disabled handlers qualify as well, since IsUsable is not asked here, and the
// greatest depth wins through the list order.
Ref<UICamera> UICamera::FindForLayer(int32_t layer)
{
    const uint32_t bit = 1u << (static_cast<uint32_t>(layer) & 31u);
    CameraList& cameras = **s_Cameras;
    for (int32_t index = 0; index < cameras.get_Count(); ++index)
    {
        Ref<UICamera> candidate = cameras.get_Item(index);
        if (!candidate)
            continue;
        Ref<Camera> camera = candidate->get_cachedCamera();
        if (camera && (static_cast<uint32_t>(camera->get_cullingMask()) & bit) != 0)
            return candidate;
    }
    return nullptr;
}

bool UICamera::IsHighlighted(const Ref<GameObject>& target)
{
    HighlightList& highlights = **s_Highlights;
    for (int32_t index = highlights.get_Count() - 1; index >= 0; --index)
    {
        Ref<UICameraHighlightEntry> entry = highlights.get_Item(index);
        if (entry && entry->target == target)
            return true;
    }
    return false;
}

// Counts the reasons for a highlight and sends OnHover just when the first one arrives or the last
// one goes. If an object is hovered and then selected its count is 2; when the mouse leaves it
// drops to 1 and no message is sent, and deselecting brings it to 0 and sends OnHover false.
void UICamera::SetHighlight(Ref<GameObject> target, bool on)
{
    if (!target)
        return;
    HighlightList& highlights = **s_Highlights;
    // Walks backwards so that RemoveAt does not shift entries still to be visited. Entries whose
    // target is gone are dropped on the way.
    for (int32_t index = highlights.get_Count() - 1; index >= 0; --index)
    {
        Ref<UICameraHighlightEntry> entry = highlights.get_Item(index);
        if (!entry || !entry->target)
        {
            highlights.RemoveAt(index);
            continue;
        }
        if (entry->target != target)
            continue;
        if (on)
            ++entry->count;
        else if (--entry->count <= 0)
        {
            highlights.RemoveAt(index);
            Notify(target, Literals::kOnHover, brisol::Box<bool>(false));
        }
        return;
    }
    // Switching off an object that has no entry does nothing, so counts cannot go below zero.
    if (!on)
        return;
    Ref<UICameraHighlightEntry> entry = brisol::New<UICameraHighlightEntry>();
    entry->target = target;
    entry->count = 1;
    highlights.Add(entry);
    Notify(target, Literals::kOnHover, brisol::Box<bool>(true));
}

void UICamera::ClearHighlights()
{
    (*s_Highlights)->Clear();
}

// Sends the message to the target and then a copy to eventObserver. With a null target neither
// gets it, and when the observer is itself the target it gets the message once. Objects without a
// receiver for the message are accepted silently.
void UICamera::Notify(const Ref<GameObject>& target, const char* message, Ref<brisol::Object> argument)
{
    if (!target)
        return;
    Ref<brisol::String> name = brisol::NewStringFromUTF8(message);
    target->SendMessage(name, argument, OrvexEngine::SendMessageOptions::DontRequireReceiver);
    Ref<GameObject> observer = *eventObserver;
    if (observer && observer != target)
        observer->SendMessage(name, argument, OrvexEngine::SendMessageOptions::DontRequireReceiver);
}

// Moves the selection, telling the old object first and the new one second. Choosing the object
// already selected returns early, so it gets no second OnSelect and its highlight count stays
// balanced. An object whose layer no registered camera draws still becomes the selection, but
// without message or highlight.
void UICamera::set_selectedObject(Ref<GameObject> value)
{
    if (*s_Selection == value)
        return;
    if (Ref<GameObject> previous = *s_Selection)
    {
        if (Ref<UICamera> handler = FindForLayer(previous->get_layer()))
        {
            current = handler;
            // The field can be read directly because FindForLayer has just filled it through
            // get_cachedCamera.
            currentCamera = handler->cameraCache;
            Notify(previous, Literals::kOnSelect, brisol::Box<bool>(false));
            if (handler->controllerInput || handler->keyboardInput)
                SetHighlight(previous, false);
            current = nullptr;
        }
    }
    // Changes only after the old object was told, so a receiver of OnSelect false still finds
    // itself in s_Selection.
    s_Selection = value;
    if (!value)
        return;
    if (Ref<UICamera> handler = FindForLayer(value->get_layer()))
    {
        current = handler;
        currentCamera = handler->cameraCache;
        if (handler->controllerInput || handler->keyboardInput)
            SetHighlight(value, true);
        Notify(value, Literals::kOnSelect, brisol::Box<bool>(true));
        current = nullptr;
    }
}

// Tries the usable cameras from greatest depth down and stops at the first accepted hit. As a side
// effect currentCamera ends as the camera that hit or, on a miss, the last one tried; the press
// code stores it as pressCamera.
bool UICamera::Raycast(Vector3 screenPosition, OrvexEngine::RaycastHit& hit)
{
    CameraList& cameras = **s_Cameras;
    for (int32_t index = 0; index < cameras.get_Count(); ++index)
    {
        Ref<UICamera> handler = cameras.get_Item(index);
        if (!IsUsable(handler))
            continue;
        Ref<Camera> camera = handler->get_cachedCamera();
        currentCamera = camera;
        if (!camera)
            continue;
        const Vector3 viewport = camera->ScreenToViewportPoint(screenPosition);
        // Viewport coordinates run from 0 to 1 across the camera's rectangle, so a point outside
        // that range belongs to another camera. The edges themselves count as inside.
        if (viewport.x < 0.0f || viewport.x > 1.0f || viewport.y < 0.0f || viewport.y > 1.0f)
            continue;
        const OrvexEngine::Ray ray = camera->ScreenPointToRay(screenPosition);
        const int32_t mask = camera->get_cullingMask() & handler->eventMask;
        // With clip planes at 1 and 101 and no positive rayLength, the ray is 100 units long.
        const float length = handler->rayLength > 0.0f ? handler->rayLength
                                                       : camera->get_farClipPlane() - camera->get_nearClipPlane();
        if (!handler->clipRaycastsToPanels)
        {
            if (OrvexEngine::Physics::Raycast(ray, hit, length, mask))
                return true;
            continue;
        }
        // Hits in the physics query's order (nearest first); the first one
        // its panel shows wins.
        Ref<brisol::ArrayOf<OrvexEngine::RaycastHit>> hits = OrvexEngine::Physics::RaycastAll(ray, length, mask);
        for (size_t k = 0; !hits.IsNull() && k < hits->GetLength(); ++k)
        {
            const OrvexEngine::RaycastHit& candidate = hits->At<OrvexEngine::RaycastHit>(k);
            Ref<GameObject> owner = ObjectOf(candidate);
            if (!owner)
                continue;
            Ref<UIPanel> panel = owner->get_transform()->GetComponentInParent<UIPanel>();
            // A hit that its panel does not show, such as an item scrolled out of view, is passed
            // over, so objects behind it and then the remaining cameras still get their chance.
            // Objects under no panel are accepted as they are.
            if (!panel || panel->ShowsPoint(candidate.m_Point))
            {
                hit = candidate;
                return true;
            }
        }
    }
    return false;
}

// Returns 1, -1 or 0 for this frame's key presses; up wins when both keys go down together.
int32_t UICamera::KeyDirection(int32_t up, int32_t down)
{
    if (Input::GetKeyDownInt(up))
        return 1;
    return Input::GetKeyDownInt(down) ? -1 : 0;
}

int32_t UICamera::KeyDirection(int32_t up, int32_t upAlt, int32_t down, int32_t downAlt)
{
    if (Input::GetKeyDownInt(up) || Input::GetKeyDownInt(upAlt))
        return 1;
    return Input::GetKeyDownInt(down) || Input::GetKeyDownInt(downAlt) ? -1 : 0;
}

// Turns an analogue axis into single steps that repeat while it is held. A value of 0.8 at time
// 10.0 returns 1 and blocks further steps until the clock is past 10.25. Real time is used, so
// menus still respond when the game's time scale is zero.
int32_t UICamera::AxisDirection(const Ref<brisol::String>& axis)
{
    const float now = OrvexEngine::Time::get_realtimeSinceStartup();
    if (!(now > *s_NextAxisTime))
        return 0;
    const float value = Input::GetAxis(axis);
    if (value > kAxisThreshold)
    {
        s_NextAxisTime = now + kAxisStepSeconds;
        return 1;
    }
    if (value < -kAxisThreshold)
    {
        s_NextAxisTime = now + kAxisStepSeconds;
        return -1;
    }
    return 0;
}

// Returns the state stored for this finger or creates one, whose justBegan flag is then still set.
Ref<UICameraPointerState> UICamera::GetPointer(int32_t id)
{
    Ref<UICameraPointerState> pointer;
    if (touches->TryGetValue(id, pointer))
        return pointer;
    pointer = brisol::New<UICameraPointerState>();
    touches->Add(id, pointer);
    return pointer;
}

void UICamera::RemovePointer(int32_t id)
{
    touches->Remove(id);
}

void UICamera::Awake()
{
    const int32_t platform = OrvexEngine::Application::get_platform();
    if (platform == kPlatformAndroid || platform == kPlatformIPhone)
    {
        mouseInput = false;
        touchInput = true;
        keyboardInput = false;
        controllerInput = false;
    }
    else if (platform == kPlatformConsoleA || platform == kPlatformConsoleB)
    {
        mouseInput = false;
        touchInput = false;
        keyboardInput = false;
        controllerInput = true;
    }
    else if (platform == kPlatformWindowsEditor || platform == kPlatformMacEditor)
        inEditor = true;

    const Vector3 mouse = Input::get_mousePosition();
    (*s_MousePointers)->get_Item(0)->position = Vector2(mouse.x, mouse.y);
    lastPointerPosition = Vector2(mouse.x, mouse.y);

    CameraList& cameras = **s_Cameras;
    cameras.Add(Ref<UICamera>(this));
    // The order is established here, at registration. Changing a camera's depth later does not
    // sort the list by itself.
    cameras.Sort(&UICamera::CompareByDepth);

    if (eventMask == -1)
        if (Ref<Camera> camera = GetComponent<Camera>())
            eventMask = camera->get_cullingMask();
}

void UICamera::OnDestroy()
{
    (*s_Cameras)->Remove(Ref<UICamera>(this));
}

// Falls back from the object hit to fallbackTarget, and then to eventObserver, so the result is
// null only if all of these are. lastHit changes only on a hit and otherwise keeps the earlier
// one.
Ref<GameObject> UICamera::PointerTarget(Vector3 screenPosition)
{
    OrvexEngine::RaycastHit hit;
    Ref<GameObject> target;
    if (Raycast(screenPosition, hit))
    {
        lastHit = hit;
        target = ObjectOf(hit);
    }
    else
        target = *fallbackTarget;
    return target ? target : *eventObserver;
}

// Refreshes the object under the mouse at the fixed step, which lets ProcessMouse skip its own
// raycast in ordinary frames.
void UICamera::FixedUpdate()
{
    if (!mouseInput || !OrvexEngine::Application::get_isPlaying() || !get_isActiveHandler())
        return;
    Ref<GameObject> target = PointerTarget(Input::get_mousePosition());
    PointerList& mice = **s_MousePointers;
    for (int32_t button = 0; button < 3; ++button)
        mice.get_Item(button)->current = target;
}

// Runs the frame in a set order: pointers first, as they may change the selection, then cancel,
// then text and keys for whatever is selected, and last scroll and tooltip for the hovered object.
void UICamera::Update()
{
    if (!OrvexEngine::Application::get_isPlaying() || !get_isActiveHandler())
        return;
    current = Ref<UICamera>(this);
    if (mouseInput || (touchInput && inEditor))
        ProcessMouse();
    if (touchInput)
        ProcessTouches();

    if (mouseInput && *s_Selection)
    {
        const bool cancel = cancelKey != 0 ? KeyWentDown(cancelKey) : KeyWentDown(cancelKeyAlt);
        // Clearing the selection before the next block means that the cancel press is normally not
        // also delivered to the old object as text or OnKey.
        if (cancel)
            set_selectedObject(nullptr);
    }

    if (Ref<GameObject> selection = *s_Selection)
    {
        Ref<brisol::String> text = Input::get_inputString();
        // Delete is appended by hand so that receivers of OnInput can handle it along with the
        // typed characters.
        if (keyboardInput && Input::GetKeyDownInt(kKeyDelete))
            text = brisol::Concat(text.Get(), brisol::NewString(Literals::kDeleteKeyText, 1).Get());
        if (!brisol::IsNullOrEmpty(text.Get()))
        {
            if (!persistentTooltip && tooltipTarget)
                ShowTooltip(false);
            Notify(selection, Literals::kOnInput, text);
        }
        ProcessKeys();
    }
    else
        textInputSelected = false;

    if (mouseInput && *s_HoveredObject)
    {
        const float scroll = Input::GetAxis(scrollAxis);
        if (scroll != 0.0f)
            Notify(*s_HoveredObject, Literals::kOnScroll, brisol::Box<float>(scroll));
        // A tooltipTime of 0 means that no tooltip is pending. ShowTooltip resets it to 0, so a
        // tooltip appears once per wait: hovering from 5.0 with a delay of 1.0 shows it in the
        // first frame after 6.0.
        if (tooltipTime != 0.0f && tooltipTime < OrvexEngine::Time::get_realtimeSinceStartup())
        {
            tooltipTarget = *s_HoveredObject;
            ShowTooltip(true);
        }
    }
    current = nullptr;
}

// Updates the three button states from one shared position, ends the old hover, runs the buttons,
// and then begins the new hover. While a button is held the hover stays as it is, so dragging
// across other objects does not highlight them.
void UICamera::ProcessMouse()
{
    PointerList& mice = **s_MousePointers;
    bool anyButton = false;
    for (int32_t button = 0; button < 3; ++button)
        anyButton = anyButton || Input::GetMouseButton(button) || Input::GetMouseButtonUp(button);
    // FixedUpdate slows down with the time scale and stops at zero, so a slowed or paused game
    // needs a raycast here. Frames with a button held or released also need an up-to-date target.
    const bool refresh = OrvexEngine::Time::get_timeScale() < 0.9f || anyButton;

    Ref<UICameraPointerState> first = mice.get_Item(0);
    const Vector3 mouse = Input::get_mousePosition();
    first->position = Vector2(mouse.x, mouse.y);
    first->delta = first->position - *lastPointerPosition;
    const bool moved = first->delta.get_sqrMagnitude() >= kMovedSqrDistance;
    lastPointerPosition = first->position;
    if (refresh)
        first->current = PointerTarget(mouse);
    for (int32_t button = 1; button < 3; ++button)
    {
        Ref<UICameraPointerState> other = mice.get_Item(button);
        other->position = first->position;
        other->delta = first->delta;
        other->current = first->current;
    }

    bool held = false;
    for (int32_t button = 0; button < 3; ++button)
        held = held || Input::GetMouseButton(button);
    // Holding a button cancels a pending tooltip; the wait starts again only when a different
    // object becomes hovered.
    if (held)
        tooltipTime = 0.0f;
    else
    {
        if (moved && (!persistentTooltip || *s_HoveredObject != first->current))
        {
            // Movement pushes a pending tooltip back by the full delay, or hides one that is
            // already showing. With persistentTooltip, movement within the same object does
            // neither.
            if (tooltipTime != 0.0f)
                tooltipTime = OrvexEngine::Time::get_realtimeSinceStartup() + tooltipDelay;
            else if (tooltipTarget)
                ShowTooltip(false);
        }
        if (mouseInput && *s_HoveredObject && *s_HoveredObject != first->current)
        {
            if (tooltipTarget)
                ShowTooltip(false);
            SetHighlight(*s_HoveredObject, false);
            s_HoveredObject = nullptr;
        }
    }

    for (int32_t button = 0; button < 3; ++button)
    {
        const bool down = Input::GetMouseButtonDown(button);
        const bool up = Input::GetMouseButtonUp(button);
        currentTouch = mice.get_Item(button);
        currentTouchID = -1 - button;
        // The camera of the press is remembered and restored in later frames, so receivers see the
        // same currentCamera for the whole drag even when the pointer crosses another camera's
        // area.
        if (down)
            (*currentTouch)->pressCamera = *currentCamera;
        else if ((*currentTouch)->pressed)
            currentCamera = (*currentTouch)->pressCamera;
        ProcessTouch(down, up);
    }
    currentTouch = nullptr;

    // Comes after the buttons, so press and release messages go out before the new object gets its
    // hover highlight and its tooltip wait begins.
    if (!held && mouseInput && *s_HoveredObject != first->current)
    {
        tooltipTime = OrvexEngine::Time::get_realtimeSinceStartup() + tooltipDelay;
        s_HoveredObject = first->current;
        SetHighlight(*s_HoveredObject, true);
    }
}

void UICamera::ProcessTouches()
{
    for (int32_t index = 0; index < Input::get_touchCount(); ++index)
    {
        const OrvexEngine::Touch touch = Input::GetTouch(index);
        int32_t id = touch.m_TouchId;
        // With multiTouch off only finger 0 is followed, under id 1, and other fingers are
        // ignored.
        if (!multiTouch)
        {
            if (id != 0)
                continue;
            id = 1;
        }
        currentTouchID = id;
        Ref<UICameraPointerState> pointer = GetPointer(id);
        currentTouch = pointer;

        const bool pressed = touch.m_Phase == OrvexEngine::TouchPhase::Began || pointer->justBegan;
        const bool released =
            touch.m_Phase == OrvexEngine::TouchPhase::Ended || touch.m_Phase == OrvexEngine::TouchPhase::Canceled;
        pointer->justBegan = false;
        // A new state has no earlier position to compare with: a first touch at (300, 200) would
        // otherwise look like a movement of that size.
        pointer->delta = pressed ? Vector2(0.0f, 0.0f) : touch.m_Position - pointer->position;
        pointer->position = touch.m_Position;
        pointer->current = PointerTarget(pointer->position);
        lastPointerPosition = pointer->position;
        if (pressed)
            pointer->pressCamera = *currentCamera;
        else if (pointer->pressed)
            currentCamera = pointer->pressCamera;

        ProcessTouch(pressed, released);
        // Dropped only after ProcessTouch has finished with it. The next touch with this id gets a
        // fresh state and counts as a new press.
        if (released)
            RemovePointer(id);
        currentTouch = nullptr;
    }
}

bool UICamera::SelectionHasTextInput()
{
    // The class is looked up once, on the first call, and that result is kept, even if it is null;
    // the method then returns false.
    static const brisol::Class* const inputClass = brisol::FindClassInAnyImage("", Literals::kTextInputClassName);
    Ref<GameObject> selection = *s_Selection;
    return inputClass != nullptr && selection && selection->GetComponent(brisol::Type::Of(inputClass));
}

// Sends the submit keys through the same press and release path as a pointer, with the selection
// as the object under it, so submitting clicks the selected object. Direction, Tab and cancel keys
// go to the selection as OnKey.
void UICamera::ProcessKeys()
{
    currentTouchID = kKeyPointerID;
    Ref<UICameraPointerState> keys = *s_KeyPointer;
    currentTouch = keys;
    textInputSelected = SelectionHasTextInput();

    const bool down = KeyWentDown(submitKey) || KeyWentDown(submitKeyAlt);
    const bool up = KeyWentUp(submitKey) || KeyWentUp(submitKeyAlt);
    if (down || up)
    {
        keys->current = *s_Selection;
        ProcessTouch(down, up);
    }

    int32_t vertical = 0;
    int32_t horizontal = 0;
    if (keyboardInput)
    {
        // While a text input is selected W, A, S and D are text to be typed, so only the arrow
        // keys give directions.
        if (*textInputSelected)
        {
            vertical = KeyDirection(kKeyUp, kKeyDown);
            horizontal = KeyDirection(kKeyRight, kKeyLeft);
        }
        else
        {
            vertical = KeyDirection(kKeyW, kKeyUp, kKeyS, kKeyDown);
            horizontal = KeyDirection(kKeyD, kKeyRight, kKeyA, kKeyLeft);
        }
    }
    if (controllerInput)
    {
        if (!brisol::IsNullOrEmpty(verticalAxis.Get()))
            vertical += AxisDirection(verticalAxis);
        if (!brisol::IsNullOrEmpty(horizontalAxis.Get()))
            horizontal += AxisDirection(horizontalAxis);
    }
    // Only the sign matters: a key and the axis both pointing up add to 2 and still send one
    // OnKey, while opposite directions cancel out and send none. W and S arrive as the arrow key
    // codes, so receivers need to know just those.
    if (vertical != 0)
        Notify(*s_Selection, Literals::kOnKey, brisol::Box<int32_t>(vertical > 0 ? kKeyUp : kKeyDown));
    if (horizontal != 0)
        Notify(*s_Selection, Literals::kOnKey, brisol::Box<int32_t>(horizontal > 0 ? kKeyRight : kKeyLeft));
    if (keyboardInput && Input::GetKeyDownInt(kKeyTab))
        Notify(*s_Selection, Literals::kOnKey, brisol::Box<int32_t>(kKeyTab));
    // Whatever key is bound to cancel, receivers get the Escape code.
    if (KeyWentDown(cancelKey))
        Notify(*s_Selection, Literals::kOnKey, brisol::Box<int32_t>(kKeyEscape));
    if (KeyWentDown(cancelKeyAlt))
        Notify(*s_Selection, Literals::kOnKey, brisol::Box<int32_t>(kKeyEscape));
    currentTouch = nullptr;
}

// Press comes before release, so a pointer that goes down and up within one frame still produces a
// complete click.
void UICamera::ProcessTouch(bool pressed, bool released)
{
    if (pressed)
        ProcessPress();
    else
        ProcessMove();
    if (released)
        ProcessRelease();
}

// Starts a gesture by fixing the object that its later drag and release messages go to. Pressing
// something other than the selection, empty space included, clears the selection; ProcessRelease
// selects the new object if the pointer is let go on it.
void UICamera::ProcessPress()
{
    Ref<UICameraPointerState> touch = *currentTouch;
    if (tooltipTarget)
        ShowTooltip(false);
    touch->pressed = touch->current;
    // Reset before OnPress is sent, so a receiver that changes the click mode through currentTouch
    // is not overwritten.
    touch->clickMode = ClickMode::Always;
    touch->totalDelta = Vector2(0.0f, 0.0f);
    touch->dragging = false;
    Notify(touch->pressed, Literals::kOnPress, brisol::Box<bool>(true));
    if (touch->pressed != *s_Selection)
    {
        if (tooltipTarget)
            ShowTooltip(false);
        set_selectedObject(nullptr);
    }
}

// Adds up the movement since the press and sends OnDrag once it exceeds the threshold. It measures
// the distance from the starting point, not the path travelled, so moving back reduces it until a
// drag has begun. Does nothing without a pressed object or movement.
void UICamera::ProcessMove()
{
    Ref<UICameraPointerState> touch = *currentTouch;
    if (!touch->pressed || touch->delta.get_magnitude() == 0.0f)
        return;
    // Thresholds stay in single precision: a movement of exactly the
    // threshold must not start a drag.
    const bool mouse = touch == (*s_MousePointers)->get_Item(0);
    // Only the state of the first mouse button uses the mouse thresholds; the other buttons use
    // those for touch.
    const float drag = mouse ? mouseDragThreshold : touchDragThreshold;
    const float click =
        mouse ? mouseClickThreshold
              : std::max(touchClickThreshold, 0.1f * static_cast<float>(OrvexEngine::Screen::get_height()));
    touch->totalDelta = touch->totalDelta + touch->delta;
    const float moved = touch->totalDelta.get_magnitude();
    if (!touch->dragging && drag < moved)
    {
        touch->dragging = true;
        // The first OnDrag carries the whole movement since the press, so a dragged object does
        // not lag behind by the threshold distance.
        touch->delta = touch->totalDelta;
    }
    if (!touch->dragging)
        return;
    if (tooltipTarget)
        ShowTooltip(false);
    // Read before OnDrag so that a click already ruled out stays ruled out, even if the receiver
    // sets another mode. Otherwise UnlessMoved turns to None beyond the click distance, while
    // Always still clicks after a drag.
    const ClickMode before = touch->clickMode;
    Notify(touch->pressed, Literals::kOnDrag, brisol::Box<Vector2>(touch->delta));
    if (before == ClickMode::None)
        touch->clickMode = ClickMode::None;
    else if (click < moved && touch->clickMode == ClickMode::UnlessMoved)
        touch->clickMode = ClickMode::None;
}

// Ends the gesture: a release over the pressed object selects and clicks it, and a release
// elsewhere sends OnDrop to the object there, with the pressed object as argument. Without a
// pressed object only the tooltip and the state are cleared.
void UICamera::ProcessRelease()
{
    Ref<UICameraPointerState> touch = *currentTouch;
    if (tooltipTarget)
        ShowTooltip(false);
    if (Ref<GameObject> pressedObject = touch->pressed)
    {
        Notify(pressedObject, Literals::kOnPress, brisol::Box<bool>(false));
        // Sent again after OnPress false so that an object still under the mouse can return to its
        // hover look. This goes around SetHighlight and leaves the count alone.
        if (mouseInput && pressedObject == *s_HoveredObject)
            Notify(pressedObject, Literals::kOnHover, brisol::Box<bool>(true));
        if (pressedObject == touch->current)
        {
            if (pressedObject != *s_Selection)
            {
                s_Selection = pressedObject;
                Notify(pressedObject, Literals::kOnSelect, brisol::Box<bool>(true));
            }
            else
                s_Selection = pressedObject;
            if (touch->clickMode != ClickMode::None)
            {
                const float now = OrvexEngine::Time::get_realtimeSinceStartup();
                Notify(pressedObject, Literals::kOnClick, nullptr);
                // A mouse button clicking at 5.0 and 5.2 sends OnClick both times and adds
                // OnDoubleClick the second time. A third click at 5.4 is again within 0.25 seconds
                // of the last, so it sends another.
                if (now < touch->lastClickTime + kDoubleClickSeconds)
                    Notify(pressedObject, Literals::kOnDoubleClick, nullptr);
                touch->lastClickTime = now;
            }
        }
        else
            Notify(touch->current, Literals::kOnDrop, pressedObject);
    }
    touch->dragging = false;
    touch->pressed = nullptr;
}

void UICamera::ShowTooltip(bool show)
{
    tooltipTime = 0.0f;
    Notify(tooltipTarget, Literals::kOnTooltip, brisol::Box<bool>(show));
    // Cleared after the message, which still needs the target. Callers test this field to tell
    // whether a tooltip is showing.
    if (!show)
        tooltipTarget = nullptr;
}

} // namespace Toolkit
