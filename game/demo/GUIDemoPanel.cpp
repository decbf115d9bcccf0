#include "game/demo/GUIDemoPanel.h"

#include "platform/brisol/ClassLibrary.h"
#include "scriptapi/Debug.h"
#include "scriptapi/SendMouseEvents.h"

namespace Game
{

BRISOL_REGISTER(GUIDemoPanel, "Bilm", "Game")
void GUIDemoPanel::Bind(brisol::ClassBuilder<GUIDemoPanel>& c)
{
    c.Method<&GUIDemoPanel::OnMouseDown>(OrvexEngine::MouseMessages::kPress);
    c.Method<&GUIDemoPanel::OnMouseUp>(OrvexEngine::MouseMessages::kRelease);
}

void GUIDemoPanel::OnMouseDown()
{
    OrvexEngine::Debug::Log(brisol::NewStringFromUTF8(kPressedLine));
}

void GUIDemoPanel::OnMouseUp()
{
    OrvexEngine::Debug::Log(brisol::NewStringFromUTF8(kReleasedLine));
}

} // namespace Game
