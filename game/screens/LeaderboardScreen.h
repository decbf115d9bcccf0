#pragma once

// LeaderboardScreen: the player's friends ranked on two boards, board 2 on
// tab 0 and board 1 on tab 1, each tab a LeaderboardList filled from the
// score board whenever the player account reports. While the account is not
// connected the connect view stands in for both lists. A rank that moved
// since the last visit puts an arrow on the player's row once, the mark
// being consumed. The screen also keeps the downloaded player pictures its
// rows share and opens the platform's own leaderboard.

#include "game/gameplay/BadgeDisplay.h"
#include "game/screens/GameScreen.h"
#include "game/screens/LeaderboardList.h"
#include "game/screens/TabStyle.h"
#include "game/services/PlayerAccount.h"
#include "platform/brisol/Dictionary.h"
#include "platform/brisol/List.h"
#include "scriptapi/Behaviour.h"
#include "scriptapi/Texture.h"
#include "scriptapi/Vector3.h"

#include <vector>

namespace Game
{
class LeaderboardScreen : public GameScreen
{
    BRISOL_CLASS(LeaderboardScreen, GameScreen)

public:
    using ObjectList = brisol::List<brisol::Ref<OrvexEngine::GameObject>>;
    using ListList = brisol::List<brisol::Ref<LeaderboardList>>;
    using PictureTable = brisol::Dictionary<brisol::Ref<brisol::String>, brisol::Ref<OrvexEngine::Texture>>;

    static constexpr float kShowStyleSeconds = 0.001f;
    static constexpr float kSwitchStyleSeconds = 0.1f;

    void ctor();
    void Awake() override;
    void Show() override;
    void OnDestroy();

    void OnTabClicked(brisol::Ref<OrvexEngine::GameObject> button);
    void ShowPlatformLeaderboard();
    void HideActivityIndicator();
    void OnAccountChanged();

    void PutPicture(brisol::Ref<brisol::String> key, brisol::Ref<OrvexEngine::Texture> picture);
    // None for a key without a picture.
    brisol::Ref<OrvexEngine::Texture> GetPicture(brisol::Ref<brisol::String> key);
    void ClearPictures();
    void SetBadge(int32_t key, int32_t count);
    // Every list drops its rows' picture downloads.
    void ReleaseAllRows();
    // The rows a board list shows at most.
    int32_t MaxRows() const { return 99; }

    void SelectTab(int32_t tab);
    void ShowConnectedState(bool connected, int32_t tab);
    void MarkRankChange(bool connected, int32_t tab);
    void RefreshLists();

    brisol::Ref<ObjectList> connectedPages;
    brisol::Ref<ObjectList> tabButtons;
    brisol::Ref<TabStyle> selectedTabStyle;
    brisol::Ref<TabStyle> normalTabStyle;
    // The tab labels' scales as the screen woke.
    std::vector<OrvexEngine::Vector3> tabLabelScales;
    int32_t currentTab = 0;
    brisol::Ref<OrvexEngine::Behaviour> connectView;
    brisol::Ref<ListList> lists;
    brisol::Ref<PictureTable> pictureCache;
    brisol::Ref<BadgeDisplay> badge;

private:
    void StyleTab(int32_t tab, bool selected);
    void ShowTabPage();
    void EnableTabButtons();
    void ResetListPositions();
    static bool IsConnected();
    brisol::Ref<OrvexEngine::GameObject> TabButton(int32_t index);
    brisol::Ref<OrvexEngine::GameObject> Page(int32_t index);
    brisol::Ref<LeaderboardList> List(int32_t index);
    OrvexEngine::Vector3 LabelScale(int32_t index);

    brisol::Ref<RefreshedHandler> m_AccountHandler;
};
} // namespace Game
