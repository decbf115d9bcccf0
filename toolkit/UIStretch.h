#pragma once

// Scales an object to the size of the screen, a panel's clip area or a
// widget, across, down, both or both by the height; under a root of fixed
// height the sizes are in that height's pixels.

#include "scriptapi/Camera.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Transform.h"
#include "scriptapi/Vector2.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UIRoot.h"
#include "toolkit/UIWidget.h"

#include <cstdint>

namespace Toolkit
{

enum class StretchStyle : int32_t
{
    None = 0,
    Horizontal = 1,
    Vertical = 2,
    Both = 3,
    BasedOnHeight = 4,
};

class UIStretch : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(UIStretch, OrvexEngine::MonoBehaviour)

public:
    void ctor();
    void Start();
    void Update();

    brisol::Ref<OrvexEngine::Camera> containerCamera;
    brisol::Ref<UIWidget> containerWidget;
    brisol::Ref<UIPanel> containerPanel;
    StretchStyle style;
    OrvexEngine::Vector2 sizeFraction;
    brisol::Ref<OrvexEngine::Transform> stretchTransform;
    brisol::Ref<UIRoot> root;
};

} // namespace Toolkit
BRISOL_ENUM(Toolkit::StretchStyle)
