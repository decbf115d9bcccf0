#include "game/screens/NotifyPanel.h"

#include "game/common/ScreenNames.h"
#include "game/screens/PrefabResources.h"
#include "platform/brisol/Boxing.h"
#include "toolkit/UITools.h"

namespace Game
{
BRISOL_REGISTER(NotifyPanel, "Bilm", "Game")
void NotifyPanel::Bind(brisol::ClassBuilder<NotifyPanel>& c)
{
    c.Field("target", &NotifyPanel::target);
    c.Method<&NotifyPanel::Open>("Open");
    c.Method<&NotifyPanel::OnClose>("OnClose");
}

void NotifyPanel::Open(brisol::Ref<OrvexEngine::GameObject> notified)
{
    target = notified;
    Toolkit::UITools::SetActive(get_gameObject(), true);
}

void NotifyPanel::OnClose()
{
    CloseNotice(*this, target);
}

void CloseNotice(GameScreen& notice, brisol::Ref<OrvexEngine::GameObject>& opener)
{
    Toolkit::UITools::SetActive(notice.get_gameObject(), false);
    // A second dismissal before the next Open (the button and the back key
    // in one frame) would move the opener on twice.
    const brisol::Ref<OrvexEngine::GameObject> notified = opener;
    opener = nullptr;
    if (PrefabResources::Alive(brisol::Ref<brisol::Object>(notified.Get())))
        notified->SendMessage(brisol::NewStringFromUTF8(ScreenNames::kCloseMessage), brisol::Box(true),
                              OrvexEngine::SendMessageOptions::RequireReceiver);
}
} // namespace Game
