#pragma once

// The toolkit's event camera: it turns touches, the mouse, keys and
// controller axes into UI events sent by name to the objects hit. Every one
// that woke is listed by camera depth, highest first: the first enabled one
// handles input, and all of them take part in raycasts, so a layer finds the
// camera that draws it. Objects are highlighted with a count per object so
// hover and keyboard selection can highlight the same one, and hear OnHover
// when the count leaves or reaches zero.

#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Dictionary.h"
#include "platform/brisol/List.h"
#include "scriptapi/Camera.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/RaycastHit.h"
#include "scriptapi/Vector2.h"
#include "scriptapi/Vector3.h"

#include <cstdint>

namespace Toolkit
{

enum class ClickMode : int32_t
{
    None = 0,
    Always = 1,
    UnlessMoved = 2,
};

// One pointer: a mouse button, a finger or the submit keys.
class UICameraPointerState : public brisol::Object
{
    BRISOL_CLASS(UICameraPointerState, brisol::Object)

public:
    void ctor();

    OrvexEngine::Vector2 position;
    OrvexEngine::Vector2 delta;
    OrvexEngine::Vector2 totalDelta;
    brisol::Ref<OrvexEngine::Camera> pressCamera;
    brisol::Ref<OrvexEngine::GameObject> current;
    brisol::Ref<OrvexEngine::GameObject> pressed;
    float lastClickTime;
    ClickMode clickMode;
    bool justBegan;
    bool dragging;
};

class UICameraHighlightEntry : public brisol::Object
{
    BRISOL_CLASS(UICameraHighlightEntry, brisol::Object)

public:
    brisol::Ref<OrvexEngine::GameObject> target;
    int32_t count;
};

class UICamera : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(UICamera, OrvexEngine::MonoBehaviour)

public:
    using CameraList = brisol::List<brisol::Ref<UICamera>>;
    using HighlightList = brisol::List<brisol::Ref<UICameraHighlightEntry>>;
    using PointerMap = brisol::Dictionary<int32_t, brisol::Ref<UICameraPointerState>>;
    using PointerList = brisol::List<brisol::Ref<UICameraPointerState>>;

    void ctor();

    brisol::Ref<OrvexEngine::Camera> get_cachedCamera();
    bool get_isActiveHandler();
    static brisol::Ref<UICamera> get_activeHandler();
    static brisol::Ref<OrvexEngine::Camera> get_mainCamera();
    static brisol::Ref<OrvexEngine::GameObject> get_selectedObject() { return *s_Selection; }
    static void set_selectedObject(brisol::Ref<OrvexEngine::GameObject> value);
    static brisol::Ref<OrvexEngine::GameObject> get_mouseTarget();
    static brisol::Ref<UICamera> FindForLayer(int32_t layer);
    static int32_t CompareByDepth(const brisol::Ref<UICamera>& a, const brisol::Ref<UICamera>& b);
    static bool IsHighlighted(const brisol::Ref<OrvexEngine::GameObject>& target);
    static void SetHighlight(brisol::Ref<OrvexEngine::GameObject> target, bool on);
    static void ClearHighlights();
    static void Notify(const brisol::Ref<OrvexEngine::GameObject>& target, const char* message,
                       brisol::Ref<brisol::Object> argument);
    static bool Raycast(OrvexEngine::Vector3 screenPosition, OrvexEngine::RaycastHit& hit);
    static int32_t KeyDirection(int32_t up, int32_t down);
    static int32_t KeyDirection(int32_t up, int32_t upAlt, int32_t down, int32_t downAlt);
    static int32_t AxisDirection(const brisol::Ref<brisol::String>& axis);

    brisol::Ref<UICameraPointerState> GetPointer(int32_t id);
    void RemovePointer(int32_t id);

    void Awake();
    void OnDestroy();
    void FixedUpdate();
    void Update();

    bool mouseInput;
    bool touchInput;
    bool multiTouch;
    bool keyboardInput;
    bool controllerInput;
    int32_t eventMask;
    bool clipRaycastsToPanels;
    float tooltipDelay;
    bool persistentTooltip;
    float mouseDragThreshold;
    float mouseClickThreshold;
    float touchDragThreshold;
    float touchClickThreshold;
    float rayLength;
    brisol::Ref<brisol::String> scrollAxis;
    brisol::Ref<brisol::String> verticalAxis;
    brisol::Ref<brisol::String> horizontalAxis;
    int32_t submitKey;
    int32_t submitKeyAlt;
    int32_t cancelKey;
    int32_t cancelKeyAlt;
    brisol::Ref<PointerMap> touches;
    brisol::Ref<OrvexEngine::GameObject> tooltipTarget;
    brisol::Ref<OrvexEngine::Camera> cameraCache;
    float tooltipTime;
    bool inEditor;

    // Read by receivers while an event is delivered.
    static brisol::ClassStatic<OrvexEngine::Vector2> lastPointerPosition;
    static brisol::ClassStatic<OrvexEngine::RaycastHit> lastHit;
    static brisol::ClassStatic<brisol::Ref<UICamera>> current;
    static brisol::ClassStatic<brisol::Ref<OrvexEngine::Camera>> currentCamera;
    static brisol::ClassStatic<int32_t> currentTouchID;
    static brisol::ClassStatic<brisol::Ref<UICameraPointerState>> currentTouch;
    static brisol::ClassStatic<bool> textInputSelected;
    static brisol::ClassStatic<brisol::Ref<OrvexEngine::GameObject>> eventObserver;
    static brisol::ClassStatic<brisol::Ref<OrvexEngine::GameObject>> fallbackTarget;

private:
    brisol::Ref<OrvexEngine::GameObject> PointerTarget(OrvexEngine::Vector3 screenPosition);
    void ProcessMouse();
    void ProcessTouches();
    void ProcessKeys();
    void ProcessTouch(bool pressed, bool released);
    void ProcessPress();
    void ProcessMove();
    void ProcessRelease();
    void ShowTooltip(bool show);
    static bool SelectionHasTextInput();

    static brisol::ClassStatic<brisol::Ref<CameraList>> s_Cameras;
    static brisol::ClassStatic<brisol::Ref<HighlightList>> s_Highlights;
    static brisol::ClassStatic<brisol::Ref<OrvexEngine::GameObject>> s_Selection;
    static brisol::ClassStatic<brisol::Ref<PointerList>> s_MousePointers;
    static brisol::ClassStatic<brisol::Ref<OrvexEngine::GameObject>> s_HoveredObject;
    static brisol::ClassStatic<brisol::Ref<UICameraPointerState>> s_KeyPointer;
    static brisol::ClassStatic<float> s_NextAxisTime;
};

} // namespace Toolkit
BRISOL_ENUM(Toolkit::ClickMode)
