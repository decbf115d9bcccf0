// The run's world props and the visibility walk as a run of the built bundle
// shows them, through bilm's shell: the game scene loads, the run starts as
// the screens start one, and a protected runner that nobody steers follows
// environment 1's track round its junctions for half a minute. Each frame
// the test walks the pieces ahead as the camera sees them (both exits of
// every fork), notes which are active and which lie past two turns the same
// way, and reads the props' poses: the straights' signals, raised by their
// piece event, and the junctions' cue boards, played by the runner's touch.
// The run's log ("run.log" in this test's build folder) lists the pieces
// each time the active ones change.

#include "game/gameplay/CameraRig.h"
#include "game/gameplay/Environment.h"
#include "game/gameplay/RunController.h"
#include "game/gameplay/RunnerState.h"
#include "game/objects/PieceAnimations.h"
#include "game/objects/ProximityMaterialSwitch.h"
#include "game/screens/MessagePopup.h"
#include "game/screens/UIManager.h"
#include "game/services/StateRegistry.h"
#include "game/track/RunnerTouchAnimation.h"
#include "game/track/TrackGenerator.h"
#include "game/track/TrackPiece.h"
#include "game/track/FogBurst.h"
#include "scriptapi/Animation.h"
#include "scriptapi/Resources.h"
#include "scriptapi/ScriptCast.h"
#include "scriptapi/Transform.h"
#include "tests/game/gameplay/Frames/RunControllerDoubles.h"
#include "tests/support/GameScene.h"
#include "tests/support/RegistryRecords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

namespace
{
using brisol::Ref;
using Game::GameController;
using Game::PlayerCharacter;
using Game::TrackPiece;

bool Alive(const Ref<OrvexEngine::Object>& object)
{
    return OrvexEngine::Object::op_Implicit(object);
}

constexpr uint64_t kStartFrame = 12;
constexpr long kFrames = 12 + 30 * 60;
// The parts the props' clips move.
constexpr const char* kSignalPivot = "SignalPivot";
constexpr const char* kCuePivot = "CuePivot";

// A piece as the walk ahead found it in one frame.
struct Sighting
{
    Ref<TrackPiece> piece;
    int32_t id;
    bool active;
    bool pastTwoTurns; // two more turns one way than the other since the runner's piece
    int32_t depth;
};

// A prop's pose: how far its moving part (the pivot its clip turns) stands
// from its first pose.
float Swing(const Ref<OrvexEngine::Animation>& animation, const char* pivot)
{
    if (!Alive(animation))
        return -1.0f;
    const Ref<OrvexEngine::Transform> part = animation->get_transform()->Find(brisol::NewStringFromUTF8(pivot));
    if (!Alive(part))
        return -1.0f;
    const OrvexEngine::Quaternion rotation = part->get_localRotation();
    const OrvexEngine::Vector3 scale = part->get_localScale();
    return std::fabs(rotation.x) + std::fabs(rotation.y) + std::fabs(rotation.z) + std::fabs(scale.x - 1.0f);
}

// One use of a piece object from the pool: the object and the serial number
// the track gave it.
using PieceUse = std::pair<const TrackPiece*, int32_t>;

struct PropLog
{
    bool started = false;
    long frames = 0;
    std::vector<std::string> faults; // what a frame showed that it should not
    long sightings = 0;
    long pastTwoTurnsSeen = 0;
    long pastTwoTurnsActive = 0;
    long currentInactive = 0;
    // Signals seen at rest on pieces two or more ahead, and raised on the
    // runner's piece a moment after entering it.
    long restingAhead = 0;
    long raisedAhead = 0;
    std::set<PieceUse> straightsEntered;
    std::set<PieceUse> straightsRaised;
    // Junction cues: the turns and forks the runner ran through to the next
    // piece (past their middle, where the cue's trigger is; one entered as
    // the run ends is not among them), and those whose cue moved while the
    // runner was on them.
    std::set<PieceUse> junctionsPassed;
    std::set<PieceUse> junctionsCued;
    long cuesMovedAhead = 0;
    std::set<PieceUse> reusedStraights; // a pool object back for a later piece
    // The flashes of the fog burst each model carries (-1 without one), by
    // the model's resource path.
    std::map<std::string, int32_t> fogFlashes;
    // Detail boards: those seen with the far pair, and those among them seen
    // with the near pair later; frames a board's pair disagreed with the
    // camera's distance (more than a frame's travel from the 75 boundary).
    std::set<PieceUse> boardsFar;
    std::set<PieceUse> boardsFarThenNear;
    long boardsOnTheirLayer = 0;
    std::vector<std::string> boardFaults;
};

// The flashes of the fog burst a model carries, -1 when it carries none.
int32_t FogFlashes(const char* model)
{
    const Ref<OrvexEngine::GameObject> prefab = OrvexEngine::CastTo<OrvexEngine::GameObject>(
        OrvexEngine::Resources::Load(brisol::NewStringFromUTF8(model)));
    if (!Alive(prefab))
        return -2;
    const Ref<Game::FogBurst> burst = prefab->GetComponentInChildren<Game::FogBurst>(true);
    if (!Alive(burst))
        return -1;
    return burst->ParticleSystems ? burst->ParticleSystems->get_Count() : 0;
}

class WorldPropsRun : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Shared = std::make_unique<Shared>();
        Shared& shared = *s_Shared;
        shared.run.bundle = ORVEX_BUILT_BUNDLE;
        shared.run.frames = kFrames;
        for (uint64_t frame = kStartFrame; frame <= static_cast<uint64_t>(kFrames); ++frame)
            shared.run.actions[frame] = [frame] { s_Shared->Watch(frame); };
        shared.log.open(std::string(PROPS_OUTPUT_DIR) + "/run.log");
        shared.status = shared.run.Run();
        shared.log.close();
    }
    static void TearDownTestSuite() { s_Shared.reset(); }

    struct Shared
    {
        void Start();
        void Watch(uint64_t frame);
        std::vector<Sighting> WalkAhead(const Ref<TrackPiece>& current) const;
        void WatchProps(uint64_t frame, const std::vector<Sighting>& ahead, const Ref<TrackPiece>& current);
        void WriteActive(uint64_t frame, const std::vector<Sighting>& ahead);
        void WatchBoards(uint64_t frame, const std::vector<Sighting>& ahead);

        TemporaryFolder home;
        ScopedEnvironmentVariable homeVariable{"ORVEX_HOME", home.Path().c_str()};
        ShellGameRun run;
        int status = -1;
        PropLog props;
        RecordingHud hud;
        RecordingUi ui;
        RegistryRecords records;
        std::ofstream log;
        std::string lastActive;
        PieceUse lastCurrent{nullptr, -1};
        bool onJunction = false; // the runner's piece carries a junction cue
        std::set<PieceUse> startPieces;
        uint64_t enteredFrame = 0;
        std::map<const TrackPiece*, int32_t> lastSerial;
    };
    static inline std::unique_ptr<Shared> s_Shared;
};

void WorldPropsRun::Shared::Start()
{
    const Ref<GameController> controller = GameController::get_Instance();
    if (!Alive(controller))
        return;
    // What the environments' set-up gives a run before the first one:
    // environment 1 as the current one, its piece models in the model pool.
    if (!Game::EnvironmentManager::Instance())
    {
        const Ref<OrvexEngine::GameObject> holder =
            brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8("Environments"));
        const Ref<Game::EnvironmentManager> manager = holder->AddComponent<Game::EnvironmentManager>();
        manager->current = brisol::New<Game::EnvironmentDefinition>();
        manager->current->index = 1;
    }
    TrackPiece::BuildModelRegistry();
    TrackPiece::PreloadModels();
    controller->links.hud = &hud;
    controller->links.ui = &ui;
    controller->links.records = &records;
    if (const Ref<Game::UIManager> manager = *Game::UIManager::Instance)
    {
        if (manager->messagePopup && manager->messagePopup->get_gameObject()->get_activeSelf())
            manager->messagePopup->Close();
        manager->BeginRun();
    }
    props.started = controller->runStarted;
    for (const char* model : {"Track/Special/ts_283a", "Track/Special/ts_284a", "Track/Special/ts_281a",
                              "Track/Models/Harbour_plain"})
        props.fogFlashes[model] = FogFlashes(model);
}

// The pieces ahead of the runner's, through both exits of every fork, with
// the net count of turns a piece lies behind: a left turn counts +1, a right
// one -1 (the runner's own piece not counted), and at a fork the main exit
// one more left, the branch one more right.
std::vector<Sighting> WorldPropsRun::Shared::WalkAhead(const Ref<TrackPiece>& current) const
{
    struct Step
    {
        Ref<TrackPiece> piece;
        int32_t turns;
        int32_t depth;
    };
    std::vector<Sighting> seen;
    std::set<const TrackPiece*> visited;
    std::vector<Step> pending{{current, 0, 0}};
    while (!pending.empty())
    {
        Step step = pending.back();
        pending.pop_back();
        if (!Alive(step.piece) || !visited.insert(step.piece.Get()).second)
            continue;
        TrackPiece& piece = *step.piece;
        const bool pastTwoTurns = std::abs(step.turns) >= 2;
        int32_t turns = step.turns;
        const bool root = step.depth == 0;
        if (!root && !piece.IsFork() && piece.Definition)
            turns += piece.Definition->TurnLeft ? 1 : piece.Definition->TurnRight ? -1 : 0;
        seen.push_back({step.piece, piece.PieceId, piece.CachedObject()->get_activeSelf(), pastTwoTurns, step.depth});
        const int32_t fork = !root && piece.IsFork() ? 1 : 0;
        // Pushed branch first, so the main exit is walked first.
        pending.push_back({piece.Branch, turns - fork, step.depth + 1});
        pending.push_back({piece.Next, turns + fork, step.depth + 1});
    }
    return seen;
}

void WorldPropsRun::Shared::WriteActive(uint64_t frame, const std::vector<Sighting>& ahead)
{
    std::ostringstream line;
    for (const Sighting& sight : ahead)
        line << " " << sight.id << (sight.active ? "" : "(hidden)") << (sight.pastTwoTurns ? "(past2)" : "");
    if (line.str() == lastActive)
        return;
    lastActive = line.str();
    log << "frame=" << frame << " ahead=" << lastActive << "\n";
}

void WorldPropsRun::Shared::WatchProps(uint64_t frame, const std::vector<Sighting>& ahead,
                                       const Ref<TrackPiece>& current)
{
    const PieceUse here{current.Get(), current->SerialNumber};
    // The pieces laid before the run began were never the next one when the
    // runner changed pieces: their signals are not looked at.
    if (lastCurrent.first == nullptr)
        for (const Sighting& sight : ahead)
            startPieces.insert({sight.piece.Get(), sight.piece->SerialNumber});
    const bool startPiece = startPieces.count(here) != 0;
    if (here != lastCurrent)
    {
        if (onJunction)
            props.junctionsPassed.insert(lastCurrent);
        lastCurrent = here;
        enteredFrame = frame;
        const bool junction = current->IsFork() || (current->Definition && (current->Definition->TurnLeft ||
                                                                            current->Definition->TurnRight));
        log << "frame=" << frame << " enter piece=" << current->PieceId << (junction ? " junction" : "") << "\n";
    }
    const Ref<OrvexEngine::GameObject> object = current->CachedObject();
    const Ref<Game::PieceEventAnimation> signal = object->GetComponentInChildren<Game::PieceEventAnimation>();
    const Ref<Game::RunnerTriggerAnimation> turnCue = object->GetComponentInChildren<Game::RunnerTriggerAnimation>();
    const Ref<Game::RunnerTouchAnimation> forkCue = object->GetComponentInChildren<Game::RunnerTouchAnimation>();
    if (Alive(signal) && !startPiece)
    {
        props.straightsEntered.insert(here);
        // The arm swings up while the piece is next; a few frames after the
        // runner is on it, it stands raised.
        const float swing = Swing(signal->PropAnimation, kSignalPivot);
        if (frame >= enteredFrame + 3 && swing > 0.1f)
            props.straightsRaised.insert(here);
        if (frame == enteredFrame + 3)
            log << "frame=" << frame << " signal piece=" << current->PieceId << " swing=" << swing << "\n";
    }
    const Ref<OrvexEngine::Animation> cue = Alive(turnCue)  ? turnCue->PropAnimation
                                            : Alive(forkCue) ? forkCue->PropAnimation
                                                             : Ref<OrvexEngine::Animation>();
    onJunction = Alive(turnCue) || Alive(forkCue);
    if (onJunction)
    {
        if (Swing(cue, kCuePivot) > 0.01f)
            props.junctionsCued.insert(here);
    }
    for (const Sighting& sight : ahead)
    {
        if (sight.depth < 2 || !sight.active)
            continue;
        const Ref<OrvexEngine::GameObject> later = sight.piece->CachedObject();
        const Ref<Game::PieceEventAnimation> laterSignal = later->GetComponentInChildren<Game::PieceEventAnimation>();
        if (Alive(laterSignal))
        {
            const bool raised = Swing(laterSignal->PropAnimation, kSignalPivot) > 1e-3f;
            (raised ? props.raisedAhead : props.restingAhead) += 1;
            auto [known, fresh] = lastSerial.emplace(sight.piece.Get(), sight.piece->SerialNumber);
            if (!fresh && known->second != sight.piece->SerialNumber)
                props.reusedStraights.insert({sight.piece.Get(), sight.piece->SerialNumber});
            known->second = sight.piece->SerialNumber;
            if (raised && props.faults.size() < 10)
                props.faults.push_back("frame " + std::to_string(frame) + ": piece " + std::to_string(sight.id) +
                                       " raised its signal " + std::to_string(sight.depth) + " pieces ahead");
        }
        const Ref<Game::RunnerTriggerAnimation> laterCue = later->GetComponentInChildren<Game::RunnerTriggerAnimation>();
        if (Alive(laterCue) && Swing(laterCue->PropAnimation, kCuePivot) > 1e-3f)
            ++props.cuesMovedAhead;
    }
}

void WorldPropsRun::Shared::WatchBoards(uint64_t frame, const std::vector<Sighting>& ahead)
{
    const Ref<GameController> controller = GameController::get_Instance();
    const Ref<Game::CameraRig> rig = Game::CameraRig::get_Instance();
    if (!Alive(rig) || controller->NearMaterials.IsNull() || controller->FarMaterials.IsNull())
        return;
    const OrvexEngine::Vector3 camera = rig->get_Transform()->get_position();
    for (const Sighting& sight : ahead)
    {
        const Ref<Game::ProximityMaterialSwitch> board =
            sight.piece->CachedObject()->GetComponentInChildren<Game::ProximityMaterialSwitch>();
        if (!Alive(board) || !board->Initialized || board->Renderers->get_Count() != 1 ||
            board->NamedRenderers->get_Count() != 1)
            continue;
        const PieceUse use{sight.piece.Get(), sight.piece->SerialNumber};
        const float distance = (camera - board->Origin).get_magnitude();
        const bool near = board->IsNear == 1;
        const Ref<Game::MaterialPair>& pair = near ? controller->NearMaterials : controller->FarMaterials;
        const bool shows = board->Renderers->get_Item(0)->get_sharedMaterial().Get() == pair->Ordinary.Get() &&
                           board->NamedRenderers->get_Item(0)->get_sharedMaterial().Get() == pair->Named.Get();
        if ((!shows || (near ? distance > 76.0f : distance < 74.0f)) && props.boardFaults.size() < 10)
            props.boardFaults.push_back("frame " + std::to_string(frame) + ": piece " + std::to_string(sight.id) +
                                        (near ? " near" : " far") + (shows ? "" : " without its pair") + " at " +
                                        std::to_string(distance));
        if (!near)
            props.boardsFar.insert(use);
        else if (props.boardsFar.count(use) != 0)
            props.boardsFarThenNear.insert(use);
        props.boardsOnTheirLayer += board->NamedRenderers->get_Item(0)->get_gameObject()->get_layer() == 26 ? 1 : 0;
    }
}

void WorldPropsRun::Shared::Watch(uint64_t frame)
{
    if (frame == kStartFrame)
        Start();
    const Ref<GameController> controller = GameController::get_Instance();
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    if (!props.started || !Alive(controller) || !Alive(runner) || runner->IsDead)
        return;
    // The obstacles would end an unsteered run early; a protected runner
    // passes them and keeps to the path round the junctions.
    runner->HasProtection = true;
    const Ref<TrackPiece> current = runner->get_CurrentPiece();
    if (!Alive(current))
        return;
    ++props.frames;
    const std::vector<Sighting> ahead = WalkAhead(current);
    WriteActive(frame, ahead);
    for (const Sighting& sight : ahead)
    {
        ++props.sightings;
        props.currentInactive += sight.depth == 0 && !sight.active ? 1 : 0;
        props.pastTwoTurnsSeen += sight.pastTwoTurns ? 1 : 0;
        props.pastTwoTurnsActive += sight.pastTwoTurns && sight.active ? 1 : 0;
    }
    WatchProps(frame, ahead, current);
    WatchBoards(frame, ahead);
}

TEST_F(WorldPropsRun, TheRunStartsAndThePiecesAheadAreWatchedAllAlong)
{
    ASSERT_EQ(s_Shared->status, 0);
    ASSERT_TRUE(s_Shared->props.started);
    const PropLog& props = s_Shared->props;
    // Nearly every frame of the half minute ran with a piece under the runner.
    EXPECT_GT(props.frames, kFrames - static_cast<long>(kStartFrame) - 60);
    EXPECT_GT(props.sightings, props.frames * 2);
}

TEST_F(WorldPropsRun, TheRunnersPieceIsShownAndNothingPastTwoSameWayTurns)
{
    const PropLog& props = s_Shared->props;
    ASSERT_TRUE(props.started);
    EXPECT_EQ(props.currentInactive, 0);
    EXPECT_EQ(props.pastTwoTurnsActive, 0) << "of " << props.pastTwoTurnsSeen << " sightings past two turns";
}

TEST_F(WorldPropsRun, EachStraightsSignalRisesAsTheRunnerComesAndRestsUntilThen)
{
    const PropLog& props = s_Shared->props;
    ASSERT_TRUE(props.started);
    ASSERT_GE(props.straightsEntered.size(), 8u);
    // Every straight the runner ran onto had its arm up: it rose while the
    // piece was the next one.
    EXPECT_EQ(props.straightsRaised.size(), props.straightsEntered.size());
    // Pieces further ahead, pooled objects used again among them, show the
    // clip's first pose.
    EXPECT_GT(props.restingAhead, 0);
    EXPECT_FALSE(props.reusedStraights.empty());
    EXPECT_EQ(props.raisedAhead, 0);
    for (const std::string& fault : props.faults)
        ADD_FAILURE() << fault;
}

// The runner starts the fog burst of the transition pieces 283 and 284: their
// model carries one with its two flashes; other straights carry none.
TEST_F(WorldPropsRun, OnlyTheTransitionPiecesCarryAFogBurst)
{
    const PropLog& props = s_Shared->props;
    ASSERT_TRUE(props.started);
    EXPECT_EQ(props.fogFlashes.at("Track/Special/ts_283a"), 2);
    EXPECT_EQ(props.fogFlashes.at("Track/Special/ts_284a"), 2);
    EXPECT_EQ(props.fogFlashes.at("Track/Special/ts_281a"), -1);
    EXPECT_EQ(props.fogFlashes.at("Track/Models/Harbour_plain"), -1);
}

TEST_F(WorldPropsRun, EveryJunctionsCueMovesWhenTheRunnerReachesItsMiddle)
{
    const PropLog& props = s_Shared->props;
    ASSERT_TRUE(props.started);
    ASSERT_GE(props.junctionsPassed.size(), 2u);
    // Every junction passed had its cue moved.
    for (const PieceUse& junction : props.junctionsPassed)
        EXPECT_EQ(props.junctionsCued.count(junction), 1u) << "piece serial " << junction.second;
    // A cue on a piece the runner has not reached stays at rest.
    EXPECT_EQ(props.cuesMovedAhead, 0);
}
// The plain straights' detail boards take the scene controller's far pair
// as they are laid ahead and its near pair once the camera comes within 75,
// their stripes moved to the named renderers' layer.
TEST_F(WorldPropsRun, EachDetailBoardTurnsFromItsFarPairToItsNearOneAsTheCameraComes)
{
    const PropLog& props = s_Shared->props;
    ASSERT_TRUE(props.started);
    EXPECT_GE(props.boardsFarThenNear.size(), 4u) << "of " << props.boardsFar.size() << " boards seen far";
    EXPECT_GT(props.boardsOnTheirLayer, 0);
    for (const std::string& fault : props.boardFaults)
        ADD_FAILURE() << fault;
}
} // namespace
