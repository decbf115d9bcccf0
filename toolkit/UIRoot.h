#pragma once

// Screen layout: the root scales the whole UI hierarchy so that one unit is
// one pixel of a fixed virtual height or of the real screen height; the
// anchor keeps an object at a side or corner of the screen, of a panel's
// clip area or of a widget. Both recompute every frame and write only on
// change. The root does the work of an orthographic-size camera below it,
// which it switches off.

#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/List.h"
#include "scriptapi/Camera.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Rect.h"
#include "scriptapi/Transform.h"
#include "scriptapi/Vector2.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UIWidget.h"

#include <cstdint>

namespace Toolkit
{

class UIRoot : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(UIRoot, OrvexEngine::MonoBehaviour)

public:
    using RootList = brisol::List<brisol::Ref<UIRoot>>;

    void ctor();
    static brisol::Ref<RootList> get_roots() { return *s_Roots; }
    static void Broadcast(brisol::Ref<brisol::String> functionName);
    static void Broadcast(brisol::Ref<brisol::String> functionName, brisol::Ref<brisol::Object> parameter);

    void Awake();
    void OnDestroy();
    void Start();
    void Update();

    bool followScreen;
    int32_t fixedHeight;
    brisol::Ref<OrvexEngine::Transform> rootTransform;

private:
    static brisol::ClassStatic<brisol::Ref<RootList>> s_Roots;
};

enum class AnchorSide : int32_t
{
    BottomLeft = 0,
    Left = 1,
    TopLeft = 2,
    Top = 3,
    TopRight = 4,
    Right = 5,
    BottomRight = 6,
    Bottom = 7,
    Center = 8,
};

class UIAnchor : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(UIAnchor, OrvexEngine::MonoBehaviour)

public:
    void ctor();
    void Start();
    void Update();

    bool platformHalfPixel;
    brisol::Ref<OrvexEngine::Camera> containerCamera;
    brisol::Ref<UIWidget> containerWidget;
    brisol::Ref<UIPanel> containerPanel;
    AnchorSide side;
    bool useHalfPixel;
    float anchorDepth;
    OrvexEngine::Vector2 offsetFraction;
};

} // namespace Toolkit
BRISOL_ENUM(Toolkit::AnchorSide)
