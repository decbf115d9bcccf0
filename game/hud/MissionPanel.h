#pragma once

#include "game/common/ScreenNames.h"

// MissionPanel: the game-over screen's level page: the player's three
// missions as rows, the level with its reward icon and a three-segment
// progress bar. After a run it plays the results: each complete mission is
// ticked, a star flies into the bar, the row slides out and a newly drawn
// mission slides in, and a level-up shows its reward through the screen's
// reward popup and pays it. Only when that is over does it hand over to the
// summary page through its owner screen.

#include "game/data/ChallengeDefinition.h"
#include "game/data/GameLogger.h"
#include "game/hud/MissionPanelKeys.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Enumerator.h"
#include "platform/brisol/List.h"
#include "scriptapi/Behaviour.h"
#include "scriptapi/Component.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/ParticleSystem.h"
#include "scriptapi/Vector3.h"
#include "toolkit/TweenColor.h"
#include "toolkit/TweenPosition.h"
#include "toolkit/UISprite.h"
#include "toolkit/UITextLabel.h"

#include <memory>

namespace Game
{
class GameOverScreen;
class ItemCard;

class MissionPanel : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(MissionPanel, OrvexEngine::MonoBehaviour)

public:
    static constexpr const char* kLevelFormatKey = ScreenNames::kLevelFormatKey;
    static constexpr char kLevelSeparator[] = " ";
    // The context the rows' cards are bound with.
    static constexpr char kRowFormat[] = "mission";
    static constexpr char kCompleteSprite[] = "CheckMark";
    static constexpr char kReportSeparator[] = ".";
    static constexpr char kKeySeparator[] = ",";
    static constexpr char kLevelUpEvent[] = "MissionLevelUp";
    static constexpr int32_t kSlots = 3;
    static constexpr int32_t kOpenSound = 33;
    static constexpr int32_t kDoneSound = 31;
    static constexpr int32_t kCompleteSound = 34;
    static constexpr int32_t kLevelUpSound = 57;
    static constexpr float kStarFlight = 0.3f;
    // Effects are left out at this time scale and above (the skip button's).
    static constexpr float kEffectsTimeScale = 1.2f;
    using ObjectList = brisol::List<brisol::Ref<OrvexEngine::GameObject>>;
    using SpriteList = brisol::List<brisol::Ref<Toolkit::UISprite>>;

    void ctor();
    void Awake();
    // A page put away stops its results; shown again, they start over.
    void OnDisable() { resultsPlaying = false; }
    void Show();
    static void MarkPending() { ResultsPending = true; }
    // Row i shows the record's mission i.
    void RebindRows();
    void RefreshLevel() { SetLevel(CurrentLevel); }
    void SetLevel(int32_t level);
    void SetProgressSegments(float progress);
    // The results are over: the owner screen shows its summary page and
    // starts the tally there.
    void Close();

    // Called by name.
    void PlayOpenSound();
    void OnStarArrived(brisol::Ref<OrvexEngine::GameObject> segment);

    void ResetRowPosition(int32_t slot);
    brisol::Ref<Toolkit::TweenPosition> SlideRowIn(int32_t slot);
    brisol::Ref<Toolkit::TweenPosition> SlideRowOut(int32_t slot);
    // The tick back at the first tick's place at its full size.
    void ResetCheck(brisol::Ref<OrvexEngine::GameObject> check);
    static brisol::Ref<Toolkit::TweenColor> FadeCheck(brisol::Ref<OrvexEngine::GameObject> check, bool on);
    void RefreshRow(int32_t slot);
    void RefreshCheck(int32_t slot);
    // Records a complete mission and fades its tick in; none when the row's
    // mission is not complete or the slot holds none.
    brisol::Ref<Toolkit::TweenColor> ClaimMission(int32_t slot);
    void FlyStar(brisol::Ref<OrvexEngine::GameObject> from, float duration, float progress);
    void PulsePanel();
    void CheckLevelUp();
    // Shows and pays the reward of finishing the level.
    void PlayLevelUp(int32_t level);

    brisol::Ref<GameOverScreen> OwnerScreen;
    brisol::Ref<Toolkit::UITextLabel> LevelLabel;
    brisol::Ref<Toolkit::UISprite> LevelIcon;
    brisol::Ref<ObjectList> Rows;
    brisol::Ref<ObjectList> Checks;
    brisol::Ref<SpriteList> CheckSprites;
    brisol::Ref<ObjectList> EmptySegments;
    brisol::Ref<ObjectList> FilledSegments;
    brisol::Ref<OrvexEngine::ParticleSystem> StarEffect;
    brisol::Ref<OrvexEngine::Component> LevelBurst;
    OrvexEngine::Vector3 LevelBurstScale{1.0f, 1.0f, 1.0f};
    brisol::Ref<OrvexEngine::Component> LevelBadge;
    OrvexEngine::Vector3 LevelBadgeScale{1.0f, 1.0f, 1.0f};
    brisol::Ref<OrvexEngine::Behaviour> ResultsPartA;
    brisol::Ref<OrvexEngine::Behaviour> ResultsPartB;
    brisol::Ref<OrvexEngine::ParticleSystem> DoneEffect;
    brisol::Ref<OrvexEngine::Behaviour> DoneLabel;
    OrvexEngine::Vector3 CheckHome{};
    float SlideDuration = 0.1f;
    float SlideOutX = 800.0f;
    float SlideInX = 10.0f;
    int32_t ShownLevel = 0;
    int32_t CurrentLevel = 0;

    static inline brisol::ClassStatic<bool> ResultsPending{false};
    static inline brisol::ClassStatic<std::shared_ptr<GameLogger>> Log;

private:
    brisol::Ref<brisol::IEnumerator> PlayResults();
    brisol::Ref<brisol::IEnumerator> IntroRows();
    brisol::Ref<brisol::IEnumerator> ReplaceMission(int32_t slot);
    brisol::Ref<brisol::IEnumerator> SlideOutRow(int32_t slot);
    brisol::Ref<OrvexEngine::GameObject> Row(int32_t slot) const;
    brisol::Ref<ItemCard> Card(int32_t slot) const;
    brisol::Ref<OrvexEngine::GameObject> Check(int32_t slot) const;
    brisol::Ref<Toolkit::UISprite> CheckSprite(int32_t slot) const;
    void BindRow(int32_t slot, brisol::Ref<ChallengeDefinition> mission);
    void HideCheck(int32_t slot);
    bool NeedsNewMission(int32_t slot) const;
    bool ResultsPopupOpen() const;
    GameLogger& Logger();

    bool resultsPlaying = false;
};
} // namespace Game
