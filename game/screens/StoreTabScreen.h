#pragma once

// StoreTabScreen: the store, four tab pages (power-ups, upgrades, items,
// currency) under four tab buttons. It switches and styles the tabs, keeps
// the status bar's title and counters, refreshes the list shown and answers
// the lists' question whether to go to the currency page.

#include "game/gameplay/BadgeDisplay.h"
#include "game/screens/GameScreen.h"
#include "game/screens/TabStyle.h"
#include "platform/brisol/List.h"
#include "scriptapi/Vector3.h"

#include <vector>

namespace Game
{
class NewContentBanner;

class StoreTabScreen : public GameScreen
{
    BRISOL_CLASS(StoreTabScreen, GameScreen)

public:
    static constexpr int32_t kTabCount = 4;
    static constexpr int32_t kCurrencyTab = 3;
    static constexpr float kShowStyleSeconds = 0.001f;
    static constexpr float kSwitchStyleSeconds = 0.1f;
    // The tab buttons' names, by tab.
    static const char* const kTabNames[kTabCount];
    static const char* const kSubtitleKeys[kTabCount];

    using ObjectList = brisol::List<brisol::Ref<OrvexEngine::GameObject>>;

    void ctor();
    void Awake() override;
    void Show() override;
    void SetSelectedTab(int32_t tab) { selectedTab = tab; }
    void OpenTab(int32_t tab);
    void OnTabClicked(brisol::Ref<OrvexEngine::GameObject> button);
    void Refresh();
    void SetBadge(int32_t key, int32_t count);
    void OnBuyConfirmed();
    void OnBuyCancelled();
    // Subscribes the two answers above to the confirm dialog, once.
    void AddAnswerHandlers();
    void OnDestroy();

    brisol::Ref<ObjectList> pages;
    brisol::Ref<ObjectList> tabButtons;
    brisol::Ref<TabStyle> selectedTabStyle;
    brisol::Ref<TabStyle> normalTabStyle;
    // The tab labels' scales as the screen woke.
    std::vector<OrvexEngine::Vector3> tabLabelScales;
    int32_t selectedTab = 0;
    brisol::Ref<BadgeDisplay> badge;
    brisol::Ref<NewContentBanner> banner;

private:
    void ResetPagePositions();
    void ApplyTabStyles(int32_t tab);
    void EnableTabColliders();
    void SelectTab(int32_t tab);
    void StyleTab(int32_t index, bool selected);
    void ShowSelectedPage();
    void RemoveAnswerHandlers();
    // The currency page has no downloaded entries to announce.
    void HideBanner();
    brisol::Ref<OrvexEngine::GameObject> TabButton(int32_t index);
    brisol::Ref<OrvexEngine::GameObject> Page(int32_t index);
    OrvexEngine::Vector3 LabelScale(int32_t index);
};
} // namespace Game
