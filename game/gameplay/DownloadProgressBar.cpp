/*
 * Each update copies the download queue's progress into the component and, when a bar is set, onto
 * that bar's horizontal scale.
 */
#include "game/gameplay/DownloadProgressBar.h"

#include "game/gameplay/ContentDownloadQueue.h"
#include "scriptapi/Transform.h"

namespace Game
{
BRISOL_REGISTER(DownloadProgressBar, "Bilm", "Game")
void DownloadProgressBar::Bind(brisol::ClassBuilder<DownloadProgressBar>& c)
{
    c.Field("bar", &DownloadProgressBar::bar);
    c.Field("progress", &DownloadProgressBar::progress, brisol::kFieldPrivate);
    c.Method<&DownloadProgressBar::Update>("Update");
}

void DownloadProgressBar::Update()
{
    progress = ContentDownloadQueue::GetProgress();
    // Progress is already stored here, so it stays current without a bar.
    if (!bar)
        return;
    const brisol::Ref<OrvexEngine::Transform> stretched = bar->get_transform();
    const OrvexEngine::Vector3 scale = stretched->get_localScale();
    // Only y survives from the old scale: progress 0.25 gives x 25 and z 1.
    stretched->set_localScale(OrvexEngine::Vector3(progress * 100.0f, scale.y, 1.0f));
}
} // namespace Game
