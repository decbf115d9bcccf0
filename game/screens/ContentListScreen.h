#pragma once

// ContentListScreen: two tabs, the downloadable content (the interface's
// high-resolution pack and the environments) and the character page. It
// switches and styles the tabs, keeps the status bar's title and counters,
// refreshes the page shown and shows the new-content badges. The character
// list asks for currency through it: a yes leaves for the store's currency
// page.

#include "game/common/ListScreenKeys.h"
#include "game/gameplay/BadgeDisplay.h"
#include "game/screens/GameScreen.h"
#include "game/screens/ScreenBadges.h"
#include "game/screens/TabStyle.h"
#include "platform/brisol/List.h"
#include "scriptapi/Vector3.h"

#include <vector>

namespace Game
{
class NewContentBanner;

class ContentListScreen : public GameScreen
{
    BRISOL_CLASS(ContentListScreen, GameScreen)

public:
    static constexpr int32_t kTabCount = 2;
    static constexpr int32_t kPackTab = 0;
    static constexpr int32_t kCharacterTab = 1;
    static constexpr float kShowStyleSeconds = 0.001f;
    static constexpr float kSwitchStyleSeconds = 0.1f;
    static constexpr int32_t kBadgeGroup = ScreenBadges::kContentGroup;
    static constexpr const char* kTitleKey = ListScreenKeys::kContentTitleKey;
    static constexpr char kScreenName[] = "ContentList";
    static const char* const kTabNames[kTabCount];

    using ObjectList = brisol::List<brisol::Ref<OrvexEngine::GameObject>>;

    void ctor();
    void Awake() override;
    void Show() override;
    void Refresh();
    void OnTabClicked(brisol::Ref<OrvexEngine::GameObject> button);
    void SetBadge(int32_t key, int32_t count);
    // The currency question's answers; asked again before an answer, the
    // screen still answers once.
    void AddAnswerHandlers();
    void OnBuyConfirmed();
    void OnBuyCancelled();
    void OnDestroy();

    brisol::Ref<ObjectList> pages;
    brisol::Ref<ObjectList> tabButtons;
    // The tab shown next; the hub sets it before showing the screen.
    int32_t selectedTab = 0;
    // The tab labels' scales as the screen woke.
    std::vector<OrvexEngine::Vector3> tabLabelScales;
    brisol::Ref<TabStyle> selectedTabStyle;
    brisol::Ref<TabStyle> normalTabStyle;
    brisol::Ref<BadgeDisplay> badge;
    brisol::Ref<NewContentBanner> banner;

private:
    void ApplyTabStyles(int32_t tab);
    void SelectTab(int32_t tab);
    void StyleTab(int32_t index, bool selected);
    void ShowSelectedPage();
    void HideBanner();
    void RemoveAnswerHandlers();
    brisol::Ref<OrvexEngine::GameObject> TabButton(int32_t index);
    brisol::Ref<OrvexEngine::GameObject> Page(int32_t index);
    OrvexEngine::Vector3 LabelScale(int32_t index);
};
} // namespace Game
