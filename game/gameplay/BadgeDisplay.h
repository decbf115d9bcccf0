#pragma once

// A new-content badge: a marker object, shown or hidden, with an optional
// label for a small count. It holds one badge, badge index 0.

#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"
#include "toolkit/UITextLabel.h"

#include <cstdint>

namespace Game
{

class BadgeDisplay : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(BadgeDisplay, OrvexEngine::MonoBehaviour)

public:
    static constexpr int32_t kHidden = -1;
    static constexpr int32_t kLargestShown = 9;

    void ctor();
    // A negative value hides the badge, 0 shows it without a number, 1 to 9
    // show the number and anything larger shows 9. An index other than 0
    // raises ArgumentOutOfRangeException.
    void SetCount(int32_t index, int32_t value);

    brisol::Ref<OrvexEngine::GameObject> Marker;
    brisol::Ref<Toolkit::UIGameLabel> Label;
    // What the badge shows: kHidden, 0 (a mark) or the count.
    int32_t Shown;
};
} // namespace Game
