/*
 * Supplies the panels' shared call log and registers the panel classes with the script runtime;
 * OnGUI appends to the log before it runs the hook, so an entry is kept even when the hook raises
 * or destroys its component.
 */
#include "GUIFrameFixture.h"

#include "platform/brisol/EnumText.h"
#include "scriptapi/Event.h"
#include "scriptapi/GUITargetAttribute.h"

namespace GUIFrame
{
std::vector<std::string>& Seen()
{
    static std::vector<std::string> seen;
    return seen;
}

std::vector<std::string> TakeSeen()
{
    std::vector<std::string> taken;
    taken.swap(Seen());
    return taken;
}

void Panel::OnGUI()
{
    brisol::Ref<OrvexEngine::Event> current = OrvexEngine::Event::get_current();
    Seen().push_back(name + ":" +
                     brisol::EnumToText(brisol::ClassOf<OrvexEngine::EventType>(),
                                        static_cast<int64_t>(current->get_type())));
    if (onGUI)
        onGUI(*this);
}

BRISOL_REGISTER(Panel, "Bilm", "GUIFrame")
void Panel::Bind(brisol::ClassBuilder<Panel>&) {}

BRISOL_REGISTER(SecondScreenPanel, "Bilm", "GUIFrame")
void SecondScreenPanel::Bind(brisol::ClassBuilder<SecondScreenPanel>& c)
{
    // The 6 is a bit mask, 2 + 4, one bit each for displays 1 and 2.
    c.Method<&SecondScreenPanel::OnGUI>("OnGUI").Attribute<OrvexEngine::GUITargetDisplays<6>>();
}
} // namespace GUIFrame
