/*
 * Fills the mission panel from the player record and starts the results sequence when one is
 * pending. Show is the entry: it draws the level and progress on each call, and goes on to lay out
 * rows and checks and start PlayResults only if results are pending, not yet playing, and the page
 * is on. Awake records the burst and badge scales that Show and SetLevel put back. The slot
 * helpers accept missing parts, by doing nothing or returning null, so a panel with some parts
 * unassigned still runs.
 */
#include "game/hud/MissionPanel.h"

#include "game/data/LocalizationService.h"
#include "game/data/StateRecord.h"
#include "game/hud/MissionLevelRewards.h"
#include "game/screens/GameOverScreen.h"
#include "game/screens/ItemCard.h"
#include "game/screens/RunResultsPanel.h"
#include "game/screens/StatusBar.h"
#include "game/screens/UIManager.h"
#include "game/services/GameAudio.h"
#include "game/services/StateRegistry.h"
#include "scriptapi/Transform.h"
#include "toolkit/UIWidget.h"

namespace Game
{
using OrvexEngine::Vector3;

namespace
{
// An index outside the list gives null, as a null list does, so a loop over all slots may run past
// the end of a shorter list.
template <typename T>
brisol::Ref<T> Entry(const brisol::Ref<brisol::List<brisol::Ref<T>>>& list, int32_t index)
{
    return list && index >= 0 && index < list->get_Count() ? list->get_Item(index) : nullptr;
}

void SetActive(const brisol::Ref<OrvexEngine::GameObject>& target, bool active)
{
    if (target)
        target->SetActive(active);
}

// This reaches a widget on the object itself, not one on its children, and does nothing if there
// is none.
void SetAlpha(const brisol::Ref<OrvexEngine::GameObject>& target, float alpha)
{
    if (!target)
        return;
    if (const brisol::Ref<Toolkit::UIWidget> widget = target->GetComponent<Toolkit::UIWidget>())
        widget->set_alpha(alpha);
}

// The fallback lets Awake pass each scale field as its own default: with no part assigned, the
// field keeps its value.
Vector3 LocalScaleOf(const brisol::Ref<OrvexEngine::Component>& part, const Vector3& otherwise)
{
    return part ? part->get_transform()->get_localScale() : otherwise;
}

void SetLocalScale(const brisol::Ref<OrvexEngine::Component>& part, const Vector3& scale)
{
    if (part)
        part->get_transform()->set_localScale(scale);
}

brisol::Ref<StateRecord> Record()
{
    return StateRegistry::Instance()->GetPlayerRecord();
}
} // namespace

BRISOL_REGISTER(MissionPanel, "Bilm", "Game")
void MissionPanel::Bind(brisol::ClassBuilder<MissionPanel>& c)
{
    c.Field("OwnerScreen", &MissionPanel::OwnerScreen);
    c.Field("LevelLabel", &MissionPanel::LevelLabel);
    c.Field("LevelIcon", &MissionPanel::LevelIcon);
    c.Field("Rows", &MissionPanel::Rows);
    c.Field("Checks", &MissionPanel::Checks);
    c.Field("CheckSprites", &MissionPanel::CheckSprites);
    c.Field("EmptySegments", &MissionPanel::EmptySegments);
    c.Field("FilledSegments", &MissionPanel::FilledSegments);
    c.Field("StarEffect", &MissionPanel::StarEffect);
    c.Field("LevelBurst", &MissionPanel::LevelBurst);
    c.Field("LevelBadge", &MissionPanel::LevelBadge);
    c.Field("ResultsPartA", &MissionPanel::ResultsPartA);
    c.Field("ResultsPartB", &MissionPanel::ResultsPartB);
    c.Field("DoneEffect", &MissionPanel::DoneEffect);
    c.Field("DoneLabel", &MissionPanel::DoneLabel);
    c.Field("SlideDuration", &MissionPanel::SlideDuration);
    c.Field("SlideOutX", &MissionPanel::SlideOutX);
    c.Field("SlideInX", &MissionPanel::SlideInX);
    c.Method<&MissionPanel::Awake>("Awake");
    c.Method<&MissionPanel::OnDisable>("OnDisable");
    c.Method<&MissionPanel::Show>("Show");
    c.Method<&MissionPanel::MarkPending>("MarkPending");
    c.Method<&MissionPanel::RebindRows>("RebindRows");
    c.Method<&MissionPanel::RefreshLevel>("RefreshLevel");
    c.Method<&MissionPanel::SetLevel>("SetLevel");
    c.Method<&MissionPanel::SetProgressSegments>("SetProgressSegments");
    c.Method<&MissionPanel::Close>("Close");
    c.Method<&MissionPanel::PlayOpenSound>("PlayOpenSound");
    c.Method<&MissionPanel::ResetCheck>("ResetCheck");
    c.Method<&MissionPanel::OnStarArrived>("OnStarArrived");
}

void MissionPanel::ctor()
{
    // The lists start empty rather than null, though Entry accepts both.
    Rows = brisol::New<ObjectList>();
    Checks = brisol::New<ObjectList>();
    CheckSprites = brisol::New<SpriteList>();
    EmptySegments = brisol::New<ObjectList>();
    FilledSegments = brisol::New<ObjectList>();
}

void MissionPanel::Awake()
{
    Log = std::make_shared<GameLogger>(GetClass()->GetFullName());
    // The scales are read here, before anything rescales the parts, because later calls restore
    // exactly these values.
    LevelBurstScale = LocalScaleOf(LevelBurst, LevelBurstScale);
    LevelBadgeScale = LocalScaleOf(LevelBadge, LevelBadgeScale);
}

GameLogger& MissionPanel::Logger()
{
    // Shown before it woke (a test's panel), the panel still has its log.
    if (!*Log)
        Log = std::make_shared<GameLogger>(GetClass()->GetFullName());
    // The first star reaches the shared pointer inside the holder, the second the logger itself.
    return **Log;
}

void MissionPanel::Show()
{
    // The first check's place serves as home for whichever check ResetCheck is given. Without a
    // first check, the earlier value stays.
    if (const brisol::Ref<OrvexEngine::GameObject> first = Check(0))
        CheckHome = first->get_transform()->get_localPosition();
    SetLocalScale(LevelBurst, LevelBurstScale);
    SetLocalScale(LevelBadge, LevelBadgeScale);
    const brisol::Ref<StateRecord> record = Record();
    CurrentLevel = ShownLevel = record->GetLevel();
    SetLevel(CurrentLevel);
    SetProgressSegments(record->GetLevelProgress());
    // Shown again while its results play (back from the store), the panel
    // lets them play on rather than start them twice.
    if (!*ResultsPending || resultsPlaying)
        return;
    // A routine started on a page that is off never runs, and nothing would
    // end it: the results wait for the page to be shown.
    if (!get_enabled() || !get_gameObject()->get_active())
        return;
    // The sequence starts from here: rows at their entry side, checks transparent and shrunk to
    // nothing. It stands below the early returns so that a sequence already playing keeps its
    // positions.
    for (int32_t slot = 0; slot < kSlots; ++slot)
    {
        ResetRowPosition(slot);
        HideCheck(slot);
        if (const brisol::Ref<OrvexEngine::GameObject> check = Check(slot))
            check->get_transform()->set_localScale(Vector3{0.0f, 0.0f, 0.0f});
    }
    const brisol::Ref<UIManager> manager = *UIManager::Instance;
    if (manager && manager->statusBar)
        manager->statusBar->RefreshCounters();
    if (OwnerScreen)
        OwnerScreen->SetSkipEnabled(true);
    // The flag is raised before the routine starts, so whatever the routine does straight away
    // already sees the results as playing, and a second Show returns early.
    resultsPlaying = true;
    StartCoroutine(PlayResults());
}

brisol::Ref<OrvexEngine::GameObject> MissionPanel::Row(int32_t slot) const
{
    return Entry(Rows, slot);
}

brisol::Ref<ItemCard> MissionPanel::Card(int32_t slot) const
{
    // Null covers both a slot without a row and a row without a card; BindRow skips either.
    const brisol::Ref<OrvexEngine::GameObject> row = Row(slot);
    return row ? row->GetComponent<ItemCard>() : nullptr;
}

brisol::Ref<OrvexEngine::GameObject> MissionPanel::Check(int32_t slot) const
{
    return Entry(Checks, slot);
}

brisol::Ref<Toolkit::UISprite> MissionPanel::CheckSprite(int32_t slot) const
{
    return Entry(CheckSprites, slot);
}

void MissionPanel::BindRow(int32_t slot, brisol::Ref<ChallengeDefinition> mission)
{
    if (const brisol::Ref<ItemCard> card = Card(slot))
        card->Bind(mission, brisol::NewStringFromUTF8(kRowFormat));
}

void MissionPanel::RebindRows()
{
    const brisol::Ref<StateRecord> record = Record();
    if (!record->ChallengeSlots)
        return;
    // The record's slot count sets the range here, not the panel's. A slot beyond the panel's rows
    // finds no card and is passed over.
    for (int32_t slot = 0; slot < record->ChallengeSlots->get_Count(); ++slot)
        BindRow(slot, record->GetChallengeSlot(slot));
}

void MissionPanel::HideCheck(int32_t slot)
{
    // A check is hidden in two ways, by its widget's alpha and by its sprite being off. Raising
    // the alpha alone does not undo the second.
    SetAlpha(Check(slot), 0.0f);
    if (const brisol::Ref<Toolkit::UISprite> sprite = CheckSprite(slot))
        sprite->set_enabled(false);
}

void MissionPanel::SetLevel(int32_t level)
{
    if (LevelLabel)
    {
        const std::string format =
            LocalizationService::GetOrCreate()->Get(brisol::NewStringFromUTF8(kLevelFormatKey))->ToUTF8();
        // The number is appended, not filled into a placeholder: translated text, separator,
        // level.
        LevelLabel->set_text(
            brisol::NewStringFromUTF8((format + kLevelSeparator + std::to_string(level)).c_str()));
    }
    SetLocalScale(LevelBadge, LevelBadgeScale);
    // A level that pays an item, or has no row, gives an empty sprite name here.
    if (LevelIcon)
        LevelIcon->set_spriteName(LevelRewardTable::GetIcon(level));
}

void MissionPanel::SetProgressSegments(float progress)
{
    // The result is the last lit index, and the limits themselves do not count as passed. A
    // progress of 0.5 gives 0 and lights one segment, 0.6 gives 1 and lights two, 0.9 gives 2, and
    // 0.1 or less gives -1, which lights none.
    const int32_t lit = progress > 0.8f ? 2 : progress > 0.5f ? 1 : progress > 0.1f ? 0 : -1;
    for (int32_t index = 0; index < kSlots; ++index)
    {
        const bool filled = index <= lit;
        // Each index shows one of its two objects, the empty or the filled one.
        SetActive(Entry(EmptySegments, index), !filled);
        const brisol::Ref<OrvexEngine::GameObject> segment = Entry(FilledSegments, index);
        SetActive(segment, filled);
        // Switching an object on leaves its alpha alone, so a segment faded out earlier would stay
        // invisible without this.
        if (filled)
            SetAlpha(segment, 1.0f);
    }
}

void MissionPanel::ResetRowPosition(int32_t slot)
{
    if (const brisol::Ref<OrvexEngine::GameObject> row = Row(slot))
    {
        const Vector3 at = row->get_transform()->get_localPosition();
        // The row waits SlideOutX away from its resting place, on the side opposite to a move by
        // SlideOutX. With SlideInX 0 and SlideOutX 600 it starts at -600, rests at 0 and leaves to
        // 600, so it keeps one direction throughout. Its height is kept and its depth set to 0.
        row->get_transform()->set_localPosition(Vector3{SlideInX - SlideOutX, at.y, 0.0f});
    }
}

brisol::Ref<Toolkit::TweenPosition> MissionPanel::SlideRowIn(int32_t slot)
{
    const brisol::Ref<OrvexEngine::GameObject> row = Row(slot);
    if (!row)
        return nullptr;
    const Vector3 at = row->get_transform()->get_localPosition();
    // The tween is returned so that a caller can follow it; null means that the slot has no row
    // and nothing will move.
    return Toolkit::TweenPosition::Begin(row, SlideDuration, Vector3{SlideInX, at.y, 0.0f});
}

brisol::Ref<Toolkit::TweenPosition> MissionPanel::SlideRowOut(int32_t slot)
{
    const brisol::Ref<OrvexEngine::GameObject> row = Row(slot);
    if (!row)
        return nullptr;
    const Vector3 at = row->get_transform()->get_localPosition();
    // The target is SlideOutX itself, not an offset from where the row stands, so a second call
    // aims at the same place.
    return Toolkit::TweenPosition::Begin(row, SlideDuration, Vector3{SlideOutX, at.y, 0.0f});
}

void MissionPanel::ResetCheck(brisol::Ref<OrvexEngine::GameObject> check)
{
    if (!check)
        return;
    check->get_transform()->set_localPosition(CheckHome);
    // Show shrinks the checks to scale 0, so a check needs this full scale before it can be seen
    // again. Its alpha and sprite are left as they are.
    check->get_transform()->set_localScale(Vector3{1.0f, 1.0f, 1.0f});
}

brisol::Ref<Toolkit::TweenColor> MissionPanel::FadeCheck(brisol::Ref<OrvexEngine::GameObject> check, bool on)
{
    if (!check)
        return nullptr;
    // Fading in takes a full second, while fading out takes a thousandth and looks immediate. Both
    // go through a tween, so the caller gets the same kind of result either way. The tint is white
    // in both cases.
    return Toolkit::TweenColor::Begin(check, on ? 1.0f : 0.001f,
                                      OrvexEngine::Color{1.0f, 1.0f, 1.0f, on ? 1.0f : 0.0f});
}

void MissionPanel::PlayOpenSound()
{
    if (const brisol::Ref<GameAudio> audio = GameAudio::get_Instance())
        audio->PlaySound(kOpenSound, 1.0f, 1.0f);
}

bool MissionPanel::ResultsPopupOpen() const
{
    // A panel without an owner screen counts as having no popup open.
    return OwnerScreen && OwnerScreen->IsRewardPopupOpen();
}

void MissionPanel::Close()
{
    if (!OwnerScreen)
        return;
    // The page is switched before the summary's Show is called, so the summary fills itself after
    // its page was asked for. Without an owner screen, closing does nothing.
    OwnerScreen->ShowSummaryPage();
    if (OwnerScreen->summaryPage)
    {
        if (const brisol::Ref<RunResultsPanel> summary =
                OwnerScreen->summaryPage->GetComponent<RunResultsPanel>())
            summary->Show();
    }
}
} // namespace Game
