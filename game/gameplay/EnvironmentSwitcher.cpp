/*
 * Keeps the state of an environment switch, from the fork that arms it to the moment the runner
 * leaves the exit piece. A turn event on a fork stores the target and sets the pending flag, and
 * the trigger piece raises state 1. Once the chain behind the runner holds only neutral pieces,
 * SwitchRoutine starts and carries the state on to 5. Leaving the exit piece calls FinishSwitch,
 * which brings it back to 0. State changes go through SetState, so listeners hear of them.
 * ResetForRun breaks the sequence off and restores the track table if clearing had begun.
 */
#include "game/gameplay/EnvironmentSwitcher.h"

#include "game/gameplay/EnvironmentManager.h"
#include "game/gameplay/EnvironmentRunLink.h"
#include "game/gameplay/RunnerState.h"
#include "game/services/StateRegistry.h"
#include "game/track/PieceProgress.h"
#include "game/track/TrackGenerator.h"
#include "game/track/TrackMarker.h"
#include "game/track/TrackPiece.h"
#include "game/track/TrackPieceRunnerLink.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Format.h"
#include "platform/brisol/New.h"
#include "scriptapi/Random.h"
#include "scriptapi/Time.h"

#include <array>

namespace Game
{
namespace
{
// Set in Awake and not cleared in OnDestroy; Instance filters out a switcher that no longer
// exists.
brisol::ClassStatic<Ref<EnvironmentSwitcher>> s_Switcher;
brisol::StaticEvent<SwitchStateHandler> s_StateChanged;

bool Exists(const Ref<OrvexEngine::Object>& object)
{
    return OrvexEngine::Object::op_Implicit(object);
}

// Null when there is no generator; callers also allow for an id the table does not hold.
Ref<PieceDefinition> DefinitionOf(int32_t id)
{
    const Ref<TrackGenerator> generator = TrackGenerator::Instance();
    return generator.IsNull() ? nullptr : generator->GetPieceDefinition(id);
}

// The registry's switch tuning words: the first lowers the difficulty when
// the run's first switch is armed, the second when it finishes.
float SwitchTuningWord(bool armed)
{
    // Without a registry the amount is 0, so the difficulty stays as it is.
    const Ref<StateRegistry> registry = StateRegistry::Instance();
    if (registry.IsNull())
        return 0.0f;
    return armed ? registry->Tuning26 : registry->Tuning27;
}

// Subtracts without a lower bound: 3.0 less 0.5 gives 2.5, and a negative amount would raise the
// difficulty. Without a controller nothing happens.
void LowerDifficulty(float amount)
{
    if (EnvironmentRunLink* run = EnvironmentRunLink::Find())
        run->SetRunDifficulty(run->GetRunDifficulty() - amount);
}
} // namespace

BRISOL_REGISTER(SwitchStateHandler, "Bilm", "Game")
void SwitchStateHandler::Bind(brisol::ClassBuilder<SwitchStateHandler>&) {}

BRISOL_REGISTER(EnvironmentSwitcher, "Bilm", "Game")
void EnvironmentSwitcher::Bind(brisol::ClassBuilder<EnvironmentSwitcher>& c)
{
    c.Field("targetEnvironment", &EnvironmentSwitcher::targetEnvironment);
    c.Field("previousEnvironment", &EnvironmentSwitcher::previousEnvironment);
    c.Field("triggerTime", &EnvironmentSwitcher::triggerTime);
    c.Field("exitPlannedTime", &EnvironmentSwitcher::exitPlannedTime);
    c.Field("timings", &EnvironmentSwitcher::timings);
    c.Field("switchPending", &EnvironmentSwitcher::switchPending);
    c.Field("environmentMusic", &EnvironmentSwitcher::environmentMusic);
    c.Field("state", &EnvironmentSwitcher::state);
    c.Field("firstSwitchOfRun", &EnvironmentSwitcher::firstSwitchOfRun);
    c.Field("lastChoice", &EnvironmentSwitcher::lastChoice);
    c.Field("switchRoutine", &EnvironmentSwitcher::switchRoutine, brisol::kFieldPrivate);
    c.Field("pieceEventHandler", &EnvironmentSwitcher::pieceEventHandler, brisol::kFieldPrivate);
    c.Field("reportedPiece", &EnvironmentSwitcher::reportedPiece, brisol::kFieldPrivate);
    c.Method<&EnvironmentSwitcher::Awake>("Awake");
    c.Method<&EnvironmentSwitcher::Start>("Start");
    c.Method<&EnvironmentSwitcher::OnDestroy>("OnDestroy");
    c.Method<&EnvironmentSwitcher::SetState>("SetState");
    c.Method<&EnvironmentSwitcher::get_SwitchPending>("get_SwitchPending");
    c.Method<&EnvironmentSwitcher::get_TargetEnvironment>("get_TargetEnvironment");
    c.Method<&EnvironmentSwitcher::set_TargetEnvironment>("set_TargetEnvironment");
    c.Method<&EnvironmentSwitcher::get_State>("get_State");
    c.Method<&EnvironmentSwitcher::ResetForRun>("ResetForRun");
    c.Method<&EnvironmentSwitcher::ClearPending>("ClearPending");
    c.Method<&EnvironmentSwitcher::ArmSwitch>("ArmSwitch");
    c.Method<&EnvironmentSwitcher::IsIdle>("IsIdle");
    c.Method<&EnvironmentSwitcher::GetKindValue>("GetKindValue");
    c.Method<&EnvironmentSwitcher::ChooseNextEnvironment>("ChooseNextEnvironment");
    c.Method<&EnvironmentSwitcher::OnPieceChanged>("OnPieceChanged");
    c.Method<&EnvironmentSwitcher::OnPieceEvent>("OnPieceEvent");
    c.Method<&EnvironmentSwitcher::SwitchRoutine>("SwitchRoutine");
    c.Method<&EnvironmentSwitcher::ClearPoolsRoutine>("ClearPoolsRoutine");
    c.Method<&EnvironmentSwitcher::RebuildTrackRoutine>("RebuildTrackRoutine");
    c.Method<&EnvironmentSwitcher::LoadMusicRoutine>("LoadMusicRoutine");
    c.Method<&EnvironmentSwitcher::SwapMusicRoutine>("SwapMusicRoutine");
    c.Method<&EnvironmentSwitcher::TimingsReport>("TimingsReport");
}

GameLogger& EnvironmentSwitcher::Logger()
{
    static GameLogger logger("EnvironmentSwitcher");
    return logger;
}

// Returns null for a destroyed switcher as well as for one never set, so callers need only a null
// test.
Ref<EnvironmentSwitcher> EnvironmentSwitcher::Instance()
{
    const Ref<EnvironmentSwitcher> switcher = *s_Switcher;
    return Exists(Ref<OrvexEngine::Object>(switcher.Get())) ? switcher : nullptr;
}

void EnvironmentSwitcher::SetInstance(Ref<EnvironmentSwitcher> switcher)
{
    s_Switcher = std::move(switcher);
}

void EnvironmentSwitcher::add_StateChanged(Ref<SwitchStateHandler> handler)
{
    s_StateChanged.Add(handler);
}

void EnvironmentSwitcher::remove_StateChanged(Ref<SwitchStateHandler> handler)
{
    s_StateChanged.Remove(handler);
}

void EnvironmentSwitcher::ctor()
{
    // The routines and FinishSwitch write to this table without a null test, so it has to exist
    // from construction on.
    timings = brisol::New<brisol::Dictionary<int32_t, float>>();
    firstSwitchOfRun = true;
}

void EnvironmentSwitcher::Awake()
{
    s_Switcher = Ref<EnvironmentSwitcher>(this);
}

void EnvironmentSwitcher::Start()
{
    // The callback holds a reference of its own, which keeps the object's memory valid but not the
    // engine object; hence the Exists test on each call.
    const Ref<EnvironmentSwitcher> self(this);
    pieceChangedSubscription = PlayerCharacter::AddPieceChanged(
        [self](RunnerTrackPiece* previous, RunnerTrackPiece* current)
        {
            if (Exists(Ref<OrvexEngine::Object>(self.Get())))
                self->OnPieceChanged(Ref<TrackPiece>(TrackPieceRunnerLink::PieceOf(previous)),
                                     Ref<TrackPiece>(TrackPieceRunnerLink::PieceOf(current)));
        });
    Ref<PieceProgressHandler> handler =
        brisol::MakeDelegate<PieceProgressHandler, &EnvironmentSwitcher::OnPieceEvent>(self);
    PieceProgressEvents::TurnEntered.Add(handler);
    // The same delegate object is kept so that OnDestroy can hand it back to Remove.
    pieceEventHandler = handler;
}

// The class-wide events must not keep calling a destroyed switcher.
void EnvironmentSwitcher::OnDestroy()
{
    // Zero marks "no subscription", as when Start never ran, and is put back afterwards so that a
    // second call removes nothing.
    if (pieceChangedSubscription != 0)
        PlayerCharacter::RemovePieceChanged(pieceChangedSubscription);
    pieceChangedSubscription = 0;
    if (!pieceEventHandler.IsNull())
        PieceProgressEvents::TurnEntered.Remove(
            Ref<PieceProgressHandler>(static_cast<PieceProgressHandler*>(pieceEventHandler.Get())));
    pieceEventHandler = nullptr;
}

// The state is stored before the event goes out, so a listener that asks for it sees the new
// value. Equal values are announced again: state 2 is heard twice, from SwitchRoutine and from
// ClearPoolsRoutine. The values are 0 idle, 1 trigger reached, 2 clearing, 3 loading, 4
// rebuilding, 5 heading for the exit, and 6 for a moment at the finish.
void EnvironmentSwitcher::SetState(int32_t s)
{
    state = s;
    s_StateChanged.Invoke(state, targetEnvironment);
}

void EnvironmentSwitcher::set_TargetEnvironment(int32_t environment)
{
    // The routine reads the target after each of its waits, so a change halfway would load one
    // environment's bundle and another's materials. An armed switch is still in state 0 and can be
    // redirected.
    if (state != 0)
    {
        Logger().Error("The target environment cannot change during a switch");
        return;
    }
    targetEnvironment = environment;
}

// A reset or a death in mid-switch must not leave the routine running or the
// state stuck between 1 and 5, which would keep IsIdle false for good: the
// routines stop, the exit piece forgets its environment as a finished
// switch makes it, and the switcher is idle again.
bool EnvironmentSwitcher::ResetForRun()
{
    // The routines are stopped first, so none of them can work on the table while it is being
    // restored.
    StopAllCoroutines();
    switchRoutine = nullptr;
    // Stopped once its clearing began, the switch has taken the old
    // environment's rows out of the table (and maybe put the new one's in)
    // and its models out of their pools, while the environment stays the
    // old one: the run gets that environment's table and models back.
    if (state >= 2)
        RestoreCurrentTrack();
    // An idle switcher is reset without an event. The exit piece is looked up after the restore,
    // so the change lands on the definition the table holds by then.
    if (state != 0)
    {
        if (const Ref<PieceDefinition> exit = DefinitionOf(kExitPieceId); !exit.IsNull())
            exit->Environment = -1;
        SetState(0);
    }
    switchPending = false;
    // The next run's first switch lowers the difficulty again, once when armed and once when
    // finished.
    firstSwitchOfRun = true;
    return true;
}

// The order is fixed: Init sets up the table, the registry is built from its variants, and the
// preload works from the registry. SwitchRoutine keeps to the same order after building the
// target's table.
void EnvironmentSwitcher::RestoreCurrentTrack()
{
    const Ref<TrackGenerator> generator = TrackGenerator::Instance();
    if (generator.IsNull())
        return;
    generator->Init();
    TrackPiece::BuildModelRegistry();
    TrackPiece::PreloadModels();
}

void EnvironmentSwitcher::ClearPending()
{
    switchPending = false;
}

// A fork met while a switch runs (laid ahead before it began) is passed by:
// the routine reads the target again after each of its waits.
void EnvironmentSwitcher::ArmSwitch(int32_t environment)
{
    if (state != 0)
    {
        Logger().WarningFormat("The fork to environment {0} is passed by: the switch to {1} is running", environment,
                               targetEnvironment);
        return;
    }
    // The old environment is noted now because SwitchRoutine needs it later to find the bundle to
    // unload. Arming leaves the state at 0; only the trigger piece moves it on.
    previousEnvironment = TrackGenerator::GetCurrentEnvironment();
    targetEnvironment = environment;
    switchPending = true;
}

// The runner's own current piece comes first. The piece last reported by the change event serves
// when there is no runner or it stands on no piece.
Ref<TrackPiece> EnvironmentSwitcher::RunnerPiece()
{
    if (const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance(); !runner.IsNull())
        if (TrackPiece* piece = TrackPieceRunnerLink::PieceOf(runner->CurrentPiece))
            return Ref<TrackPiece>(piece);
    const Ref<EnvironmentSwitcher> switcher = Instance();
    return switcher.IsNull() ? nullptr : switcher->reportedPiece;
}

// No switcher counts as idle, and so does an armed switch that has not yet reached its trigger
// piece.
bool EnvironmentSwitcher::IsIdle()
{
    const Ref<EnvironmentSwitcher> switcher = Instance();
    return switcher.IsNull() || switcher->state == 0;
}

// Picks a distance by the value the runner's piece carries: 1, 2 and 3 select distance8, distance9
// and distance10 of the current environment. A carried 2 gives distance9; a 0, a missing piece or
// a missing environment gives 800. An active distance multiplier goes before all of this and gives
// 0. Unlike its neighbours, this method raises an error when there is no runner.
float EnvironmentSwitcher::GetKindValue()
{
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    if (runner.IsNull())
        brisol::RaiseNullReference("No runner");
    if (runner->HasDistanceMultiplier)
        return 0.0f;
    const Ref<TrackPiece> piece = RunnerPiece();
    const int32_t kind = piece.IsNull() ? -1 : piece->CarriedValue;
    const Ref<EnvironmentManager> manager = EnvironmentManager::Instance();
    if (kind >= 1 && kind <= 3 && !manager.IsNull() && !manager->current.IsNull())
    {
        const EnvironmentDefinition& current = *manager->current;
        return kind == 1 ? current.distance8 : kind == 2 ? current.distance9 : current.distance10;
    }
    return 800.0f;
}

int32_t EnvironmentSwitcher::DrawSide()
{
    return OrvexEngine::Random::Range(0, 2);
}

int32_t EnvironmentSwitcher::ChooseNextEnvironment()
{
    const int32_t r = DrawSide();
    const int32_t current = TrackGenerator::GetCurrentEnvironment();
    // The pair leaves out the current environment: 1 offers 2 and 3, 2 offers 1 and 3, and other
    // values offer 1 and 2.
    std::array<int32_t, 2> candidates = {1, 2};
    if (current == 1)
        candidates = {2, 3};
    else if (current == 2)
        candidates = {1, 3};
    int32_t choice = r == 1 ? candidates[1] : candidates[0];
    // The previous choice overrules the draw, so the same environment is not chosen twice running.
    // In environment 1 with a last choice of 3, the result is 2 whatever was drawn; with a last
    // choice of 1, which is not in the pair, a draw of 1 gives 3 and any other gives 2.
    if (lastChoice == candidates[0])
        choice = candidates[1];
    else if (lastChoice == candidates[1])
        choice = candidates[0];
    lastChoice = choice;
    return choice;
}

void EnvironmentSwitcher::OnPieceEvent(Ref<TrackPiece> piece, int32_t)
{
    // A missing piece counts as not negative, so it is treated like a piece with Side 0 or more.
    const bool side = !piece.IsNull() && piece->Side < 0;
    const Ref<TrackPiece> current = RunnerPiece();
    // Only the first turn event on a fork counts: once armed, the pending flag turns further ones
    // away, and so does a running switch.
    if (current.IsNull() || current->PieceId != kForkPieceId || switchPending || state != 0)
        return;
    const Ref<TrackMarker> marker = current->GetComponentInChildren<TrackMarker>();
    if (marker.IsNull())
    {
        Logger().Error("Fork piece without a track marker");
        return;
    }
    // The runner's side-choice flags are not kept yet: a fork leads on the
    // side its marker names.
    if (marker->get_Flag() == side)
        return;
    ArmSwitch(marker->get_TargetEnvironment());
    // The flag stays set here; FinishSwitch clears it after taking off the second amount.
    if (firstSwitchOfRun)
        LowerDifficulty(SwitchTuningWord(true));
}

void EnvironmentSwitcher::OnPieceChanged(Ref<TrackPiece> previous, Ref<TrackPiece> current)
{
    if (current.IsNull())
        return;
    // Stored before anything else, because RunnerPiece falls back on it and the routine started
    // below asks for the runner's piece.
    reportedPiece = current;
    if (current->PieceId == kTriggerPieceId)
    {
        triggerTime = OrvexEngine::Time::get_time();
        if (state == 0)
            SetState(1);
    }
    // Tested on each piece change while in state 1, so the start is put off until pieces of the
    // old environment are no longer linked behind the runner. SwitchRoutine sets state 2 first,
    // which keeps a later change from starting it again.
    if (state == 1 && AllNeutralBehind(current))
        switchRoutine = StartCoroutine(SwitchRoutine());
    // The switch ends when the exit piece is left, not when it is entered.
    if (!previous.IsNull() && previous->PieceId == kExitPieceId)
        FinishSwitch();
}

// Walks back from the given piece, itself included. A piece without a definition is not neutral
// and ends the walk with false; an empty chain gives true, and so does one still neutral at the
// step limit.
bool EnvironmentSwitcher::AllNeutralBehind(Ref<TrackPiece> piece)
{
    // A chain that loops back on itself must end the walk too.
    for (int32_t steps = 0; !piece.IsNull() && steps < 100000; piece = piece->Previous, ++steps)
    {
        const Ref<PieceDefinition> definition = DefinitionOf(piece->PieceId);
        if (!IsEnvironmentNeutral(definition.Get()))
            return false;
    }
    return true;
}

// Used both for the walk behind the runner and for choosing what ClearPoolsRoutine spares, so a
// change here moves the start of the switch as well as the set of models destroyed.
bool EnvironmentSwitcher::IsEnvironmentNeutral(const PieceDefinition* definition)
{
    return definition != nullptr && definition->Trait(kTraitTransition);
}

// ClearPoolsRoutine leaves these definitions in the table and spares the model pools they share
// with others.
bool EnvironmentSwitcher::IsKept(const PieceDefinition* definition)
{
    return definition != nullptr && definition->Environment == 10;
}

void EnvironmentSwitcher::FinishSwitch()
{
    if (const Ref<PieceDefinition> exit = DefinitionOf(kExitPieceId); !exit.IsNull())
        exit->Environment = -1;
    if (firstSwitchOfRun)
    {
        LowerDifficulty(SwitchTuningWord(false));
        firstSwitchOfRun = false;
    }
    // The trigger piece takes on the environment just reached, while the exit piece above goes
    // back to belonging to none.
    if (const Ref<PieceDefinition> trigger = DefinitionOf(kTriggerPieceId); !trigger.IsNull())
        trigger->Environment = targetEnvironment;
    // Listeners hear 0, then 6, then 0 again. State 6 lasts only for that one announcement, and
    // the exit time is already in the table when it goes out.
    SetState(0);
    timings->set_Item(5, OrvexEngine::Time::get_time() - exitPlannedTime);
    SetState(6);
    SetState(0);
}

// A step without a recorded time is left out of both text and sum. With 1.5 for clearing, 0.25 for
// the rebuild and 3 for the exit, the report reads "clear 1.500000s rebuild 0.250000s exit
// 3.000000s total 4.750000s".
Ref<brisol::String> EnvironmentSwitcher::TimingsReport()
{
    static constexpr std::array<std::pair<int32_t, const char*>, 3> kLabels = {
        {{2, "clear "}, {4, "rebuild "}, {5, "exit "}}};
    std::string text;
    float sum = 0.0f;
    for (const auto& [key, label] : kLabels)
    {
        float seconds = 0.0f;
        if (!timings->TryGetValue(key, seconds))
            continue;
        text += label + std::to_string(seconds) + "s ";
        sum += seconds;
    }
    text += "total " + std::to_string(sum) + "s";
    return brisol::NewStringFromUTF8(text.c_str());
}
} // namespace Game
