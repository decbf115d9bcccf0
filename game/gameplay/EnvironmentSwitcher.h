#pragma once

// EnvironmentSwitcher: changes the track from one environment to another
// mid-run, without a loading screen. A fork piece leading to another
// environment arms a switch; on the trigger piece, once every piece behind
// the runner is environment-neutral, the switch routine clears the old
// environment's pooled pieces, unloads its bundle, loads the new one,
// rebuilds the piece table and the track, swaps materials and music and
// plans the exit piece; leaving the exit piece finishes the switch. Its
// progress is published as a numbered state through `StateChanged`.
// The material sets it loads are in EnvironmentMaterials.cpp, the music in
// EnvironmentMusic.cpp, the routines in EnvironmentSwitchRoutines.cpp.

#include "game/data/GameLogger.h"
#include "game/track/MaterialSet.h"
#include "platform/brisol/Delegate.h"
#include "platform/brisol/Dictionary.h"
#include "platform/brisol/Enumerator.h"
#include "platform/brisol/Event.h"
#include "scriptapi/AudioClip.h"
#include "scriptapi/Coroutine.h"
#include "scriptapi/MonoBehaviour.h"

#include <string>
#include <vector>

namespace Game
{
class TrackPiece;
class PieceDefinition;

// (state, target environment).
class SwitchStateHandler : public brisol::DelegateType<void, int32_t, int32_t>
{
    BRISOL_CLASS(SwitchStateHandler, brisol::MulticastDelegate)
};

class EnvironmentSwitcher : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(EnvironmentSwitcher, OrvexEngine::MonoBehaviour)

public:
    using NameList = std::vector<Ref<brisol::String>>;

    // Piece ids with a fixed role in a switch.
    static constexpr int32_t kForkPieceId = 55;
    static constexpr int32_t kTriggerPieceId = 281;
    static constexpr int32_t kExitPieceId = 282;
    // Each fog wait gives up after this many seconds: a white-out that never
    // comes must not hold the switch (and the run) forever.
    static constexpr float kFogWaitLimit = 5.0f;

    static GameLogger& Logger();
    static Ref<EnvironmentSwitcher> Instance();
    static void SetInstance(Ref<EnvironmentSwitcher> switcher);
    static void add_StateChanged(Ref<SwitchStateHandler> handler);
    static void remove_StateChanged(Ref<SwitchStateHandler> handler);
    static void Subscribe(Ref<SwitchStateHandler> handler) { add_StateChanged(std::move(handler)); }
    static void Unsubscribe(Ref<SwitchStateHandler> handler) { remove_StateChanged(std::move(handler)); }

    void ctor();
    void Awake();
    void Start();
    void OnDestroy();

    void SetState(int32_t s);
    bool get_SwitchPending() const { return switchPending; }
    int32_t get_TargetEnvironment() const { return targetEnvironment; }
    void set_TargetEnvironment(int32_t environment);
    int32_t get_State() const { return state; }

    bool ResetForRun();
    void ClearPending();
    void ArmSwitch(int32_t environment);
    static bool IsIdle();
    static float GetKindValue();
    int32_t ChooseNextEnvironment();
    // The draw ChooseNextEnvironment makes: 0 or 1.
    virtual int32_t DrawSide();

    void OnPieceChanged(Ref<TrackPiece> previous, Ref<TrackPiece> current);
    void OnPieceEvent(Ref<TrackPiece> piece, int32_t index);
    static bool AllNeutralBehind(Ref<TrackPiece> piece);
    // The runner's piece on the track; off the track's pieces, the last one
    // the runner's piece-change event reported.
    static Ref<TrackPiece> RunnerPiece();
    // The traits by which a switch treats a piece: environment-neutral
    // pieces may stay behind the runner while the switch starts, kept
    // pieces' objects survive it.
    static bool IsEnvironmentNeutral(const PieceDefinition* definition);
    static bool IsKept(const PieceDefinition* definition);

    Ref<brisol::IEnumerator> SwitchRoutine();
    Ref<brisol::IEnumerator> ClearPoolsRoutine();
    Ref<brisol::IEnumerator> RebuildTrackRoutine();
    void RebuildTrack();
    void FinishSwitch();
    Ref<brisol::String> TimingsReport();

    // Music.
    void LoadMusic(int32_t environment);
    void SwapMusic(int32_t environment);
    Ref<brisol::IEnumerator> LoadMusicRoutine(int32_t environment);
    Ref<brisol::IEnumerator> SwapMusicRoutine(int32_t environment);

    // Material sets.
    static Ref<brisol::String> GetQualitySuffix(int32_t kind);
    static void LoadMaterialSet(const NameList& names, const Ref<MaterialSet>& set, int32_t kind);
    Ref<brisol::IEnumerator> LoadMaterialSetRoutine(NameList names, Ref<MaterialSet> set, int32_t kind);
    static void ClearMaterialSet(const Ref<MaterialSet>& set);
    static void ReleaseEnvironmentMaterials();
    static bool LoadEnvironmentMaterials(int32_t environment);
    Ref<brisol::IEnumerator> LoadEnvironmentMaterialsRoutine(int32_t environment);

    int32_t targetEnvironment{};
    int32_t previousEnvironment{};
    float triggerTime{};
    float exitPlannedTime{};
    Ref<brisol::Dictionary<int32_t, float>> timings;
    bool switchPending{};
    Ref<OrvexEngine::AudioClip> environmentMusic;
    int32_t state{};
    bool firstSwitchOfRun{};
    int32_t lastChoice{};

private:
    // The current environment's piece table and models, as a run starts with.
    static void RestoreCurrentTrack();
    // Waits a frame at a time until the fog is thick or the limit passed.
    Ref<brisol::IEnumerator> WaitForFog();
    Ref<brisol::String> MusicName(int32_t environment);

    Ref<OrvexEngine::Coroutine> switchRoutine;
    // The last piece the runner's piece-change event reported.
    Ref<TrackPiece> reportedPiece;
    int pieceChangedSubscription = 0;
    Ref<brisol::Delegate> pieceEventHandler;
};
} // namespace Game
