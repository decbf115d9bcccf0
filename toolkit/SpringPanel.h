#pragma once

// Scrolls a clipped panel towards a target local position with a
// frame-rate-independent spring on the real-time clock, moving the clip
// area the opposite way so the content slides under a fixed window, and
// stops, snapped to the target, once close enough. Without a panel on its
// object it reports that once and disables itself.

#include "scriptapi/GameObject.h"
#include "scriptapi/Transform.h"
#include "scriptapi/Vector3.h"
#include "toolkit/IgnoreTimeScale.h"
#include "toolkit/UIPanel.h"

namespace Toolkit
{

class UIDraggablePanel;

class SpringPanel : public IgnoreTimeScale
{
    BRISOL_CLASS(SpringPanel, IgnoreTimeScale)

public:
    void ctor();

    static brisol::Ref<SpringPanel> Begin(brisol::Ref<OrvexEngine::GameObject> gameObject,
                                          OrvexEngine::Vector3 position, float strength);
    void Start();
    void Update();

    OrvexEngine::Vector3 target;
    float strength;
    brisol::Ref<UIPanel> panel;
    brisol::Ref<OrvexEngine::Transform> transformCache;
    float threshold;
    brisol::Ref<UIDraggablePanel> draggablePanel;

private:
    bool FindPanel();
};

} // namespace Toolkit
