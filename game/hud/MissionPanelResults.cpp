// The missions panel's results after a run: the rows slide in, each
// complete mission is claimed with its tick and star, slides out and makes
// way for a new one, and a finished level shows and pays its reward.

#include "game/data/ContentManager.h"
#include "game/data/StateRecord.h"
#include "game/hud/MissionLevelRewards.h"
#include "game/hud/MissionPanel.h"
#include "game/hud/PowerUpPanel.h"
#include "game/screens/ChallengePanel.h"
#include "game/screens/GameOverScreen.h"
#include "game/screens/ItemCard.h"
#include "game/screens/RewardCredit.h"
#include "game/screens/StatusBar.h"
#include "game/screens/UIManager.h"
#include "game/services/AnalyticsFacade.h"
#include "game/services/GameAudio.h"
#include "game/services/StateRegistry.h"
#include "platform/brisol/Boxing.h"
#include "scriptapi/Time.h"
#include "scriptapi/Transform.h"
#include "scriptapi/YieldInstruction.h"
#include "toolkit/UILocalize.h"
#include "toolkit/UIWidget.h"
#include "game/services/NativeInfo.h"
#include "tween/TweenLibrary.h"

#include <string>

namespace Game
{
using OrvexEngine::Vector3;
using Tween::TweenLibrary;

namespace
{
// The star flies in front of the panel's widgets.
constexpr Vector3 kInFront{0.0f, 0.0f, 0.18f};
constexpr int32_t kStarEase = 13;
constexpr int32_t kBadgeEase = 27;
constexpr float kBadgeGrowth = 1.5f;
constexpr float kBadgeGrowTime = 0.4f;
constexpr float kPopupDelay = 0.6f;
// KindName indexes this by reward kind, so the order of the entries is the order of the kind
// numbers. An entry has room for seven characters and the terminator; "Nothing" fills it exactly.
constexpr char kKindNames[][8] = {"Coins", "Gems", "Nothing", "Item3", "Item4", "Item5", "Item6", "Item7"};

brisol::Ref<brisol::String> Text(const std::string& text)
{
    return brisol::NewStringFromUTF8(text.c_str());
}

brisol::Ref<StateRecord> Record()
{
    return StateRegistry::Instance()->GetPlayerRecord();
}

// Judges a mission by its first goal alone. An empty slot, a missing or empty goal list and a null
// first goal all count as not complete. The goal's targetId is the count to reach: with a targetId
// of 5, a count of 4 is not complete, while 5 or 6 is.
bool MissionComplete(const brisol::Ref<ChallengeDefinition>& mission)
{
    if (!mission || !mission->Goals || mission->Goals->get_Count() == 0)
        return false;
    const brisol::Ref<ObjectiveDefinition> goal = mission->Goals->get_Item(0);
    return goal && goal->count >= goal->targetId;
}

// The comparison is strict: at normal speed, 1.0, the particles play, and at exactly 1.2 they are
// already left out.
bool EffectsShown()
{
    return OrvexEngine::Time::get_timeScale() < MissionPanel::kEffectsTimeScale;
}

void PlaySound(int32_t id)
{
    if (const brisol::Ref<GameAudio> audio = GameAudio::get_Instance())
        audio->PlaySound(id, 1.0f, 1.0f);
}

void SetEnabled(const brisol::Ref<OrvexEngine::Behaviour>& part, bool enabled)
{
    if (part)
        part->set_enabled(enabled);
}

void RefreshStatusBar()
{
    const brisol::Ref<UIManager> manager = *UIManager::Instance;
    if (manager && manager->statusBar)
        manager->statusBar->RefreshCounters();
}

// Kind 1 gives "Gems"; kinds outside the table, such as -1 or 8, give "Other" rather than reading
// past it.
const char* KindName(int32_t kind)
{
    return kind >= 0 && kind < static_cast<int32_t>(std::size(kKindNames)) ? kKindNames[kind] : "Other";
}
} // namespace

// Runs the results as one coroutine. The inner routines are stepped by hand and their yields
// passed on, so a slot is claimed, slid out, refilled and checked for a level-up before the next
// slot starts.
brisol::Ref<brisol::IEnumerator> MissionPanel::PlayResults()
{
    // An earlier pass that ended with no missions left switched these parts off and the label on,
    // so the start state is set again here.
    SetEnabled(ResultsPartA, true);
    SetEnabled(ResultsPartB, true);
    SetEnabled(DoneLabel, false);
    for (const brisol::Ref<brisol::IEnumerator> steps = IntroRows(); steps->MoveNext();)
        co_yield steps->get_Current();
    for (int32_t slot = 0; slot < kSlots; ++slot)
    {
        RefreshRow(slot);
        RefreshCheck(slot);
        if (const brisol::Ref<ItemCard> card = Card(slot))
        {
            // RefreshRow may have started the card's progress animation; the claim waits until it
            // has run out.
            while (card && card->get_Animating())
                co_yield nullptr;
        }
        // Read before ClaimMission and ReplaceMission, because afterwards the slot may hold
        // another mission. This flag, not the tick, decides whether the slot is replaced: a null
        // tick merely ends the wait below at once.
        const bool complete = MissionComplete(Record()->GetChallengeSlot(slot));
        const brisol::Ref<Toolkit::TweenColor> tick = ClaimMission(slot);
        if (!complete)
            continue;
        while (tick && tick->get_enabled())
            co_yield nullptr;
        for (const brisol::Ref<brisol::IEnumerator> steps = SlideOutRow(slot); steps->MoveNext();)
            co_yield steps->get_Current();
        for (const brisol::Ref<brisol::IEnumerator> steps = ReplaceMission(slot); steps->MoveNext();)
            co_yield steps->get_Current();
        // Checked after each replaced mission, so a popup raised by slot 0 is closed before slot 1
        // is touched.
        CheckLevelUp();
        while (ResultsPopupOpen())
            co_yield nullptr;
    }
    // Claims and rewards are saved once, after the last slot. Results stopped earlier reach
    // neither this save nor the next line, which leaves ResultsPending set.
    StateRegistry::Instance()->Save();
    ResultsPending = false;
    const brisol::Ref<StateRecord> record = Record();
    bool anyMission = false;
    // Looks at the slots after the replacements: if all of them are still empty, no mission is
    // left to hand out and the all-done line is shown instead of the rows.
    for (int32_t slot = 0; slot < kSlots; ++slot)
        anyMission = anyMission || !record->GetChallengeSlot(slot).IsNull();
    if (anyMission)
    {
        co_yield brisol::New<OrvexEngine::WaitForSeconds>(1.0f);
    }
    else
    {
        co_yield brisol::New<OrvexEngine::WaitForSeconds>(0.5f);
        if (DoneEffect)
            DoneEffect->Play();
        SetEnabled(ResultsPartA, false);
        SetEnabled(ResultsPartB, false);
        SetEnabled(DoneLabel, true);
        if (DoneLabel)
        {
            if (const brisol::Ref<Toolkit::UILocalize> text = DoneLabel->GetComponent<Toolkit::UILocalize>())
                text->SetKey(Text(MissionPanelKeys::kAllDoneKey));
        }
        PulsePanel();
        PlaySound(kDoneSound);
        co_yield brisol::New<OrvexEngine::WaitForSeconds>(1.0f);
        co_yield brisol::New<OrvexEngine::WaitForSeconds>(1.0f);
    }
    if (DoneEffect)
        DoneEffect->Stop();
    // Cleared before Close, so nothing that Close sets off still sees the results as playing.
    resultsPlaying = false;
    Close();
}

// A slot needs a mission when it is empty or when a lower slot already holds one of the same
// Category. Looking only at lower slots means that one of a pair stays: with categories 4, 7 and
// 4, slot 2 is replaced and slots 0 and 1 are kept.
bool MissionPanel::NeedsNewMission(int32_t slot) const
{
    const brisol::Ref<StateRecord> record = Record();
    const brisol::Ref<ChallengeDefinition> mission = record->GetChallengeSlot(slot);
    if (!mission)
        return true;
    for (int32_t lower = 0; lower < slot; ++lower)
    {
        const brisol::Ref<ChallengeDefinition> other = record->GetChallengeSlot(lower);
        if (other && other->Category == mission->Category)
            return true;
    }
    return false;
}

// Starts the rows one after another. With SlideDuration at 0.1 and no slot to refill, they start
// at about 0, 0.1 and 0.2 seconds. A refilled slot is waited for in full, while the last plain row
// is not, so it may still be sliding when the caller goes on.
brisol::Ref<brisol::IEnumerator> MissionPanel::IntroRows()
{
    // The method is found by this text, so renaming PlayOpenSound means changing it here and in
    // ReplaceMission.
    Invoke(Text("PlayOpenSound"), 0.1f);
    for (int32_t slot = 0; slot < kSlots; ++slot)
    {
        if (NeedsNewMission(slot))
        {
            for (const brisol::Ref<brisol::IEnumerator> steps = ReplaceMission(slot); steps->MoveNext();)
                co_yield steps->get_Current();
            continue;
        }
        SlideRowIn(slot);
        if (slot < kSlots - 1)
            co_yield brisol::New<OrvexEngine::WaitForSeconds>(SlideDuration);
    }
}

// Asks the record for a new mission for the slot and brings the row in with it. When the record
// has none to give, the row is bound empty and the routine ends without a sound or a slide.
brisol::Ref<brisol::IEnumerator> MissionPanel::ReplaceMission(int32_t slot)
{
    const brisol::Ref<StateRecord> record = Record();
    const brisol::Ref<ChallengeDefinition> mission = record->AssignMission(slot);
    ResetRowPosition(slot);
    if (!mission)
    {
        BindRow(slot, nullptr);
        co_return;
    }
    // Bound from the slot rather than from the returned mission, so the row shows what the record
    // now holds.
    BindRow(slot, record->GetChallengeSlot(slot));
    // ClaimMission faded this tick in for the mission before; left alone, the new mission would
    // slide in already ticked.
    HideCheck(slot);
    Invoke(Text("PlayOpenSound"), 0.1f);
    const brisol::Ref<Toolkit::TweenPosition> slide = SlideRowIn(slot);
    while (slide && slide->get_enabled())
        co_yield nullptr;
}

brisol::Ref<brisol::IEnumerator> MissionPanel::SlideOutRow(int32_t slot)
{
    if (slot > kSlots - 1)
        co_return;
    const brisol::Ref<Toolkit::TweenPosition> slide = SlideRowOut(slot);
    while (slide && slide->get_enabled())
        co_yield nullptr;
}

void MissionPanel::RefreshRow(int32_t slot)
{
    if (slot > kSlots - 1)
        return;
    // The slot is read again after RefreshMissionAt, so that AnimateProgress gets the goal's count
    // as it stands after the refresh and not the one the row was first bound with.
    const brisol::Ref<StateRecord> record = Record();
    BindRow(slot, record->GetChallengeSlot(slot));
    record->RefreshMissionAt(slot);
    const brisol::Ref<ChallengeDefinition> mission = record->GetChallengeSlot(slot);
    const brisol::Ref<ItemCard> card = Card(slot);
    if (mission && card && mission->Goals && mission->Goals->get_Count() > 0 && mission->Goals->get_Item(0))
        card->AnimateProgress(mission->Goals->get_Item(0)->count);
    // Draws a level-up that CheckLevelUp found for an earlier slot. If level 4 was finished,
    // ShownLevel is 4 and CurrentLevel 5 here: the label moves to 5, the bar is emptied for the
    // new level, and the two agree again.
    if (ShownLevel != CurrentLevel)
    {
        SetLevel(CurrentLevel);
        SetProgressSegments(0.0f);
        ShownLevel = CurrentLevel;
    }
}

void MissionPanel::RefreshCheck(int32_t slot)
{
    const brisol::Ref<Toolkit::UISprite> sprite = CheckSprite(slot);
    if (!sprite)
        return;
    sprite->set_spriteName(Text(kCompleteSprite));
    sprite->set_enabled(MissionComplete(Record()->GetChallengeSlot(slot)));
}

// Records the slot's mission as done and starts its tick and star, but leaves the mission in the
// slot; PlayResults replaces it after the returned tick has finished. A slot outside the record's
// list is logged and gives null.
brisol::Ref<Toolkit::TweenColor> MissionPanel::ClaimMission(int32_t slot)
{
    const brisol::Ref<StateRecord> record = Record();
    if (slot < 0 || !record->ChallengeSlots || slot >= record->ChallengeSlots->get_Count())
    {
        Logger().WarningFormat("No mission at slot {0} to claim", brisol::Box(slot));
        return nullptr;
    }
    const brisol::Ref<ChallengeDefinition> mission = record->GetChallengeSlot(slot);
    BindRow(slot, mission);
    if (!MissionComplete(mission))
        return nullptr;
    // The id is added once even if the same mission is claimed again.
    if (!record->CompletedObjectives->Contains(mission->ChallengeId))
        record->CompletedObjectives->Add(mission->ChallengeId);
    // PlayLevelUp reports these titles when the level is finished.
    if (mission->Title)
        record->RunObjectiveKeys->Add(mission->Title);
    // The entry is the bundle identifier and the title joined by a dot. A mission without points
    // or without a title adds none.
    if (mission->AchievementPoints > 0 && mission->Title)
        ContentManager::pendingAchievements.Get()->Add(
            Text(brisol::StringToUTF8(NativeInfo::GetBundleIdentifier().Get()) + kReportSeparator +
                 mission->Title->ToUTF8()));
    if (const brisol::Ref<ItemCard> card = Card(slot))
        card->ShowLockedDescription();
    // Hidden by shrinking when the results began, the tick grows back to show.
    ResetCheck(Check(slot));
    const brisol::Ref<Toolkit::TweenColor> tick = FadeCheck(Check(slot), true);
    PlaySound(kCompleteSound);
    // A slot without a tick object lets its star start from the row.
    const brisol::Ref<OrvexEngine::GameObject> from = Check(slot) ? Check(slot) : Row(slot);
    // The progress is read after the mission has been recorded; FlyStar picks the segment from it.
    FlyStar(from, kStarFlight, record->GetLevelProgress());
    return tick;
}

void MissionPanel::FlyStar(brisol::Ref<OrvexEngine::GameObject> from, float duration, float progress)
{
    // Maps the progress after the claim to the segment it filled: 0.33 gives segment 0 and 0.67
    // gives 1. Exactly 0 gives 2, since progress back at zero right after a claim means the level
    // was just completed. A value above 0 and up to 0.1 fills none and no star flies.
    const int32_t segment = progress == 0.0f ? 2 : progress > 0.5f ? 1 : progress > 0.1f ? 0 : -1;
    if (segment < 0)
        return;
    const brisol::Ref<OrvexEngine::GameObject> filled =
        FilledSegments && segment < FilledSegments->get_Count() ? FilledSegments->get_Item(segment) : nullptr;
    const brisol::Ref<OrvexEngine::GameObject> empty =
        EmptySegments && segment < EmptySegments->get_Count() ? EmptySegments->get_Item(segment) : nullptr;
    // Without a star or its way the segment lights at once.
    if (!StarEffect || !from || !empty)
    {
        OnStarArrived(filled);
        return;
    }
    StarEffect->get_transform()->set_position(from->get_transform()->get_position() - kInFront);
    if (EffectsShown())
    {
        StarEffect->set_enableEmission(true);
        StarEffect->Play(true);
    }
    // The positions are world positions, hence islocal false. At the end of the flight the tween
    // calls OnStarArrived on this object by name, with the filled segment as its argument.
    TweenLibrary::MoveTo(StarEffect->get_gameObject(),
                         TweenLibrary::Hash("islocal", false, "position",
                                            empty->get_transform()->get_position() - kInFront,
                                            "oncompletetarget", get_gameObject(), "oncomplete",
                                            Text("OnStarArrived"), "oncompleteparams", filled, "time",
                                            duration, "easetype", static_cast<Tween::EaseType>(kStarEase)));
}

// Ends the flight, whether called by the tween or directly by FlyStar. A null segment is allowed:
// the star is still cleared and the panel still shakes.
void MissionPanel::OnStarArrived(brisol::Ref<OrvexEngine::GameObject> segment)
{
    if (StarEffect)
    {
        StarEffect->Stop(true);
        StarEffect->set_enableEmission(false);
        StarEffect->Clear(false);
    }
    if (segment)
    {
        segment->SetActive(true);
        if (const brisol::Ref<Toolkit::UIWidget> widget = segment->GetComponent<Toolkit::UIWidget>())
            widget->set_alpha(1.0f);
        if (EffectsShown())
        {
            if (const brisol::Ref<OrvexEngine::ParticleSystem> sparkle =
                    segment->get_transform()->GetComponentInChildren<OrvexEngine::ParticleSystem>())
                sparkle->Play(true);
        }
    }
    PulsePanel();
}

void MissionPanel::PulsePanel()
{
    TweenLibrary::ShakePosition(get_gameObject(), TweenLibrary::Hash("amount", Vector3{0.02f, 0.02f, 0.0f},
                                                                     "time", 0.2f, "islocal", false));
}

// ShownLevel is still the level on screen, so it is the one just finished: going from 4 to 5 pays
// the reward of level 4. It is not updated here; the next RefreshRow does that when it redraws the
// label and bar.
void MissionPanel::CheckLevelUp()
{
    CurrentLevel = Record()->GetLevel();
    if (CurrentLevel != ShownLevel)
        PlayLevelUp(ShownLevel);
}

void MissionPanel::PlayLevelUp(int32_t level)
{
    PulsePanel();
    if (LevelBurst)
    {
        if (const brisol::Ref<OrvexEngine::ParticleSystem> burst =
                LevelBurst->get_transform()->GetComponentInChildren<OrvexEngine::ParticleSystem>())
            burst->Play(false);
    }
    const int32_t kind = LevelRewardTable::GetKind(level);
    const int32_t amount = LevelRewardTable::GetAmount(level);
    if (LevelBadge)
        TweenLibrary::ScaleTo(LevelBadge->get_gameObject(),
                              TweenLibrary::Hash("scale", LevelBadgeScale * kBadgeGrowth, "time",
                                                 kBadgeGrowTime, "easetype",
                                                 static_cast<Tween::EaseType>(kBadgeEase)));
    if (OwnerScreen)
    {
        // Icon and title are filled in before the popup is asked for, so it opens with this
        // level's reward.
        if (OwnerScreen->rewardIcon)
            OwnerScreen->rewardIcon->set_spriteName(LevelRewardTable::GetIcon(level));
        if (OwnerScreen->rewardTitle)
            OwnerScreen->rewardTitle->set_text(LevelRewardTable::Describe(level));
        OwnerScreen->OpenRewardPopupAfter(kPopupDelay);
    }
    PlaySound(kLevelUpSound);
    const brisol::Ref<StateRecord> record = Record();
    // Paid at once, without waiting for the popup to open or close. A kind that is neither coins
    // nor gems and has no item slot pays nothing.
    if (kind == LevelRewardTable::kCoins)
        record->Coins = AddBounded(record->Coins, amount);
    else if (kind == LevelRewardTable::kGems)
        record->Gems = AddBounded(record->Gems, amount);
    else if (const int32_t slot = LevelRewardTable::ItemSlotOf(kind); slot >= 0)
    {
        const brisol::Ref<PowerUpPanel> items = PowerUpPanel::Find();
        record->AddToCounter(items ? items->ItemOfSlot(slot) : -1, amount);
    }
    // Each title is followed by a comma, the last one too: titles a and b give "a,b,". A null
    // title leaves just its comma.
    std::string keys;
    for (const brisol::Ref<brisol::String>& key : *record->RunObjectiveKeys)
        keys += (key ? key->ToUTF8() : std::string()) + kKeySeparator;
    AnalyticsFacade::LogEventWithPlayer(kLevelUpEvent, KindName(kind), keys, std::to_string(amount), level);
    // Comes after the payment, so the counters show the new amounts.
    RefreshStatusBar();
}
} // namespace Game
