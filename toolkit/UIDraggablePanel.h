#pragma once

// Scrolls the content of a clipped panel: moves the panel's transform and
// its clip area by opposite amounts, so the content slides under a fixed
// window. It keeps momentum after a release and decays it on the real-time
// clock, keeps the content inside the clip area (at once or with a panel
// spring), scrolls by the mouse wheel and scrolls to relative positions,
// and keeps two optional scroll bars in step both ways.
// Presses and drags come from the UI camera's events (forwarded by the
// content's items); its per-frame step runs in LateUpdate, after the frame's events. Without
// a panel on its object it reports that once and disables itself.

#include "platform/brisol/Delegate.h"
#include "scriptapi/Bounds.h"
#include "scriptapi/Plane.h"
#include "scriptapi/Transform.h"
#include "scriptapi/Vector2.h"
#include "scriptapi/Vector3.h"
#include "toolkit/IgnoreTimeScale.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UIScrollBar.h"

#include <cstdint>

namespace Toolkit
{

// Shared with the drag object and the draggable camera, which tell Direct
// from Momentum; the panel only asks for MomentumWithSpring.
enum class DragMode : int32_t
{
    Direct = 0,
    Momentum = 1,
    MomentumWithSpring = 2,
};

enum class BarVisibility : int32_t
{
    Always = 0,
    WhenScrollable = 1,
    WhileDragging = 2,
};

class DragFinishedHandler : public brisol::DelegateType<void>
{
    BRISOL_CLASS(DragFinishedHandler, brisol::MulticastDelegate)
};

class UIDraggablePanel : public IgnoreTimeScale
{
    BRISOL_CLASS(UIDraggablePanel, IgnoreTimeScale)

public:
    // No touch drags the panel.
    static constexpr int32_t kNoTouch = -10;

    void ctor();

    brisol::Ref<UIPanel> get_panel() const { return panel; }
    OrvexEngine::Bounds get_bounds();
    bool get_canScrollHorizontally();
    bool get_canScrollVertically();
    bool get_canDrag();
    OrvexEngine::Vector3 get_momentum() const { return momentum; }
    void set_momentum(OrvexEngine::Vector3 value);

    void Awake();
    void Start();
    void LateUpdate();

    bool KeepInBounds(bool instant);
    void StopSpring();
    void RefreshBars(bool recomputeBounds);
    void ScrollTo(float x, float y, bool refreshBars);
    void ResetPosition();
    // A bar moved by the user scrolls the content to match.
    void OnHorizontalBarChange(brisol::Ref<UIScrollBar> bar);
    void OnVerticalBarChange(brisol::Ref<UIScrollBar> bar);
    void MoveByLocal(OrvexEngine::Vector3 offset);
    void MoveByWorld(OrvexEngine::Vector3 offset);
    // The UI camera's press, drag and wheel of a pointer over the content.
    void Press(bool isPressed);
    void Drag(OrvexEngine::Vector2 delta);
    void Scroll(float delta);

    bool restrictToPanel;
    bool lockWhenContentFits;
    DragMode dragMode;
    OrvexEngine::Vector3 scale;
    float wheelFactor;
    float momentumGain;
    OrvexEngine::Vector2 resetPosition;
    bool resetPending;
    brisol::Ref<UIScrollBar> horizontalBar;
    brisol::Ref<UIScrollBar> verticalBar;
    BarVisibility barVisibility;
    brisol::Ref<DragFinishedHandler> dragFinishedHandler;
    brisol::Ref<OrvexEngine::Transform> transformCache;
    brisol::Ref<UIPanel> panel;
    OrvexEngine::Plane dragPlane;
    OrvexEngine::Vector3 lastHitPoint;
    bool pressed;
    OrvexEngine::Vector3 momentum;
    float wheelAmount;
    OrvexEngine::Bounds cachedBounds;
    bool boundsValid;
    bool canMove;
    bool ignoreBarEvents;
    int32_t dragTouchId;

private:
    bool RequirePanel();
    bool ActiveAndEnabled();
    bool Restricted();
    void FadeBars(float delta);
    void WriteBar(const brisol::Ref<UIScrollBar>& bar, float before, float after, bool fromTop);
};

} // namespace Toolkit

BRISOL_ENUM(Toolkit::DragMode)
BRISOL_ENUM(Toolkit::BarVisibility)
