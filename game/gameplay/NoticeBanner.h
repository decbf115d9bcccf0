#pragma once

// NoticeBanner: the banner that slides in from above the screen to show a
// number and slides back out. It starts with both its positions at the
// origin; each showing sets their heights (the screen's height when hidden,
// 375 when shown).

#include "scriptapi/Component.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Transform.h"
#include "scriptapi/Vector3.h"

namespace Game
{

class NoticeBanner : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(NoticeBanner, OrvexEngine::MonoBehaviour)

public:
    void ctor();

    bool busy = false;
    OrvexEngine::Vector3 hiddenPosition;
    OrvexEngine::Vector3 shownPosition;
    // The banner's own transform, cached when it wakes.
    brisol::Ref<OrvexEngine::Transform> ownTransform;
    // The text label of the child that shows the number, cached when it wakes.
    brisol::Ref<OrvexEngine::Component> label;
};

} // namespace Game
