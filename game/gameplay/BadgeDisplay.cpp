#include "game/gameplay/BadgeDisplay.h"

#include "platform/brisol/Exception.h"

#include <algorithm>
#include <string>

namespace Game
{

BRISOL_REGISTER(BadgeDisplay, "Bilm", "Game")
void BadgeDisplay::Bind(brisol::ClassBuilder<BadgeDisplay>& c)
{
    c.Field("Marker", &BadgeDisplay::Marker);
    c.Field("Label", &BadgeDisplay::Label);
    c.Method<&BadgeDisplay::SetCount>("SetCount");
}

void BadgeDisplay::ctor()
{
    Shown = kHidden;
}

void BadgeDisplay::SetCount(int32_t index, int32_t value)
{
    if (index != 0)
        brisol::Raise<brisol::ArgumentOutOfRangeException>("A badge display holds badge 0 only");
    Shown = value < 0 ? kHidden : std::min(value, kLargestShown);
    if (!Marker.IsNull())
        Marker->SetActive(Shown != kHidden);
    if (!Label.IsNull())
        Label->set_text(brisol::NewStringFromUTF8(Shown > 0 ? std::to_string(Shown).c_str() : ""));
}
} // namespace Game
