/*
 * Registers the panel that woke last as the shared instance and passes progress values to its
 * slider; with no live panel or slider, a value is dropped.
 */
#include "game/screens/LanguageDownloadPanel.h"

#include "game/screens/PrefabResources.h"

namespace Game
{
using brisol::Ref;

BRISOL_REGISTER(LanguageDownloadPanel, "Bilm", "Game")
void LanguageDownloadPanel::Bind(brisol::ClassBuilder<LanguageDownloadPanel>& c)
{
    c.Field("progressBar", &LanguageDownloadPanel::progressBar);
    c.Method<&LanguageDownloadPanel::Awake>("Awake");
    c.Method<&LanguageDownloadPanel::OnDestroy>("OnDestroy");
    c.Method<&LanguageDownloadPanel::SetProgress>("SetProgress");
    c.Method<&LanguageDownloadPanel::SetVisible>("SetVisible");
}

void LanguageDownloadPanel::Awake()
{
    Instance = Ref<LanguageDownloadPanel>(this);
    Logger = std::make_shared<GameLogger>(GetClass()->GetFullName());
}

// A panel that goes takes no more progress.
void LanguageDownloadPanel::OnDestroy()
{
    // Only the registered panel clears the entry. If a newer panel woke before this one was
    // destroyed, the newer one stays reachable.
    if ((*Instance).Get() == this)
        Instance = nullptr;
}

void LanguageDownloadPanel::SetProgress(float value)
{
    const Ref<LanguageDownloadPanel> panel = *Instance;
    // The panel is tested first, because the second test already reads its field.
    if (!PrefabResources::Alive(Ref<brisol::Object>(panel.Get())) ||
        !PrefabResources::Alive(Ref<brisol::Object>(panel->progressBar.Get())))
        return;
    panel->progressBar->Set(value, false);
}
} // namespace Game
