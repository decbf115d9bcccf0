/*
 * Open remembers the object to answer and shows the panel; OnClose hands that same object to
 * CloseNotice, so target has to stay unchanged while the panel is up.
 */
#include "game/screens/DownloadFailedPanel.h"

#include "game/screens/NotifyPanel.h"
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
    CloseNotice(*this, target);
}
} // namespace Game
