#pragma once

// Five hints shown at most once per installation, remembered in the player
// preferences as their kinds joined by ",". Four are messages in the message
// popup (the store's pages and its first upgrade); the fifth, for a player holding at least 2500 coins, asks in the
// confirm dialog. The popup, the dialog and the status bar are the UI
// manager's; the shop and profile screens are reached by their members'
// names.

#include "game/data/GameLogger.h"
#include "platform/brisol/List.h"
#include "scriptapi/MonoBehaviour.h"

#include <cstdint>

namespace Game
{
class OneTimeHints : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(OneTimeHints, OrvexEngine::MonoBehaviour)

public:
    // The kinds, numbered as the screens that show them ask for them: the
    // first visit of each of the store's three item pages (by their tab),
    // the first upgrade bought, then the question on the game-over screen.
    static constexpr int32_t kPowerUpPageHint = 0;
    static constexpr int32_t kUpgradePageHint = 1;
    static constexpr int32_t kItemPageHint = 2;
    static constexpr int32_t kUpgradeBoughtHint = 3;
    static constexpr int32_t kStoreHint = 4;
    static constexpr int32_t kStoreHintCoins = 2500;

    void ctor();
    void Awake();
    void Start();
    // Hints destroyed with the store question open take their handlers out
    // of the dialog's class-wide events.
    void OnDestroy();

    // The stored kinds; a stored text with a piece that is no number reads
    // as no hint shown, with one warning.
    static Ref<brisol::List<int32_t>> LoadShown();
    void Show(int32_t kind);
    // Shows the kind through the scene's hints; a scene without them shows none.
    static void ShowInScene(int32_t kind);
    void SaveShown();
    static void ResetAll();
    // The store hint's answers: a confirmation opens the shop's second tab
    // with the status bar and reloads the profile screen.
    void OnStoreHintConfirmed();
    void UnsubscribeDialog();

    Ref<brisol::List<int32_t>> Shown;

private:
    bool m_DialogSubscribed = false;
};
} // namespace Game
