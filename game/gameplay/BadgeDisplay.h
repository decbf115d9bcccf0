#pragma once

// Numbered badges: for each badge index a background, a count label and a
// mark, switched by SetCount (a count of 1 to 9 in the label, 0 or 10 and
// more the mark, a negative count nothing). A display without those lists
// is a single new-content badge: a marker object, shown or hidden, with an
// optional label for a count up to nine, badge index 0.

#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"
#include "platform/brisol/List.h"
#include "toolkit/UITextLabel.h"
#include "toolkit/UIWidget.h"

#include <cstdint>

namespace Game
{

class BadgeDisplay : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(BadgeDisplay, OrvexEngine::MonoBehaviour)

public:
    static constexpr int32_t kHidden = -1;
    static constexpr int32_t kLargestShown = 9;

    using WidgetList = brisol::List<brisol::Ref<Toolkit::UIWidget>>;
    using LabelList = brisol::List<brisol::Ref<Toolkit::UITextLabel>>;

    void ctor();
    // With the lists holding the index, the numbered badge. Otherwise the
    // single badge: a negative value hides it, 0 shows it without a number,
    // 1 to 9 show the number and anything larger shows 9; an index other
    // than 0 raises ArgumentOutOfRangeException.
    void SetCount(int32_t index, int32_t value);
    int32_t get_LastCount() const { return LastCount; }

    brisol::Ref<WidgetList> Backgrounds;
    brisol::Ref<LabelList> CountLabels;
    brisol::Ref<WidgetList> Marks;
    // The count of the latest SetCount, -1 before the first.
    int32_t LastCount;

    brisol::Ref<OrvexEngine::GameObject> Marker;
    brisol::Ref<Toolkit::UIGameLabel> Label;
    // What the badge shows: kHidden, 0 (a mark) or the count.
    int32_t Shown;

private:
    bool HoldsNumbered(int32_t index) const;
    void ShowNumbered(int32_t index, int32_t value);
};
} // namespace Game
