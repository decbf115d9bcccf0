/*
 * Supplies the common life of a screen: Awake prepares the logger and the camera, Show and Hide
 * switch the screen's game object on and off. Overrides call these base versions and add their own
 * steps around them.
 */
#include "game/screens/GameScreen.h"

#include "game/screens/UIManager.h"
#include "toolkit/UITools.h"

namespace Game
{
BRISOL_REGISTER(GameScreen, "Bilm", "Game")
void GameScreen::Bind(brisol::ClassBuilder<GameScreen>& c)
{
    c.Field("uiCamera", &GameScreen::uiCamera);
    c.Method<&GameScreen::Awake>("Awake");
    // Bound under the enable message's name, not the method's own, so the string is what must stay
    // unchanged.
    c.Method<&GameScreen::OnStartHook>("OnEnable");
    c.Method<&GameScreen::EnsureLogger>("EnsureLogger");
    c.Method<&GameScreen::HideObject>("HideObject");
    c.Method<&GameScreen::ShowObject>("ShowObject");
    c.Method<&GameScreen::Show>("Show");
    c.Method<&GameScreen::Hide>("Hide");
}

void GameScreen::Awake()
{
    EnsureLogger();
    // With no manager yet, uiCamera keeps the value it had.
    if (const brisol::Ref<UIManager> manager = *UIManager::Instance; manager)
        uiCamera = manager->uiCamera;
}

void GameScreen::OnStartHook() {}

void GameScreen::EnsureLogger()
{
    if (!logger)
        logger = std::make_shared<GameLogger>(GetClass()->GetFullName());
}

void GameScreen::HideObject(brisol::Ref<OrvexEngine::GameObject> gameObject)
{
    Toolkit::UITools::SetActive(gameObject, false);
}

void GameScreen::ShowObject(brisol::Ref<OrvexEngine::GameObject> gameObject)
{
    Toolkit::UITools::SetActive(gameObject, true);
}

void GameScreen::Show()
{
    // Repeated here for a screen whose Awake has not run; an existing logger is kept. It comes
    // before activation, so code that runs on activation finds it.
    EnsureLogger();
    Toolkit::UITools::SetActive(get_gameObject(), true);
}

void GameScreen::Hide()
{
    Toolkit::UITools::SetActive(get_gameObject(), false);
}
} // namespace Game
