/*
 * Puts two fixed text keys on the status bar and then runs the base screen's showing; without a
 * manager or a status bar the titles are skipped and the screen still shows.
 */
#include "game/screens/TitledScreen.h"

#include "game/common/ScreenNames.h"
#include "game/screens/StatusBar.h"
#include "game/screens/UIManager.h"

namespace Game
{
BRISOL_REGISTER(TitledScreen, "Bilm", "Game")
void TitledScreen::Bind(brisol::ClassBuilder<TitledScreen>&) {}

void TitledScreen::Show()
{
    const brisol::Ref<UIManager> manager = *UIManager::Instance;
    if (manager && manager->statusBar)
        manager->statusBar->SetTitle(brisol::NewStringFromUTF8(ScreenNames::kTitledScreenTitleKey),
                                     brisol::NewStringFromUTF8(ScreenNames::kTitledScreenSubtitleKey));
    GameScreen::Show();
}
} // namespace Game
