/*
 * Drives the sliding banners that trade an environment key for a jump. Show fills in the texts,
 * slides a banner in and schedules its pulse; a touch checks the run and the player's keys, asks
 * the runner to jump, spends the key and hides the whole set. Banners enter a shared list in Awake
 * and leave it in OnDestroy, and the static calls work through that list. The fade depth and the
 * visible count are shared by the banners too. Tweens, delayed calls and the pulse coroutine reach
 * methods by registered name, so Bind and the name constants must agree.
 */
#include "game/gameplay/EnvironmentKeyBanner.h"

#include "game/common/EnginePresence.h"
#include "game/common/EnvironmentNames.h"
#include "game/data/LocalizationService.h"
#include "game/data/StatTracker.h"
#include "game/data/StateRecord.h"
#include "game/gameplay/EnvironmentManager.h"
#include "game/gameplay/EnvironmentRunLink.h"
#include "game/gameplay/RunnerState.h"
#include "game/gameplay/RunnerSteps.h"
#include "game/hud/PowerUpPanel.h"
#include "game/screens/RunHud.h"
#include "game/screens/UIManager.h"
#include "game/services/StateRegistry.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Format.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Mathf.h"
#include "scriptapi/Time.h"
#include "scriptapi/Transform.h"
#include "scriptapi/YieldInstruction.h"
#include "toolkit/TweenAlpha.h"
#include "tween/TweenLibrary.h"

#include <string>

namespace Game
{
namespace
{
brisol::ClassStatic<Ref<EnvironmentKeyBanner::BannerList>> s_Banners{
    [] { return brisol::New<EnvironmentKeyBanner::BannerList>(); }};
// Fade-outs not yet matched by a fade-in; FadeInAll restores the banners only when the last one is
// undone.
brisol::ClassStatic<int32_t> s_FadeDepth;
// Raised by Show, lowered by Hide and OnHidden when they find the touch area enabled, and set to
// zero by HideAll.
brisol::ClassStatic<int32_t> s_VisibleCount;

constexpr char kShownMethod[] = "OnShown";
constexpr char kHiddenMethod[] = "OnHidden";
constexpr char kPulseStarter[] = "StartPulse";
constexpr char kPulseRoutine[] = "Pulse";
// The environment bar's distance after a jump, set once the boost is under
// way.
constexpr float kProgressDelay = 0.25f;
constexpr float kJumpProgressDistance = 250.0f;

Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}

// Copies the list before anything is done to the banners, so one that wakes or is destroyed during
// a loop cannot upset the iteration. The copies are references, so callers still test each banner
// before using it.
std::vector<Ref<EnvironmentKeyBanner>> Snapshot()
{
    std::vector<Ref<EnvironmentKeyBanner>> banners;
    const Ref<EnvironmentKeyBanner::BannerList> list = *s_Banners;
    for (int32_t i = 0; i < list->get_Count(); ++i)
        banners.push_back(list->get_Item(i));
    return banners;
}

Ref<RunHud> RunHudOfScene()
{
    const Ref<UIManager> manager = *UIManager::Instance;
    return IsPresent(manager) ? manager->get_RunHud() : nullptr;
}

// Null without a registry, which Show reads as no keys and OnTouched as a refusal.
Ref<StateRecord> PlayerRecord()
{
    const Ref<StateRegistry> registry = StateRegistry::Instance();
    return registry.IsNull() ? nullptr : registry->GetPlayerRecord();
}
} // namespace

BRISOL_REGISTER(EnvironmentKeyBanner, "Bilm", "Game")
void EnvironmentKeyBanner::Bind(brisol::ClassBuilder<EnvironmentKeyBanner>& c)
{
    c.Field("environment", &EnvironmentKeyBanner::environment);
    c.Field("titleLabel", &EnvironmentKeyBanner::titleLabel);
    c.Field("countLabel", &EnvironmentKeyBanner::countLabel);
    c.Method<&EnvironmentKeyBanner::Awake>("Awake");
    c.Method<&EnvironmentKeyBanner::OnDestroy>("OnDestroy");
    c.Method<&EnvironmentKeyBanner::Show>("Show");
    c.Method<&EnvironmentKeyBanner::Hide>("Hide");
    c.Method<&EnvironmentKeyBanner::OnHidden>(kHiddenMethod);
    c.Method<&EnvironmentKeyBanner::OnTouched>("OnTouched");
    c.Method<&EnvironmentKeyBanner::StartPulse>(kPulseStarter);
    c.Method<&EnvironmentKeyBanner::Pulse>(kPulseRoutine);
}

GameLogger& EnvironmentKeyBanner::Logger()
{
    static GameLogger logger("EnvironmentKeyBanner");
    return logger;
}

Ref<EnvironmentKeyBanner::BannerList> EnvironmentKeyBanner::Banners()
{
    return *s_Banners;
}

int32_t EnvironmentKeyBanner::get_FadeDepth()
{
    return *s_FadeDepth;
}

int32_t EnvironmentKeyBanner::get_VisibleCount()
{
    return *s_VisibleCount;
}

void EnvironmentKeyBanner::Awake()
{
    s_Banners.Get()->Add(Ref<EnvironmentKeyBanner>(this));
}

void EnvironmentKeyBanner::OnDestroy()
{
    s_Banners.Get()->Remove(Ref<EnvironmentKeyBanner>(this));
}

Ref<OrvexEngine::Collider> EnvironmentKeyBanner::TouchArea()
{
    return GetComponent<OrvexEngine::Collider>();
}

bool EnvironmentKeyBanner::IsEnvironmentAvailable()
{
    const Ref<EnvironmentManager> manager = EnvironmentManager::Instance();
    return !manager.IsNull() && manager->IsAvailable(environment);
}

int32_t EnvironmentKeyBanner::KeyItemFor(int32_t environment)
{
    switch (environment)
    {
    case 1:
        return 7;
    case 2:
        return 8;
    case 3:
        return 9;
    case 4:
        return 4;
    default:
        // An environment without a key of its own falls back on item 7, the key of environment 1,
        // so Show counts that item and OnTouched spends it.
        Logger().ErrorFormat("No key item for environment {0}", environment);
        return 7;
    }
}

// The x passed in is the local position the slide starts from; it ends at -180 half a second
// later. The key count is read once here and is not refreshed while the banner stays up.
void EnvironmentKeyBanner::Show(int32_t x)
{
    // Earlier hides can have taken the count below zero, so it is lifted to zero before this
    // banner is added.
    if (*s_VisibleCount < 0)
        s_VisibleCount = 0;
    const Ref<StateRecord> record = PlayerRecord();
    const int32_t keys = record.IsNull() ? 0 : record->GetConsumableCount(KeyItemFor(environment));
    if (!countLabel.IsNull())
        countLabel->set_text(Text(std::to_string(keys).c_str()));
    const Ref<OrvexEngine::GameObject> object = get_gameObject();
    object->SetActiveRecursively(true);
    if (const Ref<OrvexEngine::Collider> area = TouchArea(); !area.IsNull())
        area->set_enabled(true);
    const Ref<OrvexEngine::Transform> transform = get_transform();
    OrvexEngine::Vector3 position = transform->get_localPosition();
    position.x = static_cast<float>(x);
    transform->set_localPosition(position);
    Tween::TweenLibrary::MoveTo(object, Tween::TweenLibrary::Hash("x", -180.0f, "islocal", true, "time", 0.5f,
                                                                  "oncomplete", Text(kShownMethod),
                                                                  "oncompletetarget", object, "amount", 6.5f));
    s_VisibleCount = *s_VisibleCount + 1;
    if (!titleLabel.IsNull())
    {
        const Ref<EnvironmentManager> manager = EnvironmentManager::Instance();
        Ref<EnvironmentDefinition> definition;
        const Ref<brisol::String> name =
            !manager.IsNull() && manager->definitionsByIndex->TryGetValue(environment, definition)
                ? definition->GetDisplayName()
                : Text("");
        // Without a localized format the title is the bare name.
        const Ref<brisol::String> format = LocalizationService::GetOrCreateInstance()->Get(Text(kKeyBannerTitleKey));
        titleLabel->set_text(brisol::Format(format.IsNull() ? "{0}" : format->ToUTF8().c_str(), name));
    }
    // StartPulse is called by name three seconds from now and Pulse itself waits two more, so the
    // blinking begins about five seconds after Show.
    Invoke(Text(kPulseStarter), 3.0f);
}

void EnvironmentKeyBanner::Hide(float delay)
{
    const Ref<OrvexEngine::Collider> area = TouchArea();
    // An immediate hide refuses touches at once, and with the area disabled the test below leaves
    // the visible count alone. A delayed hide keeps the banner touchable meanwhile: Hide(2) slides
    // from 2.0 to 2.3 seconds, and OnHidden then disables the area.
    if (delay == 0.0f && !area.IsNull())
        area->set_enabled(false);
    if (!area.IsNull() && area->get_enabled())
        s_VisibleCount = *s_VisibleCount - 1;
    const Ref<OrvexEngine::GameObject> object = get_gameObject();
    Tween::TweenLibrary::MoveTo(object, Tween::TweenLibrary::Hash("x", 50.0f, "islocal", true, "time", 0.3f,
                                                                  "delay", delay, "oncomplete",
                                                                  Text(kHiddenMethod), "oncompletetarget", object));
}

void EnvironmentKeyBanner::OnHidden()
{
    const Ref<OrvexEngine::Collider> area = TouchArea();
    // The flag must be read before it is cleared below, since it decides whether the count goes
    // down.
    if (!area.IsNull() && area->get_enabled())
        s_VisibleCount = *s_VisibleCount - 1;
    get_gameObject()->SetActiveRecursively(false);
    if (!area.IsNull())
        area->set_enabled(false);
}

// A touch without a key must not send the runner off for free (the count
// would go negative).
void EnvironmentKeyBanner::OnTouched()
{
    EnvironmentRunLink* run = EnvironmentRunLink::Find();
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    // No touch counts while the run is paused or the runner is stopped or dead. A missing run link
    // or runner does not block it by itself.
    if ((run != nullptr && run->IsRunPaused()) ||
        (!runner.IsNull() && (runner->IsStopped || runner->IsDead)))
        return;
    const Ref<StateRecord> record = PlayerRecord();
    const int32_t key = KeyItemFor(environment);
    if (record.IsNull() || record->GetConsumableCount(key) < 1)
        return;
    if (const Ref<OrvexEngine::Collider> area = TouchArea(); !area.IsNull())
        area->set_enabled(false);
    if (const Ref<PowerUpPanel> panel = PowerUpPanel::get_Instance(); IsPresent(panel))
        panel->RefreshPanels();
    Hide(0.0f);
    if (!AskRunnerStep("JumpToEnvironment", environment))
        Logger().Warning("The runner cannot jump to another environment");
    record->UseConsumable(key);
    if (const Ref<RunHud> hud = RunHudOfScene(); IsPresent(hud))
        hud->StartCoroutine(ProgressAfterJump());
    // One jump withdraws the offers of all listed banners, not just the touched one.
    HideAll();
}

Ref<brisol::IEnumerator> EnvironmentKeyBanner::ProgressAfterJump()
{
    co_yield brisol::New<OrvexEngine::WaitForSeconds>(kProgressDelay);
    // The HUD is looked up again after the wait, since the one found before it may be gone by
    // then.
    if (const Ref<RunHud> hud = RunHudOfScene(); IsPresent(hud))
        hud->SetProgressDistance(kJumpProgressDistance);
}

void EnvironmentKeyBanner::HideAll()
{
    for (const Ref<EnvironmentKeyBanner>& banner : Snapshot())
        if (OrvexEngine::Object::op_Implicit(Ref<OrvexEngine::Object>(banner.Get())))
            banner->Hide(0.0f);
    // Hide with no delay does not lower the count, whatever state the touch area is in, so it is
    // cleared here for all banners at once.
    s_VisibleCount = 0;
}

// Only the alpha changes: the banners stay active and keep their touch areas and their share of
// the visible count.
void EnvironmentKeyBanner::FadeOutAll()
{
    s_FadeDepth = *s_FadeDepth + 1;
    for (const Ref<EnvironmentKeyBanner>& banner : Snapshot())
        if (OrvexEngine::Object::op_Implicit(Ref<OrvexEngine::Object>(banner.Get())))
            Toolkit::TweenAlpha::Begin(banner->get_gameObject(), 0.15f, 0.0f);
}

// Undoes one FadeOutAll, so the calls must come in pairs. After two fade-outs the depth is 2: the
// first fade-in lowers it to 1 and returns, the second lowers it to 0 and brings the alpha back.
void EnvironmentKeyBanner::FadeInAll()
{
    const int32_t before = *s_FadeDepth;
    s_FadeDepth = before - 1;
    if (before > 1)
        return;
    for (const Ref<EnvironmentKeyBanner>& banner : Snapshot())
        if (OrvexEngine::Object::op_Implicit(Ref<OrvexEngine::Object>(banner.Get())))
            Toolkit::TweenAlpha::Begin(banner->get_gameObject(), 0.15f, 1.0f);
}

void EnvironmentKeyBanner::StartPulse()
{
    RestartPulse();
}

void EnvironmentKeyBanner::RestartPulse()
{
    // Show's delayed call may arrive after OnHidden has switched the banner off; such a banner
    // gets no pulse.
    if (!get_gameObject()->get_activeSelf())
        return;
    // A running pulse is stopped first, so that two of them do not write the alpha in turn.
    StopCoroutine(Text(kPulseRoutine));
    StartCoroutine(Text(kPulseRoutine));
}

Ref<brisol::IEnumerator> EnvironmentKeyBanner::Pulse()
{
    const Ref<Toolkit::UIWidget> widget = GetComponent<Toolkit::UIWidget>();
    if (!widget.IsNull())
        widget->set_alpha(1.0f);
    co_yield brisol::New<OrvexEngine::WaitForSeconds>(2.0f);
    // Time is summed from real-time differences, read first after the wait so that the wait is not
    // counted in the five seconds.
    float last = OrvexEngine::Time::get_realtimeSinceStartup();
    for (float t = 0.0f; t < 5.0f;)
    {
        // The alpha swings between 0.15 and 1. At t = 0 PingPong(0.85, 0.85) gives 0.85, so the
        // blink starts at full alpha; at t = 0.17 the input is 1.7, which gives 0 and alpha 0.15,
        // and at t = 0.34 it is back to 1.
        if (!widget.IsNull())
            widget->set_alpha(OrvexEngine::Mathf::PingPong(t * 5.0f + 0.85f, 0.85f) + 0.15f);
        if (const Ref<OrvexEngine::Collider> area = TouchArea(); !area.IsNull())
            area->set_enabled(true);
        co_yield nullptr;
        const float now = OrvexEngine::Time::get_realtimeSinceStartup();
        t += now - last;
        last = now;
    }
}
} // namespace Game
