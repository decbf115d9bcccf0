/*
 * SetCount drives either one badge of a numbered set or a single marker, depending on whether all
 * three lists hold the index. The numbered path switches widgets directly, while the single path
 * stores its state in Shown and derives the marker and label from it.
 */
#include "game/gameplay/BadgeDisplay.h"

#include "platform/brisol/Exception.h"
#include "platform/brisol/New.h"

#include <algorithm>
#include <string>

namespace Game
{

BRISOL_REGISTER(BadgeDisplay, "Bilm", "Game")
void BadgeDisplay::Bind(brisol::ClassBuilder<BadgeDisplay>& c)
{
    c.Field("Marker", &BadgeDisplay::Marker);
    c.Field("Label", &BadgeDisplay::Label);
    c.Field("Backgrounds", &BadgeDisplay::Backgrounds);
    c.Field("CountLabels", &BadgeDisplay::CountLabels);
    c.Field("Marks", &BadgeDisplay::Marks);
    c.Field("LastCount", &BadgeDisplay::LastCount);
    c.Method<&BadgeDisplay::get_LastCount>("get_LastCount");
    c.Method<&BadgeDisplay::SetCount>("SetCount");
}

void BadgeDisplay::ctor()
{
    Shown = kHidden;
    LastCount = -1;
    // The lists start empty, so a display nobody fills takes the single-badge path.
    Backgrounds = brisol::New<WidgetList>();
    CountLabels = brisol::New<LabelList>();
    Marks = brisol::New<WidgetList>();
}

bool BadgeDisplay::HoldsNumbered(int32_t index) const
{
    // The index must fit the shortest of the three lists, since ShowNumbered reads all of them
    // without further checks.
    return index >= 0 && !Backgrounds.IsNull() && !CountLabels.IsNull() && !Marks.IsNull() &&
           index < Backgrounds->get_Count() && index < CountLabels->get_Count() && index < Marks->get_Count();
}

void BadgeDisplay::ShowNumbered(int32_t index, int32_t value)
{
    const bool shown = value >= 0;
    // A value of 4 shows the background and "4", 12 shows the background and the mark, and -1
    // switches all three off.
    const bool number = value >= 1 && value <= kLargestShown;
    Backgrounds->get_Item(index)->set_enabled(shown);
    const brisol::Ref<Toolkit::UITextLabel> label = CountLabels->get_Item(index);
    label->set_enabled(number);
    if (number)
        label->set_text(brisol::NewStringFromUTF8(std::to_string(value).c_str()));
    Marks->get_Item(index)->set_enabled(shown && !number);
}

void BadgeDisplay::SetCount(int32_t index, int32_t value)
{
    LastCount = value;
    if (HoldsNumbered(index))
    {
        ShowNumbered(index, value);
        return;
    }
    if (index != 0)
        brisol::Raise<brisol::ArgumentOutOfRangeException>("A badge display holds badge 0 only");
    // A value of 12 is stored as 9, and -5 as kHidden. Zero keeps the marker active but leaves the
    // label blank.
    Shown = value < 0 ? kHidden : std::min(value, kLargestShown);
    if (!Marker.IsNull())
        Marker->SetActive(Shown != kHidden);
    if (!Label.IsNull())
        Label->set_text(brisol::NewStringFromUTF8(Shown > 0 ? std::to_string(Shown).c_str() : ""));
}
} // namespace Game
