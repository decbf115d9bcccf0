/*
 * Turns run events into banner messages and plays them one after another. Update polls the
 * distance about twice a second, while piece changes and world events arrive as calls; milestones,
 * forks and world events all end in Show, which starts ShowRoutine. That coroutine waits for the
 * class-wide showing flag, claims it, hides the run HUD, lays out the text and starts the slide
 * tweens, and OnHideComplete frees the flag. Start has to run before a message plays, because it
 * builds the tween arguments and loads the texts.
 */
#include "game/objects/RunMessagePopup.h"

#include "game/common/LanguageNames.h"
#include "game/common/RunTextKeys.h"
#include "game/data/LocalizationService.h"
#include "game/data/RemoteInitManager.h"
#include "game/data/ServiceRegistry.h"
#include "game/gameplay/Environment.h"
#include "game/gameplay/RunController.h"
#include "game/gameplay/RunnerState.h"
#include "game/objects/NamedCalls.h"
#include "game/objects/RunScreens.h"
#include "game/services/GameAudio.h"
#include "game/services/PlayerAccount.h"
#include "game/track/TrackMarker.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Delegate.h"
#include "platform/brisol/New.h"
#include "scriptapi/Component.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Object.h"
#include "scriptapi/Time.h"
#include "scriptapi/YieldInstruction.h"
#include "toolkit/TweenAlpha.h"
#include "toolkit/UIPanel.h"
#include "tween/TweenLibrary.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <memory>

namespace Game
{
namespace
{
constexpr float kCheckInterval = 0.5f;
constexpr int32_t kMilestoneStep = 250;
constexpr int32_t kLastShortMilestone = 1248;
constexpr int32_t kLongMilestoneStep = 500;
constexpr float kLargeScale = 70.0f;
constexpr float kNormalScale = 40.0f;
constexpr float kSlideTime = 0.25f;
constexpr float kFadeTime = 0.15f;
constexpr float kShownTime = 2.0f;
constexpr int32_t kGoalPopupSound = 55;
constexpr int32_t kRunPopupSound = 28;
constexpr int32_t kForkPieceId = 55;
// Texts for the banner: a line break written into configured texts, the
// markup every message starts with, the marker child of a fork piece.
constexpr char kLineBreakMarker[] = "|";
constexpr char kMessageMarkup[] = "[FFFFFF]";
constexpr char kForkMarkerName[] = "EnvironmentSign";

// Shared by all popups. isShowing and showing change together: the flag makes other messages wait,
// and the reference tells which popup may clear it when it is switched off or destroyed.
struct PopupStatics
{
    std::shared_ptr<GameLogger> log;
    std::map<int32_t, Ref<RunMessagePopup>> popups;
    bool isShowing = false;
    bool messagesEnabled = true;
    // The popup whose message holds the screen, so its going frees it.
    Ref<RunMessagePopup> showing;
};
brisol::ClassStatic<PopupStatics> s_Statics;

bool Alive(const Ref<OrvexEngine::Object>& object)
{
    return OrvexEngine::Object::op_Implicit(object);
}

// The run distance as whole units: not a number reads as 0, and the value is
// held below the milestones' own range so adding a step cannot overflow.
int64_t WholeDistance(float distance)
{
    constexpr float kLargest = 1.0e12f;
    // Negated so that not a number, for which a greater-than test is false, leaves here together
    // with zero and negative distances.
    if (!(distance > 0.0f))
        return 0;
    // The limit comes before the cast because converting a float too large for int64_t is
    // undefined. Fractions are cut off, so 249.9 reads as 249 and does not reach the 250
    // milestone.
    return static_cast<int64_t>(distance < kLargest ? distance : kLargest);
}

std::string Localized(const char* key)
{
    const Ref<brisol::String> text = LocalizationService::GetOrCreate()->Get(brisol::NewStringFromUTF8(key));
    return text.IsNull() ? std::string() : text->ToUTF8();
}

// Characters (not bytes) of the longest line.
int32_t LongestLine(const std::string& text)
{
    int32_t longest = 0;
    int32_t current = 0;
    // In UTF-8 the bytes after a character's first one have the form 10xxxxxx. They are skipped,
    // so an accented letter stored in two bytes counts once.
    for (unsigned char c : text)
    {
        if (c == '\n')
        {
            longest = std::max(longest, current);
            current = 0;
        }
        else if ((c & 0xC0) != 0x80)
            ++current;
    }
    // The last line has no break after it, so it is compared here; an empty text gives 0.
    return std::max(longest, current);
}

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // text is not replaced again. The searched text must not be empty, since it would match at
    // every position and the loop would not end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

void PlaySound(int32_t id)
{
    if (const Ref<GameAudio> audio = GameAudio::get_Instance(); Alive(audio))
        audio->PlaySound(id, 1.0f, 1.0f);
}
// The language tables' texts come trimmed, so the pieces of a message are
// joined with a space unless a piece already ends in one (or is empty).
std::string Joined(const std::string& lead, const std::string& rest)
{
    // Joining A, an empty piece and B gives "A " first and then "A B", so an empty middle piece
    // does not leave two spaces.
    if (lead.empty() || lead.back() == ' ')
        return lead + rest;
    return lead + " " + rest;
}
} // namespace

BRISOL_REGISTER(RunMessagePopup, "Bilm", "Game")
void RunMessagePopup::Bind(brisol::ClassBuilder<RunMessagePopup>& c)
{
    c.Field("Background", &RunMessagePopup::Background);
    c.Field("Icon", &RunMessagePopup::Icon);
    c.Field("Id", &RunMessagePopup::Id);
    c.Field("HiddenPosition", &RunMessagePopup::HiddenPosition);
    c.Field("ShownPosition", &RunMessagePopup::ShownPosition);
    c.Field("ShowTweenArgs", &RunMessagePopup::ShowTweenArgs);
    c.Field("HideTweenArgs", &RunMessagePopup::HideTweenArgs);
    c.Field("Label", &RunMessagePopup::Label);
    c.Field("LastCheckTime", &RunMessagePopup::LastCheckTime);
    c.Field("LastMilestone", &RunMessagePopup::LastMilestone);
    c.Field("IsHidden", &RunMessagePopup::IsHidden);
    c.Field("HideCount", &RunMessagePopup::HideCount);
    c.Field("MessageSerial", &RunMessagePopup::MessageSerial);
    c.Method<&RunMessagePopup::Awake>("Awake");
    c.Method<&RunMessagePopup::Start>("Start");
    c.Method<&RunMessagePopup::OnDestroy>("OnDestroy");
    c.Method<&RunMessagePopup::OnDisable>("OnDisable");
    c.Method<&RunMessagePopup::Update>("Update");
    c.Method<&RunMessagePopup::Show>("Show");
    c.Method<&RunMessagePopup::SetIcon>("SetIcon");
    c.Method<&RunMessagePopup::SetVisible>("SetVisible");
    c.Method<&RunMessagePopup::BeginHide>("BeginHide");
    c.Method<&RunMessagePopup::EndHide>("EndHide");
    c.Method<&RunMessagePopup::ResetMilestones>("ResetMilestones");
    c.Method<&RunMessagePopup::set_MessagesEnabled>("set_MessagesEnabled");
    c.Method<&RunMessagePopup::OnHideComplete>("OnHideComplete");
    c.Method<&RunMessagePopup::OnLanguageChanged>("OnLanguageChanged");
    c.Method<&RunMessagePopup::LocalizeTexts>("LocalizeTexts");
    c.Method<&RunMessagePopup::OnWorldEvent>("OnWorldEvent");
    c.Method<&RunMessagePopup::CheckMilestones>("CheckMilestones");
    c.Method<&RunMessagePopup::CheckConfiguredMessages>("CheckConfiguredMessages");
}

const GameLogger& RunMessagePopup::Log()
{
    PopupStatics& statics = *s_Statics;
    if (!statics.log)
        statics.log = std::make_shared<GameLogger>("RunMessagePopup");
    return *statics.log;
}

Ref<RunMessagePopup> RunMessagePopup::Find(int32_t id)
{
    const auto found = s_Statics->popups.find(id);
    // An entry whose popup has been destroyed counts as missing.
    return found == s_Statics->popups.end() || !Alive(found->second) ? nullptr : found->second;
}

bool RunMessagePopup::get_IsShowing()
{
    return s_Statics->isShowing;
}

bool RunMessagePopup::get_MessagesEnabled()
{
    return s_Statics->messagesEnabled;
}

// ShowRoutine reads this once, at its start. Turning it off refuses later messages but does not
// stop one that is already waiting or on screen.
void RunMessagePopup::set_MessagesEnabled(bool enabled)
{
    s_Statics->messagesEnabled = enabled;
}

float RunMessagePopup::BannerWidth(int32_t longestLine, float scale)
{
    // A large message whose longest line has 11 characters gets 70 * (11 + 7) / 3 = 420 units; at
    // the normal scale of 40 it gets 240.
    return scale * static_cast<float>(longestLine + 7) / 3.0f;
}

// Keeps a label that is already assigned. Awake and Start both call this, so a label child that
// appears between the two is still found.
void RunMessagePopup::FindLabel()
{
    if (Alive(Label))
        return;
    const Ref<OrvexEngine::Transform> child = get_transform()->Find(brisol::NewStringFromUTF8(kLabelChildName));
    if (Alive(child))
        Label = child->GetComponent<Toolkit::UITextLabel>();
}

void RunMessagePopup::Awake()
{
    // Called for its side effect of creating the shared logger; the result is not needed here.
    Log();
    ServiceRegistry::Register("RunMessagePopup", Ref<brisol::Object>(this));
    FindLabel();
}

void RunMessagePopup::Start()
{
    LocalizeTexts();
    LocalizationService::add_LanguageChanged(
        brisol::MakeDelegate<LanguageChangedHandler, &RunMessagePopup::OnLanguageChanged>(Ref<RunMessagePopup>(this)));
    m_LanguageHooked = true;
    if (!Alive(GetComponent<Toolkit::UIPanel>()))
        Log().WarningFormat("{0} has no UI panel", get_gameObject());
    FindLabel();
    // A destroyed popup's entry gives way to its replacement.
    std::map<int32_t, Ref<RunMessagePopup>>& popups = s_Statics->popups;
    const auto registered = popups.find(Id);
    // A second live popup with the same id stays out of the map, so Find keeps answering the first
    // one.
    if (registered == popups.end() || !Alive(registered->second))
        popups[Id] = Ref<RunMessagePopup>(this);
    ShownPosition = Vector3();
    HiddenPosition = Vector3(0.0f, 140.0f, 0.0f);
    using Tween::TweenLibrary;
    // Both tables take the positions as they are now, so the positions must be set first.
    // OnHideComplete is passed as a string, so renaming the method means changing it here and in
    // Bind.
    ShowTweenArgs = TweenLibrary::Hash("position", ShownPosition, "islocal", true, "time", kSlideTime);
    HideTweenArgs = TweenLibrary::Hash("position", HiddenPosition, "islocal", true, "time", kSlideTime, "oncomplete",
                                       "OnHideComplete", "oncompletetarget", get_gameObject());
    // The banner waits 140 units above its shown place, which is where the first slide-in starts.
    get_transform()->set_localPosition(HiddenPosition);
    SetVisible(false);
    // Popups with other ids do not follow the track, so they do not announce the same fork again.
    if (Id == 0)
    {
        const Ref<RunMessagePopup> self(this);
        m_PieceChangedId = PlayerCharacter::AddPieceChanged(
            [self](RunnerTrackPiece* previous, RunnerTrackPiece* current)
            {
                // The handler's own reference does not stop the popup from being destroyed, so it
                // is tested on each call.
                if (Alive(self))
                    self->OnPieceChanged(previous, current);
            });
    }
}

// Switched off, the popup's message stops where it is: it no longer holds
// the screen or keeps the run HUD hidden.
void RunMessagePopup::OnDisable()
{
    LetGoOfScreen();
}

// Nothing the popup subscribed to may call it once it is gone, and a
// message it was showing no longer holds the screen.
void RunMessagePopup::OnDestroy()
{
    Unsubscribe();
    PopupStatics& statics = *s_Statics;
    const auto registered = statics.popups.find(Id);
    // A popup that never got into the map, because another live one had its id, must not remove
    // that one's entry.
    if (registered != statics.popups.end() && registered->second.Get() == this)
        statics.popups.erase(registered);
    LetGoOfScreen();
}

void RunMessagePopup::LetGoOfScreen()
{
    PopupStatics& statics = *s_Statics;
    // If another popup holds the screen, its claim must stay, or a waiting message would slide in
    // during that popup's message.
    if (statics.showing.Get() == this)
    {
        statics.showing = nullptr;
        statics.isShowing = false;
    }
    // Does nothing unless this popup hid the HUD, so running both OnDisable and OnDestroy shows it
    // just once.
    ShowRunHud();
}

void RunMessagePopup::HideRunHud()
{
    RunScreens::BeginHudHide();
    m_HidesHud = true;
}

void RunMessagePopup::ShowRunHud()
{
    if (!m_HidesHud)
        return;
    m_HidesHud = false;
    RunScreens::EndHudHide();
}

void RunMessagePopup::Unsubscribe()
{
    // The flag and the id record what is still subscribed, so a second call does nothing. The
    // language handler is removed through a delegate rebuilt from the same method and object as in
    // Start.
    if (m_LanguageHooked)
    {
        LocalizationService::remove_LanguageChanged(brisol::MakeDelegate<LanguageChangedHandler, &RunMessagePopup::OnLanguageChanged>(
            Ref<RunMessagePopup>(this)));
        m_LanguageHooked = false;
    }
    if (m_PieceChangedId != 0)
    {
        PlayerCharacter::RemovePieceChanged(m_PieceChangedId);
        m_PieceChangedId = 0;
    }
}

void RunMessagePopup::Update()
{
    const float now = OrvexEngine::Time::get_time();
    if (now - LastCheckTime <= kCheckInterval)
        return;
    if (Id == 0)
        CheckMilestones();
    // Each popup runs this class-wide check. The Shown mark on an entry keeps two popups from
    // sending the same message twice.
    CheckConfiguredMessages();
    LastCheckTime = now;
}

void RunMessagePopup::Show(Ref<brisol::String> text, bool large)
{
    // The parts are switched on before ShowRoutine decides whether the message may play, so a
    // refused message leaves them on until something hides them.
    SetVisible(true);
    StartCoroutine(ShowRoutine(text.IsNull() ? std::string() : text->ToUTF8(), large));
}

void RunMessagePopup::SetIcon(Ref<brisol::String> spriteName)
{
    if (Alive(Icon))
        Icon->set_spriteName(spriteName);
}

// Acts on the label, background and icon rather than on the popup's own object, which has to stay
// active for Update and ShowRoutine to run.
void RunMessagePopup::SetVisible(bool visible)
{
    if (Alive(Label))
        Label->get_gameObject()->SetActiveRecursively(visible);
    if (Alive(Background))
        Background->get_gameObject()->SetActiveRecursively(visible);
    if (Alive(Icon))
        Icon->get_gameObject()->SetActiveRecursively(visible);
}

void RunMessagePopup::BeginHide()
{
    // Hides are counted so that callers may overlap. After two calls the first EndHide leaves the
    // count at 1 and the banner faded; the second brings it to 0 and fades the banner in. Each
    // BeginHide therefore needs its own EndHide.
    HideCount += 1;
    IsHidden = true;
    Toolkit::TweenAlpha::Begin(get_gameObject(), kFadeTime, 0.0f);
}

void RunMessagePopup::EndHide()
{
    HideCount -= 1;
    if (HideCount > 0)
        return;
    IsHidden = false;
    Toolkit::TweenAlpha::Begin(get_gameObject(), kFadeTime, 1.0f);
}

void RunMessagePopup::OnHideComplete()
{
    // Runs when the hide tween ends. Freeing the screen here, and not when the slide starts, holds
    // a waiting message back until this banner has left.
    SetVisible(false);
    PopupStatics& statics = *s_Statics;
    statics.isShowing = false;
    statics.showing = nullptr;
}

void RunMessagePopup::OnLanguageChanged(Ref<brisol::String>)
{
    LocalizeTexts();
}

void RunMessagePopup::LocalizeTexts()
{
    // The texts are kept until the next language change, so a banner already on screen keeps its
    // old wording. A key that answers null becomes an empty string, which Joined accepts.
    DistanceSuffix = Localized(RunTextKeys::kDistanceSuffixKey);
    WorldEventText1 = Localized(RunTextKeys::kWorldEventKey1);
    WorldEventText6 = Localized(RunTextKeys::kWorldEventKey6);
    MarkerPrefix = Localized(RunTextKeys::kForkPrefixKey);
    MarkerTextUnset = Localized(RunTextKeys::kForkUnsetKey);
    MarkerTextSet = Localized(RunTextKeys::kForkSetKey);
}

void RunMessagePopup::CheckMilestones()
{
    const Ref<GameController> controller = GameController::get_Instance();
    if (!Alive(controller))
        return;
    const int64_t d = WholeDistance(controller->get_Distance());
    const int64_t m = LastMilestone;
    // One check announces at most one milestone. With LastMilestone at 750 and a distance of 1600,
    // this check announces 1000; the next finds 1250 above the short limit, adds 500 instead and
    // announces 1500.
    int64_t next = -1;
    // The short steps end with the last milestone below 1250, so a jump in
    // distance still announces 250 to 1000 one by one and 1250 never.
    if (m + kMilestoneStep <= kLastShortMilestone && d >= m + kMilestoneStep)
        next = m + kMilestoneStep;
    else if (d >= m + kLongMilestoneStep)
        next = m + kLongMilestoneStep;
    // LastMilestone is a 32-bit field, so a milestone that does not fit is neither announced nor
    // stored.
    if (next >= 0 && next <= INT32_MAX)
    {
        Show(brisol::NewStringFromUTF8((std::to_string(next) + DistanceSuffix).c_str()), true);
        LastMilestone = static_cast<int32_t>(next);
        return;
    }
    // Switches off parts that Show left on for a refused message. While any popup is showing
    // nothing is touched, since the message may be this popup's own.
    if (!get_IsShowing() && get_gameObject()->get_activeSelf())
        SetVisible(false);
}

// The text is taken by value because the coroutine goes on after Show has returned. Counted from
// the start of the slide-in, the banner arrives at 0.25 seconds, starts to leave at 2, the HUD
// comes back at 2.15, and the hide tween ends at 2.25, when OnHideComplete frees the flag.
Ref<brisol::IEnumerator> RunMessagePopup::ShowRoutine(std::string text, bool large)
{
    PopupStatics& statics = *s_Statics;
    // Large messages take a serial from this popup's counter. If 500 waits with serial 2 and 750
    // then takes 3, the 500 no longer matches and gives up. Small messages take none and do not go
    // stale.
    int32_t token = 0;
    if (large)
        token = ++MessageSerial;
    if (!statics.messagesEnabled)
        co_return;
    // An open notice drops a large message instead of queueing it; a small one carries on.
    if (large && RunScreens::IsNoticeOpen())
        co_return;
    const Ref<RunMessagePopup> self(this);
    if (statics.isShowing)
    {
        // Entered only when a message is already on screen. From then on a faded popup or an open
        // overlay menu holds this one back too.
        while (statics.isShowing || IsHidden || RunScreens::IsOverlayOpen())
        {
            if (large && MessageSerial != token)
                co_return;
            co_yield nullptr;
        }
        if (large && RunScreens::IsNoticeOpen())
            co_return;
        // Claimed before the next yield, so that another waiting message finds the screen taken
        // during the pause that follows.
        statics.isShowing = true;
        statics.showing = self;
        co_yield brisol::New<OrvexEngine::WaitForSeconds>(kSlideTime);
    }
    // A newer large message may have arrived during the pause. The stale one gives the screen back
    // before the HUD is hidden or anything is drawn.
    if (large && MessageSerial != token)
    {
        statics.isShowing = false;
        statics.showing = nullptr;
        co_return;
    }
    // This is the first claim for a message that found the screen free; after a wait it only
    // repeats the one above.
    statics.isShowing = true;
    statics.showing = self;
    HideRunHud();
    if (RunScreens::IsNoticeOpen())
        co_yield brisol::New<OrvexEngine::WaitForSeconds>(kFadeTime);
    if (large && MessageSerial != token)
    {
        statics.isShowing = false;
        statics.showing = nullptr;
        co_return;
    }
    // Show did this already, but OnHideComplete or CheckMilestones may have switched the parts off
    // while this message waited.
    SetVisible(true);
    PlaySound(Id == 1 ? kGoalPopupSound : kRunPopupSound);
    LayOut(text, large);
    Tween::TweenLibrary::MoveTo(get_gameObject(), ShowTweenArgs);
    co_yield brisol::New<OrvexEngine::WaitForSeconds>(kShownTime);
    Tween::TweenLibrary::MoveTo(get_gameObject(), HideTweenArgs);
    co_yield brisol::New<OrvexEngine::WaitForSeconds>(kFadeTime);
    ShowRunHud();
}

void RunMessagePopup::LayOut(const std::string& text, bool large)
{
    // The marker counts as a line break here, so ab|abcd measures 4 characters and not 7. The
    // markup is added after measuring and does not widen the banner.
    const int32_t longest = LongestLine(Replaced(text, kLineBreakMarker, "\n"));
    const float scale = large ? kLargeScale : kNormalScale;
    const Ref<OrvexEngine::Transform> label = Label->get_transform();
    label->set_localScale(Vector3(scale, scale, 1.0f));
    Label->set_text(brisol::NewStringFromUTF8((kMessageMarkup + text).c_str()));
    float width = BannerWidth(longest, scale);
    const Ref<brisol::String> language = LocalizationService::GetOrCreate()->get_currentLanguage();
    const std::string current = language.IsNull() ? std::string() : language->ToUTF8();
    // Only the label shrinks, from 70 to 49 for a large message. The width was computed from the
    // full scale, so each character gets more room.
    if (std::find(std::begin(kWideGlyphLanguages), std::end(kWideGlyphLanguages), current) !=
        std::end(kWideGlyphLanguages))
        label->set_localScale(label->get_localScale() * 0.7f);
    const bool withIcon = Alive(Icon);
    // With a text width of 420 and an icon 50 wide, the banner becomes 530 wide and the icon goes
    // to x = 265 - 25 - 10 = 230, which leaves 10 units beyond a centred icon's right edge.
    if (withIcon)
        width += Icon->get_transform()->get_localScale().x + 60.0f;
    Background->set_localScale(Vector3(width, Background->get_localScale().y, 1.0f));
    if (withIcon)
    {
        const Ref<OrvexEngine::Transform> icon = Icon->get_transform();
        Vector3 at = icon->get_localPosition();
        at.x = width * 0.5f - icon->get_localScale().x * 0.5f - 10.0f;
        icon->set_localPosition(at);
    }
}

std::string RunMessagePopup::EnvironmentName(int32_t environment, bool& found)
{
    // found separates an unknown environment from one whose display name is null. Both return an
    // empty string, but callers drop the message only for the first.
    found = false;
    const Ref<EnvironmentManager> manager = EnvironmentManager::Instance();
    Ref<EnvironmentDefinition> definition;
    if (!Alive(manager) || manager->definitionsByIndex.IsNull() ||
        !manager->definitionsByIndex->TryGetValue(environment, definition) || definition.IsNull())
        return std::string();
    found = true;
    // The run messages name an environment by its display name.
    const Ref<brisol::String> name = definition->GetDisplayName();
    return name.IsNull() ? std::string() : name->ToUTF8();
}

void RunMessagePopup::OnWorldEvent(int32_t kind, int32_t environment)
{
    // Kinds other than 1 and 6 have no lead text and are ignored.
    const std::string* lead = kind == 6 ? &WorldEventText6 : kind == 1 ? &WorldEventText1 : nullptr;
    if (lead == nullptr)
        return;
    bool found = false;
    const std::string name = EnvironmentName(environment, found);
    if (found)
        Show(brisol::NewStringFromUTF8(Joined(*lead, name).c_str()), false);
}

void RunMessagePopup::OnPieceChanged(RunnerTrackPiece*, RunnerTrackPiece* current)
{
    // The fork is looked for two pieces beyond the current one, so its message comes while it is
    // still ahead. A track that ends sooner is normal and is not logged.
    if (current == nullptr || current->Next() == nullptr || current->Next()->Next() == nullptr)
        return;
    RunnerTrackPiece* fork = current->Next()->Next();
    if (fork->Id() != kForkPieceId)
        return;
    // The transform is reached through the component side of the same object, which the piece
    // pointer does not promise; the cast gives null if there is none.
    auto* component = dynamic_cast<OrvexEngine::Component*>(fork);
    if (component == nullptr)
        return;
    const Ref<OrvexEngine::Transform> sign = FindChildRecursive(component->get_transform(), kForkMarkerName);
    if (!Alive(sign))
    {
        Log().Error("The fork ahead has no environment sign");
        return;
    }
    const Ref<TrackMarker> marker = sign->GetComponent<TrackMarker>();
    if (!Alive(marker))
    {
        Log().Error("The fork's environment sign has no track marker");
        return;
    }
    bool found = false;
    const std::string name = EnvironmentName(marker->get_TargetEnvironment(), found);
    if (!found)
        return;
    const std::string& middle = marker->get_Flag() ? MarkerTextSet : MarkerTextUnset;
    Show(brisol::NewStringFromUTF8(Joined(Joined(MarkerPrefix, middle), name).c_str()), false);
}

void RunMessagePopup::CheckConfiguredMessages()
{
    const Ref<GameController> controller = GameController::get_Instance();
    if (Alive(controller) && controller->get_tutorial())
        return;
    const Ref<PlayerAccount> account = PlayerAccount::Instance();
    // Nothing is marked as shown while a banner is up, so a due message is only put off to a later
    // check.
    if (account.IsNull() || !account->get_ServerFlag() || get_IsShowing())
        return;
    const Ref<RemoteInitManager> remote = RemoteInitManager::get_Instance();
    if (!Alive(remote) || remote->get_Model().IsNull())
        return;
    const Ref<ConfigModel> model = remote->get_Model();
    if (model->DistanceMessages.IsNull() || model->DistanceMessages->get_Count() == 0)
        return;
    // Without a controller the distance is 0, so entries with a tally of 0 or more are not due.
    const int64_t d = WholeDistance(Alive(controller) ? controller->get_Distance() : 0.0f);
    for (int32_t i = 0; i < model->DistanceMessages->get_Count(); ++i)
    {
        const Ref<DistanceMessageRecord> entry = model->DistanceMessages->get_Item(i);
        // The distance has to pass the tally: an entry with 300 is skipped at 300 and due at 301.
        if (entry.IsNull() || entry->Shown || entry->BestRunTally >= d)
            continue;
        // Marked before the text is looked at, so an entry without text is used up quietly and
        // does not block those behind it. The return leaves other due entries to later checks.
        entry->Shown = true;
        if (!entry->Message.IsNull() && entry->Message->GetLength() > 0)
            RunScreens::ShowTrackHint(entry->Message->ToUTF8());
        return;
    }
}
} // namespace Game
