#pragma once

// Fades a group of widgets with one number: each widget's alpha becomes the
// alpha it had at start times `alpha`. While the group is partly transparent
// its colliders and message buttons are off; fully transparent, its
// children can be deactivated; fully opaque again, the colliders and the
// buttons it switched off come back.

#include "platform/brisol/List.h"
#include "scriptapi/Collider.h"
#include "scriptapi/MonoBehaviour.h"
#include "toolkit/UIButtons.h"
#include "toolkit/UIWidget.h"

#include <cstdint>

namespace Toolkit
{

class UIPanelAlpha : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(UIPanelAlpha, OrvexEngine::MonoBehaviour)

public:
    void ctor();
    void Start();
    void Update();

    float alpha;
    brisol::Ref<brisol::ArrayOf<brisol::Ref<OrvexEngine::Collider>>> colliders;
    brisol::Ref<brisol::ArrayOf<brisol::Ref<UIWidget>>> widgets;
    brisol::Ref<brisol::ArrayOf<float>> baseAlphas;
    float lastAlpha;
    // 0 hidden, 1 fading, 2 opaque.
    int32_t level;
    bool deactivateWhenHidden;
    bool enableCollidersWhenOpaque;
    bool disableCollidersWhenFading;
    // The buttons switched off when the group left full opacity.
    brisol::Ref<brisol::List<brisol::Ref<UIButtonMessage>>> switchedButtons;

private:
    void ApplyAlpha();
    void SetColliders(bool enabled);
    void SetChildrenActive(bool active);
    void SwitchButtonsOff();
    void SwitchButtonsOn();
};

} // namespace Toolkit
