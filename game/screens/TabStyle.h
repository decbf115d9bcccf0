#pragma once

// TabStyle: the look of a tab button, taken from a template button of the
// prefab (one for the selected tab, one for the others). Applying it tweens
// each part of a button to that look; the selected tab's label grows and
// its own taps are switched off.

#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Object.h"
#include "scriptapi/Color.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Vector3.h"

namespace Game
{
class TabStyle : public brisol::Object
{
    BRISOL_CLASS(TabStyle, brisol::Object)

public:
    // The children every tab button carries.
    static constexpr char kBackgroundChild[] = "Background";
    static constexpr char kSecondBackgroundChild[] = "Background2";
    static constexpr char kIconChild[] = "Icon";
    static constexpr char kLabelChild[] = "Label";
    static constexpr char kMarkerChild[] = "Marker";
    static constexpr char kTintedChild[] = "Tint";
    static constexpr char kHighlightChild[] = "Highlight";
    static constexpr int32_t kEase = 14;

    void ctor(brisol::Ref<OrvexEngine::GameObject> templateButton);
    // The label scale passed is the label's scale as the screen woke; the
    // selected factor applies to it, never to the label's current scale.
    static void Apply(brisol::Ref<OrvexEngine::GameObject> button, brisol::Ref<TabStyle> style,
                      float duration, bool selected, OrvexEngine::Vector3 labelScale);

    static inline brisol::ClassStatic<float> selectedScale{1.4f};

    OrvexEngine::Vector3 backgroundScale;
    OrvexEngine::Vector3 secondBackgroundScale;
    OrvexEngine::Vector3 iconPosition;
    OrvexEngine::Vector3 labelScale;
    OrvexEngine::Vector3 markerPosition;
    OrvexEngine::Color tint;
};
} // namespace Game
