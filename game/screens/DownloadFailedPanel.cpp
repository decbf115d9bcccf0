#include "game/screens/DownloadFailedPanel.h"

#include "game/common/ScreenNames.h"
#include "game/screens/PrefabResources.h"
#include "platform/brisol/Boxing.h"
#include "toolkit/UITools.h"

namespace Game
{
BRISOL_REGISTER(DownloadFailedPanel, "Bilm", "Game")
void DownloadFailedPanel::Bind(brisol::ClassBuilder<DownloadFailedPanel>& c)
{
    c.Field("target", &DownloadFailedPanel::target);
    c.Method<&DownloadFailedPanel::Open>("Open");
    c.Method<&DownloadFailedPanel::OnClose>("OnClose");
}

void DownloadFailedPanel::Open(brisol::Ref<OrvexEngine::GameObject> notified)
{
    target = notified;
    Toolkit::UITools::SetActive(get_gameObject(), true);
}

void DownloadFailedPanel::OnClose()
{
    Toolkit::UITools::SetActive(get_gameObject(), false);
    if (PrefabResources::Alive(brisol::Ref<brisol::Object>(target.Get())))
        target->SendMessage(brisol::NewStringFromUTF8(ScreenNames::kCloseMessage), brisol::Box(true),
                            OrvexEngine::SendMessageOptions::RequireReceiver);
}
} // namespace Game
