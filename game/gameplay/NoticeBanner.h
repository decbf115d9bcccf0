#pragma once

// NoticeBanner: the banner that slides in from above the screen to show a
// number, stays two seconds and slides back out. Others reach it by the
// message "Show" with the number; a second notice while one shows is
// dropped. It starts with both its positions at the origin; each showing
// sets their heights (the screen's height when hidden, 375 when shown).

#include "platform/brisol/Enumerator.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Transform.h"
#include "scriptapi/Vector3.h"
#include "toolkit/UITextLabel.h"

namespace Game
{

class NoticeBanner : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(NoticeBanner, OrvexEngine::MonoBehaviour)

public:
    // The child holding the label, the notice's text, the closing tween's
    // message.
    static constexpr char kLabelChildName[] = "Label";
    static constexpr char kNoticeFormat[] = "+{0}";
    static constexpr char kHideMessage[] = "Hide";

    void ctor();
    void Awake();
    void Show(int32_t value);
    void Hide();
    brisol::Ref<brisol::IEnumerator> ShowRoutine();

    bool busy = false;
    OrvexEngine::Vector3 hiddenPosition;
    OrvexEngine::Vector3 shownPosition;
    // The banner's own transform, cached when it wakes.
    brisol::Ref<OrvexEngine::Transform> ownTransform;
    // The text label of the child that shows the number, cached when it wakes.
    brisol::Ref<Toolkit::UITextLabel> label;
};

} // namespace Game
