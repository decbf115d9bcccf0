/*
 * Shows one page out of a list and, for PauseScreen, decides how the run goes on when the screen
 * closes. The opener sets the page, the mode and the revive flag beforehand, because Show reads
 * the page and Resume reads the other two. The back key ends in Resume, which acts on the run only
 * in mode 0 and hides the screen in every mode. Multi-touch is off between Show and Hide.
 */
#include "game/screens/PauseScreen.h"

#include "game/common/ScreenNames.h"
#include "game/screens/RevivePrompt.h"
#include "game/screens/RunHud.h"
#include "game/screens/UIManager.h"
#include "game/services/StateRegistry.h"
#include "scriptapi/Object.h"
#include "toolkit/UICamera.h"
#include "toolkit/UIDraggablePanel.h"
#include "toolkit/UITools.h"

namespace Game
{
namespace
{
using brisol::Ref;

bool Alive(const brisol::Object* object)
{
    return OrvexEngine::Object::op_Implicit(Ref<OrvexEngine::Object>::FromObject(const_cast<brisol::Object*>(object)));
}

// Turns every page off before turning one on, so no earlier page stays visible. With three pages,
// page 2 leaves just the last one on, while page 3 or -1 leaves them all off.
void ShowOnly(const Ref<PauseScreen::PageList>& pages, int32_t page)
{
    for (int32_t i = 0; pages && i < pages->get_Count(); ++i)
        Toolkit::UITools::SetActive(pages->get_Item(i), false);
    if (pages && page >= 0 && page < pages->get_Count())
        Toolkit::UITools::SetActive(pages->get_Item(page), true);
}
} // namespace

BRISOL_REGISTER(PauseScreen, "Bilm", "Game")
void PauseScreen::Bind(brisol::ClassBuilder<PauseScreen>& c)
{
    c.Field("pages", &PauseScreen::pages);
    c.Field("currentPage", &PauseScreen::currentPage);
    c.Field("mode", &PauseScreen::mode);
    c.Field("fromRevivePrompt", &PauseScreen::fromRevivePrompt);
    c.Method<&PauseScreen::OnBackKey>(ScreenNames::kBackKeyMessage);
    c.Method<&PauseScreen::Resume>("Resume");
}

void PauseScreen::ctor()
{
    pages = brisol::New<PageList>();
    currentPage = 2;
    mode = 2;
}

void PauseScreen::Awake()
{
    GameScreen::Awake();
}

void PauseScreen::SetMultiTouch(bool on)
{
    const Ref<UIManager> manager = *UIManager::Instance;
    // Without a manager or a living UI camera there is nothing to set, and the screen still shows
    // or hides.
    if (!manager || !Alive(manager->uiCamera.Get()))
        return;
    if (const Ref<Toolkit::UICamera> events = manager->uiCamera->GetComponent<Toolkit::UICamera>())
        events->multiTouch = on;
}

void PauseScreen::Show()
{
    GameScreen::Show();
    SetMultiTouch(false);
    ShowOnly(pages, currentPage);
    // The same range test as in ShowOnly, needed again because the page is fetched here. A page
    // that scrolls starts from its reset position on each showing.
    if (pages && currentPage >= 0 && currentPage < pages->get_Count())
    {
        const Ref<OrvexEngine::GameObject> page = pages->get_Item(currentPage);
        if (const Ref<Toolkit::UIDraggablePanel> scroll = page->GetComponent<Toolkit::UIDraggablePanel>())
            scroll->ResetPosition();
    }
}

void PauseScreen::Hide()
{
    SetMultiTouch(true);
    GameScreen::Hide();
}

void PauseScreen::OnBackKey()
{
    // The flag is shared through UIManager: a press already taken is ignored, and this screen
    // marks it taken before acting, so a handler that checks later leaves it alone.
    if (*UIManager::backKeyHandled)
        return;
    *UIManager::backKeyHandled = true;
    Resume();
}

void PauseScreen::Resume()
{
    if (mode == 0)
    {
        const Ref<UIManager> manager = *UIManager::Instance;
        const Ref<RunHud> hud = manager ? manager->runHud : nullptr;
        if (!hud)
        {
            // The HUD is gone with its revive prompt: a paused run still
            // comes back through the controller's countdown.
            if (!fromRevivePrompt)
                UIManager::RaiseRunResumed();
        }
        else if (fromRevivePrompt)
        {
            // The run is not unpaused on this path; the revive prompt comes back and the choice is
            // made there.
            hud->revivePrompt->Reopen();
        }
        else
        {
            const Ref<StateRegistry> registry = StateRegistry::Instance();
            // With no registry, or fewer than 1 gem in the player record, the stored callback is
            // dropped before Unpause runs. With 1 gem or more it stays in place.
            if (!registry || registry->GetPlayerRecord()->Gems < 1)
                hud->confirmCallback = nullptr;
            hud->Unpause();
        }
    }
    // Reached on all paths, including modes other than 0, and it also turns multi-touch back on.
    Hide();
}

BRISOL_REGISTER(PagedScreen, "Bilm", "Game")
void PagedScreen::Bind(brisol::ClassBuilder<PagedScreen>& c)
{
    c.Field("pages", &PagedScreen::pages);
    c.Field("currentPage", &PagedScreen::currentPage);
    c.Method<&PagedScreen::SetPage>("SetPage");
}

void PagedScreen::ctor()
{
    pages = brisol::New<PauseScreen::PageList>();
}

// SetPage only stores the number, so a page chosen while the screen is up appears at the next
// Show.
void PagedScreen::Show()
{
    GameScreen::Show();
    ShowOnly(pages, currentPage);
}
} // namespace Game
