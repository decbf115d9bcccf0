#pragma once

// Five hints shown at most once per installation, remembered in the player
// preferences as their kinds joined by ",". Four are messages in the message
// popup; the fifth, for a player holding at least 2500 coins, asks in the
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
