#include "game/screens/ContentListScreen.h"

#include "game/screens/ConfirmDialog.h"
#include "game/screens/PrefabResources.h"
#include "game/screens/StoreTabScreen.h"
#include "game/screens/UIManager.h"

namespace Game
{
BRISOL_REGISTER(ContentListScreen, "Bilm", "Game")
void ContentListScreen::Bind(brisol::ClassBuilder<ContentListScreen>& c)
{
    c.Field("selectedTab", &ContentListScreen::selectedTab);
    c.Method<&ContentListScreen::OnBuyConfirmed>("OnBuyConfirmed");
    c.Method<&ContentListScreen::OnBuyCancelled>("OnBuyCancelled");
    c.Method<&ContentListScreen::OnDestroy>("OnDestroy");
}

void ContentListScreen::AddAnswerHandlers()
{
    RemoveAnswerHandlers();
    ConfirmDialog::SetAnswerHandlers<&ContentListScreen::OnBuyConfirmed, &ContentListScreen::OnBuyCancelled>(
        brisol::Ref<ContentListScreen>(this), true);
}

void ContentListScreen::RemoveAnswerHandlers()
{
    ConfirmDialog::SetAnswerHandlers<&ContentListScreen::OnBuyConfirmed, &ContentListScreen::OnBuyCancelled>(
        brisol::Ref<ContentListScreen>(this), false);
}

// The dialog's answers are class-wide: a screen gone with its question open
// must not answer the next one.
void ContentListScreen::OnDestroy()
{
    RemoveAnswerHandlers();
}

void ContentListScreen::OnBuyConfirmed()
{
    RemoveAnswerHandlers();
    Hide();
    const brisol::Ref<UIManager> manager = *UIManager::Instance;
    if (!manager || !PrefabResources::Alive(brisol::Ref<brisol::Object>(manager->screen6.Get())))
        return;
    manager->screen6->SetSelectedTab(StoreTabScreen::kCurrencyTab);
    manager->screen6->Show();
}

void ContentListScreen::OnBuyCancelled()
{
    RemoveAnswerHandlers();
}
} // namespace Game
