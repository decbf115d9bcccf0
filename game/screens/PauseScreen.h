#pragma once

// PauseScreen: the screen over a paused run, showing one of its pages. The
// in-run question's decline and the revive prompt open it in mode 0, where
// its back key resumes the run (or reopens the revive prompt); the prize
// board opens it in mode 1. PagedScreen: a plain screen showing the page
// chosen before it was shown.

#include "game/screens/GameScreen.h"
#include "platform/brisol/List.h"

namespace Game
{
class PauseScreen : public GameScreen
{
    BRISOL_CLASS(PauseScreen, GameScreen)

public:
    using PageList = brisol::List<brisol::Ref<OrvexEngine::GameObject>>;

    void ctor();
    void Awake() override;
    void Show() override;
    void Hide() override;
    void OnBackKey();
    void Resume();

    brisol::Ref<PageList> pages;
    int32_t currentPage = 2;
    // Which pause the screen shows, and whether the revive prompt opened it.
    int32_t mode = 2;
    bool fromRevivePrompt = false;

private:
    // While the screen is up the UI camera follows one finger only.
    static void SetMultiTouch(bool on);
};

class PagedScreen : public GameScreen
{
    BRISOL_CLASS(PagedScreen, GameScreen)

public:
    void ctor();
    void Show() override;
    void SetPage(int32_t page) { currentPage = page; }

    brisol::Ref<PauseScreen::PageList> pages;
    int32_t currentPage = 0;
};
} // namespace Game
