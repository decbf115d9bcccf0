#pragma once

// ChallengeScreen: the challenges in three tabs, the player's current
// challenges, the event challenges and every objective of the game, each a
// page with a list of cards. Only the objectives' tab button is shown; the
// hub may still open the screen on another tab. Tab buttons grow and shrink
// with the tab style; markers and the badge show what is new.

#include "game/common/ListScreenKeys.h"
#include "game/gameplay/BadgeDisplay.h"
#include "game/screens/GameScreen.h"
#include "game/screens/ScreenBadges.h"
#include "game/screens/TabStyle.h"
#include "platform/brisol/List.h"
#include "scriptapi/Behaviour.h"
#include "scriptapi/Vector3.h"

#include <vector>

namespace Game
{
class ChallengeListPanel;

// Whether a tab has entries the player has not looked at.
class ChallengeTabRecord : public brisol::Object
{
    BRISOL_CLASS(ChallengeTabRecord, brisol::Object)

public:
    bool hasNew = false;
};

class ChallengeScreen : public GameScreen
{
    BRISOL_CLASS(ChallengeScreen, GameScreen)

public:
    static constexpr int32_t kTabCount = 3;
    static constexpr float kShowStyleSeconds = 0.001f;
    static constexpr float kSwitchStyleSeconds = 0.1f;
    // The badge refresh's group of this screen.
    static constexpr int32_t kBadgeGroup = ScreenBadges::kChallengeGroup;
    // The save data's news kinds the first two tabs clear.
    static constexpr int32_t kCurrentNewsKind = 0;
    static constexpr int32_t kEventNewsKind = 7;
    static constexpr const char* kTitleKey = ListScreenKeys::kChallengesTitleKey;
    static constexpr char kScreenName[] = "Challenges";
    // A page's child carrying its list.
    static constexpr char kListChild[] = "List";
    static const char* const kTabNames[kTabCount];
    static const char* const kSubtitleKeys[kTabCount];

    using ObjectList = brisol::List<brisol::Ref<OrvexEngine::GameObject>>;
    using TabList = brisol::List<brisol::Ref<ChallengeTabRecord>>;

    void ctor();
    void Awake() override;
    void Show() override;
    void OnTabClick(brisol::Ref<OrvexEngine::GameObject> button);
    void SelectTab(int32_t tab);
    void SetTab(int32_t tab) { currentTab = tab; }
    bool IsTab1Selected() const { return currentTab == 1; }
    void RebuildTab0();
    void RebuildTab1();
    void SetBadge(int32_t key, int32_t count);

    // The tab shown next; the hub sets it before showing the screen.
    int32_t currentTab = 2;
    brisol::Ref<ObjectList> pages;
    brisol::Ref<ObjectList> tabButtons;
    brisol::Ref<TabList> tabEntries;
    brisol::Ref<TabStyle> selectedStyle;
    brisol::Ref<TabStyle> normalStyle;
    // The tab labels' scales as the screen woke.
    std::vector<OrvexEngine::Vector3> labelScales;
    brisol::Ref<BadgeDisplay> badge;
    brisol::Ref<OrvexEngine::Behaviour> newMarker0;
    brisol::Ref<OrvexEngine::Behaviour> newMarker1;

private:
    void InitTabs(int32_t tab);
    void StyleTab(int32_t tab, bool selected);
    void ShowCurrentPage();
    void RefreshCurrentPage();
    void UpdateTabColliders();
    // Tab 0's marker: cached challenges wait for an account not yet logged in.
    void UpdateMarker0();
    void SetTitle(int32_t tab);
    void RebuildPage(int32_t page);
    brisol::Ref<OrvexEngine::GameObject> TabButton(int32_t index);
    brisol::Ref<OrvexEngine::GameObject> Page(int32_t index);
    brisol::Ref<ChallengeListPanel> PanelOf(int32_t page);
    OrvexEngine::Vector3 LabelScale(int32_t index);
};
} // namespace Game
