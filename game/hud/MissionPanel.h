#pragma once

#include "game/common/ScreenNames.h"

// MissionPanel: the game-over screen's level page: the player's level with
// a three-segment progress bar. After a run it hands over to the summary
// page through its owner screen; the missions' own presentation (ticks,
// stars, new missions drawn) is not part of this panel yet, so a pending
// result closes at once.

#include "game/data/GameLogger.h"
#include "platform/brisol/List.h"
#include "platform/brisol/ClassStatics.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"
#include "toolkit/UITextLabel.h"

#include <memory>

namespace Game
{
class GameOverScreen;

class MissionPanel : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(MissionPanel, OrvexEngine::MonoBehaviour)

public:
    static constexpr const char* kLevelFormatKey = ScreenNames::kLevelFormatKey;
    static constexpr char kLevelSeparator[] = " ";
    using ObjectList = brisol::List<brisol::Ref<OrvexEngine::GameObject>>;

    void ctor();
    void Awake();
    void Show();
    static void MarkPending() { ResultsPending = true; }
    void RefreshLevel() { SetLevel(CurrentLevel); }
    void SetLevel(int32_t level);
    void SetProgressSegments(float progress);
    // The results are over: the owner screen shows its summary page and
    // starts the tally there.
    void Close();

    brisol::Ref<GameOverScreen> OwnerScreen;
    brisol::Ref<Toolkit::UITextLabel> LevelLabel;
    brisol::Ref<ObjectList> EmptySegments;
    brisol::Ref<ObjectList> FilledSegments;
    int32_t ShownLevel = 0;
    int32_t CurrentLevel = 0;

    static inline brisol::ClassStatic<bool> ResultsPending{false};
    static inline brisol::ClassStatic<std::shared_ptr<GameLogger>> Log;
};
} // namespace Game
