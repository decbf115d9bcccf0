#include "Runtime/PlatformEntry/ScreenManagerIPhone.h"
#include "Runtime/PlatformEntry/TouchRecorder.h"
#include "Runtime/Player/PlayerEntryPoints.h"
#include "game/gameplay/CameraRig.h"
#include "game/gameplay/Environment.h"
#include "game/gameplay/PooledObject.h"
#include "game/gameplay/RunController.h"
#include "game/gameplay/SteeringTarget.h"
#include "game/objects/PathNode.h"
#include "game/objects/PieceVariantSet.h"
#include "game/objects/PointerInputForwarder.h"
#include "game/objects/RunCameraRig.h"
#include "game/objects/TouchControlScheme.h"
#include "game/track/TrackGenerator.h"
#include "game/track/TrackMarker.h"
#include "game/track/TrackPiece.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/New.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Touch.h"
#include "platform/foundation/ViewTree.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Object.h"
#include "scriptapi/Random.h"
#include "scriptapi/Renderer.h"
#include "scriptapi/Transform.h"
#include "scriptlibs/pool/PrefabPool.h"
#include "scriptlibs/pool/SpawnPool.h"
#include "tests/game/track/scene/TrackSceneContent.h"
#include "tests/support/ContentBundle.h"
#include "tests/support/LogCapture.h"
#include "tests/support/OffscreenGameScene.h"
#include "tests/support/RecordingRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
using brisol::Ref;
using Game::TrackPiece;
using OrvexEngine::Vector3;

// The environments' names, which the switch fork's signs are named by.
constexpr const char* kEnvironmentNames[] = {"Depot", "Harbour", "Canyon", "Forest", "Peaks"};

bool Alive(const Ref<TrackPiece>& piece)
{
    return OrvexEngine::Object::op_Implicit(piece);
}

Vector3 FirstWaypoint(const Ref<TrackPiece>& piece)
{
    return piece->Waypoints->get_Item(0)->get_position();
}

Vector3 ExitOf(const Ref<TrackPiece>& piece, bool branch)
{
    const Ref<TrackPiece::TransformList>& exit = branch ? piece->BranchWaypoints : piece->Waypoints;
    return exit->get_Item(exit->get_Count() - 1)->get_position();
}

// The run's side of the control schemes: a run that is going, a runner on a
// piece, no turn near; every lane step the scheme starts is logged.
class LoggingSteeringTarget : public Game::SteeringTarget
{
public:
    bool IsPaused() override { return false; }
    bool IsInputBlocked() override { return false; }
    bool IsRunOver() override { return false; }
    void StopCameraAnimation() override {}
    void TryActivatePowerUp() override { log.push_back("power-up"); }
    bool HasCurrentPiece() override { return true; }
    bool IsNearNextTurn() override { return false; }
    bool IsOnSteeringSection() override { return false; }
    bool IsLaneChangeBlocked() override { return false; }
    void StartStep(int side) override { log.push_back(side < 0 ? "step left" : "step right"); }
    void StepFollowUp(float, bool) override {}
    float GetStepTimer() override { return 0.0f; }
    float GetStepInterval() override { return 0.0f; }
    void AddGems(int) override {}
    void AddRunCoins(int) override {}
    void ChargePowerMeter(int) override {}
    void ShowTrackSign(const char*) override {}
    void PopIndicator() override {}
    void ShowMessage(const char*) override {}
    void IncrementPickupCounters() override {}

    std::vector<std::string> log;
};

// The piece's descendant of that name, or null.
Ref<OrvexEngine::Transform> Descendant(const Ref<TrackPiece>& piece, const char* name)
{
    Ref<brisol::List<Ref<OrvexEngine::Transform>>> all =
        brisol::New<brisol::List<Ref<OrvexEngine::Transform>>>();
    piece->get_transform()->GetComponentsInChildren<OrvexEngine::Transform>(true, all);
    for (int32_t i = 0; i < all->get_Count(); ++i)
        if (all->get_Item(i)->get_name()->ToUTF8() == name)
            return all->get_Item(i);
    return nullptr;
}

// One finger on the content view, sent through the touch entry points as
// the platform sends them; positions in view points from the top-left.
class Finger
{
public:
    Finger() : m_View(foundation::Rect{0, 0, 375, 667}) {}
    void Down(float x, float y) { Send(x, y, foundation::kTouchPhaseBegan, &TouchesBegan); }
    void Move(float x, float y) { Send(x, y, foundation::kTouchPhaseMoved, &TouchesMoved); }
    void Up(float x, float y) { Send(x, y, foundation::kTouchPhaseEnded, &TouchesEnded); }

private:
    using Entry = void (*)(const std::vector<foundation::Touch*>&, const foundation::TouchEvent&);
    void Send(float x, float y, int32_t phase, Entry entry)
    {
        if (phase == foundation::kTouchPhaseBegan)
        {
            // Ended touches stay alive: the recorder knows a touch by its
            // address until it frees the record.
            m_Touches.push_back(std::make_unique<foundation::Touch>());
            m_Touches.back()->view = &m_View;
            m_Touches.back()->location = foundation::Point{x, y};
        }
        foundation::Touch& touch = *m_Touches.back();
        touch.previousLocation = touch.location;
        touch.location = foundation::Point{x, y};
        touch.phase = phase;
        foundation::TouchEvent event;
        event.changedTouches = {&touch};
        event.allTouches = {&touch};
        entry(event.changedTouches, event);
    }

    foundation::View m_View;
    std::vector<std::unique_ptr<foundation::Touch>> m_Touches;
};

class TrackSceneTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        brisol::RegisterClasses<TrackDoubles::RecordingRunner, TrackDoubles::TieredController>();
        s_Shared = std::make_unique<Shared>();
        if (!AddTrackSceneContent(s_Shared->content))
        {
            s_Shared->failure = "the demo content has no pickup pool";
            return;
        }
        s_Shared->data = s_Shared->built.Path() + "/Data";
        const ToolRun build = s_Shared->content.Build(s_Shared->data);
        s_Shared->failure = build.errors;
        if (build.status != 0)
            return;
        // The bundle root holds the Info file beside the data, as the shell's
        // does: a new player's record is saved with the bundle's version.
        std::filesystem::copy_file(std::string(ORVEX_CONTENT_DIR) + "/Info.txt", s_Shared->built / "Info.txt");
        const char* arguments[] = {"test", "--bundle", s_Shared->built.Path().c_str()};
        foundation::SetProcessArguments(3, arguments);
        s_Shared->contentBuilt = true;
    }
    static void TearDownTestSuite() { s_Shared.reset(); }

    // Each test plays a start of its own as a new player: a test's track
    // draws on the pools and the random state the tests before it left.
    void SetUp() override
    {
        ASSERT_TRUE(s_Shared->contentBuilt) << s_Shared->failure;
        GameScene::ForgetEarlierStarts();
        s_Shared->log.TakeConsoleText();
        s_Shared->scene = std::make_unique<OffscreenGameScene>(s_Shared->data);
        s_Shared->failure = s_Shared->scene->Failure() + "\n" + s_Shared->log.TakeConsoleText();
        // The shell's surface, which touches are measured in: the phone's
        // screen in pixels.
        GetScreenManagerIPhone()->NotifySurfaceSizeChanged(OffscreenGameScene::kFrameWidth,
                                                           OffscreenGameScene::kFrameHeight, 1);
        InitTouches();
        try
        {
            Prepare();
        }
        catch (const brisol::ScriptException& raised)
        {
            FAIL() << raised.GetException()->GetClass()->GetName() << ": "
                   << raised.GetException()->GetMessageUTF8() << "\n"
                   << raised.GetException()->GetStackTraceUTF8();
        }
    }
    // The scene's objects go with its engine; the engine's shutdown ends the
    // touches.
    void TearDown() override
    {
        s_Shared->start = nullptr;
        s_Shared->runner = nullptr;
        s_Shared->scene.reset();
    }

    void Prepare()
    {
        ASSERT_NE(s_Shared->scene, nullptr) << s_Shared->failure;
        ASSERT_TRUE(s_Shared->scene->Ready()) << s_Shared->failure;
        Ref<Game::TrackGenerator> generator = Game::TrackGenerator::Instance();
        ASSERT_TRUE(OrvexEngine::Object::op_Implicit(generator)) << "the scene's generator woke";
        // What the run controller sets once the tutorial is done, with the
        // spacing of a harder stage, so a short run meets turns.
        generator->TurnsEnabled = true;
        generator->HazardsEnabled = true;
        generator->Level = 3;
        generator->MinTurnSpacing = 24.0f;
        generator->TurnDueDistance = 40.0f;
        if (s_Shared->runner.IsNull())
        {
            // The scene's own environment manager holds the five
            // environments; the track runs through the first one.
            Ref<Game::EnvironmentManager> manager = Game::EnvironmentManager::Instance();
            ASSERT_TRUE(OrvexEngine::Object::op_Implicit(manager)) << "the scene's environment manager woke";
            for (int32_t index = 0; index < 5; ++index)
            {
                Ref<Game::EnvironmentDefinition> environment;
                ASSERT_TRUE(manager->definitionsByIndex->TryGetValue(index, environment)) << index;
                EXPECT_EQ(environment->name->ToUTF8(), kEnvironmentNames[index]);
            }
            manager->current = manager->definitionsByIndex->get_Item(0);
            Ref<OrvexEngine::GameObject> world =
                brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8("World"));
            s_Shared->runner = world->AddComponent<TrackDoubles::RecordingRunner>();
            // The table of that environment, built afresh, and its models
            // preloaded into the model pool as a run's set-up does.
            generator->Init();
            TrackPiece::BuildModelRegistry();
            TrackPiece::PreloadModels();
            ASSERT_FALSE(Game::FindSpawnPool(Game::PooledObject::kModelPoolName).IsNull())
                << "the scene holds the model pool";
        }
        StartTrack();
    }

    // The start piece at the origin, the runner on it, and the track laid to
    // that many pieces along the main exits.
    void StartTrack()
    {
        if (Alive(s_Shared->start))
            s_Shared->start->ReleaseChain();
        // One seed, so every run lays the same track.
        OrvexEngine::Random::set_seed(7);
        s_Shared->start = TrackPiece::Create(10);
        ASSERT_TRUE(Alive(s_Shared->start)) << "the track pool spawns the piece container";
        s_Shared->start->get_transform()->set_position(Vector3{});
        s_Shared->start->CachePosition();
        s_Shared->runner->SetCurrentPiece(s_Shared->start);
    }

    static std::vector<Ref<TrackPiece>> MainChain()
    {
        std::vector<Ref<TrackPiece>> chain;
        for (Ref<TrackPiece> piece = s_Shared->start; Alive(piece); piece = piece->Next)
            chain.push_back(piece);
        return chain;
    }

    static void ExtendTo(size_t pieces)
    {
        for (std::vector<Ref<TrackPiece>> chain = MainChain(); chain.size() < pieces; chain = MainChain())
        {
            const size_t before = chain.size();
            chain.back()->ExtendTrack(false, Game::TrackGenerator::Instance()->PlannedList, 0);
            ASSERT_GT(MainChain().size(), before) << "the track grows after piece " << chain.back()->PieceId;
        }
    }

    struct Shared
    {
        TestContent content{TestContent::Start::kGame};
        TemporaryFolder built;
        std::string data;
        std::string failure;
        bool contentBuilt = false;
        LogCapture log;
        std::unique_ptr<OffscreenGameScene> scene;
        Ref<TrackDoubles::RecordingRunner> runner;
        Ref<TrackPiece> start;
    };
    static inline std::unique_ptr<Shared> s_Shared;
};

// Every piece of a grown track stands on its predecessor's exit: the main
// exit for Next, the branch exit for a fork's Branch.
TEST_F(TrackSceneTest, FortyContentPiecesChainEachOnItsPredecessorsExit)
{
    ExtendTo(41);
    int32_t turns = 0;
    int32_t forks = 0;
    int32_t checked = 0;
    for (const Ref<TrackPiece>& piece : MainChain())
    {
        ASSERT_FALSE(piece->Layout.IsNull()) << "piece " << piece->PieceId << " has its model's layout\n"
                                             << s_Shared->log.TakeConsoleText();
        ASSERT_GE(piece->Waypoints->get_Count(), 2) << piece->PieceId;
        turns += piece->HasAnyOfThreeTraits() && !piece->IsFork();
        forks += piece->IsFork();
        if (piece->IsFork())
        {
            // Both exits are spawned, on their sides.
            ASSERT_TRUE(Alive(piece->Next) && Alive(piece->Branch)) << "fork " << piece->PieceId;
            EXPECT_EQ(piece->Next->Side, 1);
            EXPECT_EQ(piece->Branch->Side, -1);
        }
        for (const bool branch : {false, true})
        {
            const Ref<TrackPiece> next = branch ? piece->Branch : piece->Next;
            if (!Alive(next))
                continue;
            const Vector3 exit = ExitOf(piece, branch);
            const float gap = (FirstWaypoint(next) - exit).get_magnitude();
            EXPECT_LE(gap, Game::ChainingTolerance(exit))
                << "piece " << next->PieceId << " after " << piece->PieceId << (branch ? " (branch)" : "");
            ++checked;
        }
    }
    EXPECT_GE(checked, 40);
    EXPECT_GT(turns, 0) << "a grown track turns";
    EXPECT_GT(forks, 0) << "a grown track forks";
}

// A block piece's variant set: the chosen arrangement's crate comes from the
// props pool onto its marker, the path nodes take the arrangement's points
// (a third node made for the third point), and the model goes back to its
// pool without the crate, so its next use starts bare.
TEST_F(TrackSceneTest, ABlockPiecesVariantSetPlacesItsCrateAndItsModelReturnsBare)
{
    Ref<ScriptLibs::SpawnPool> props = Game::FindSpawnPool(Game::PieceVariantSet::kPropsPoolName);
    ASSERT_FALSE(props.IsNull()) << "the scene holds the props pool";
    constexpr int32_t kBlockPiece = 19;
    for (int use = 0; use < 2; ++use)
    {
        SCOPED_TRACE("use " + std::to_string(use));
        Ref<TrackPiece> piece = TrackPiece::Create(kBlockPiece);
        ASSERT_TRUE(Alive(piece));
        Ref<brisol::List<Ref<Game::PieceVariantSet>>> sets =
            brisol::New<brisol::List<Ref<Game::PieceVariantSet>>>();
        piece->get_transform()->GetComponentsInChildren<Game::PieceVariantSet>(true, sets);
        ASSERT_EQ(sets->get_Count(), 1);
        Ref<Game::PieceVariantSet> set = sets->get_Item(0);
        EXPECT_TRUE(set->Spawned.IsNull() || set->Spawned->get_Count() == 0) << "no props of an earlier use";
        set->Spawn(true);
        const Ref<Game::PieceVariant> chosen = set->GetVariant();
        ASSERT_FALSE(chosen.IsNull());
        ASSERT_EQ(set->Spawned->get_Count(), 1);
        EXPECT_EQ(props->get_Spawned()->get_Count(), 1);
        const Vector3 marker = chosen->Markers->get_Item(0)->get_position();
        EXPECT_LE((set->Spawned->get_Item(0)->get_transform()->get_position() - marker).get_magnitude(),
                  1e-4f);
        // Coins then follow the nodes past the crate, on the lane it leaves.
        EXPECT_EQ(set->GetPickupMode(), marker.x < 0 ? 3 : 2);
        Ref<Game::PathNode> node = set->get_FirstPathNode();
        for (int32_t i = 0; i < chosen->PathPoints->get_Count(); ++i)
        {
            ASSERT_TRUE(OrvexEngine::Object::op_Implicit(node)) << "node " << i;
            const Vector3 at = chosen->PathPoints->get_Item(i)->get_position();
            EXPECT_LE((node->get_transform()->get_position() - at).get_magnitude(), 1e-4f) << "node " << i;
            node = node->Next;
        }
        EXPECT_FALSE(OrvexEngine::Object::op_Implicit(node)) << "the chain ends at the last point";
        piece->ReleaseChain();
        EXPECT_EQ(props->get_Spawned()->get_Count(), 0) << "the crate went back with the model";
    }
}

// The switch fork's marker lights the one sign its rule names, for the
// current and the target environment, and turns the arrow to the exit that
// leads there.
TEST_F(TrackSceneTest, TheSwitchForkShowsTheSignOfItsTargetAndPointsToItsExit)
{
    Ref<TrackPiece> piece = TrackPiece::Create(55);
    ASSERT_TRUE(Alive(piece));
    Ref<Game::TrackMarker> marker = piece->get_gameObject()->GetComponentInChildren<Game::TrackMarker>(true);
    ASSERT_FALSE(marker.IsNull()) << "piece 55's model carries its marker";
    for (const bool mainExit : {true, false})
    {
        marker->ChooseTarget();
        marker->set_Flag(mainExit);
        marker->Apply();
        const std::string lit =
            std::string(kEnvironmentNames[0]) + "_to_" + kEnvironmentNames[marker->TargetEnvironment];
        Ref<brisol::List<Ref<OrvexEngine::Renderer>>> signs =
            brisol::New<brisol::List<Ref<OrvexEngine::Renderer>>>();
        Ref<OrvexEngine::Transform> container = Descendant(piece, "SwitchSigns");
        ASSERT_FALSE(container.IsNull());
        container->GetComponentsInChildren<OrvexEngine::Renderer>(true, signs);
        ASSERT_EQ(signs->get_Count(), 4) << "a sign for every other environment";
        int32_t shown = 0;
        for (int32_t i = 0; i < signs->get_Count(); ++i)
        {
            const bool on = signs->get_Item(i)->get_enabled();
            shown += on;
            EXPECT_EQ(on, signs->get_Item(i)->get_gameObject()->get_name()->ToUTF8() == lit) << lit;
        }
        EXPECT_EQ(shown, 1);
        Ref<OrvexEngine::Transform> arrow = Descendant(piece, "SwitchArrow");
        ASSERT_FALSE(arrow.IsNull());
        EXPECT_NEAR(arrow->get_localEulerAngles().y, mainExit ? 0.0f : 180.0f, 1e-3f);
    }
    piece->ReleaseChain();
}

// A run along the track: the runner moves along the main path, the track
// grows ahead of it, and a camera behind it renders frames 1, 300 and 600;
// swipes through the touch entry points raise the scheme's requests.
TEST_F(TrackSceneTest, ARunAlongTheTrackShowsTheRoadCoinsAndTakesSwipes)
{
    // The scheme and its forwarder, steering the logging target.
    LoggingSteeringTarget target;
    Ref<OrvexEngine::GameObject> input =
        brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8("Input"));
    Ref<Game::TouchControlScheme> scheme = input->AddComponent<Game::TouchControlScheme>();
    Ref<Game::PointerInputForwarder> forwarder = input->AddComponent<Game::PointerInputForwarder>();
    forwarder->swipeDetector = scheme;
    scheme->Activate(&target);
    Finger finger;
    // Swipes up at frame 100, right at 200, down at 400.
    const struct
    {
        int frame;
        float dx;
        float dy;
    } swipes[] = {{100, 0, -150}, {200, 150, 0}, {400, 0, 150}};

    Ref<OrvexEngine::GameObject> camera =
        OrvexEngine::GameObject::Find(brisol::NewStringFromUTF8(kTrackCameraName));
    ASSERT_FALSE(camera.IsNull());
    // The camera follows the test's runner, not the rig's idle one.
    Ref<Game::CameraRig> rig = camera->GetComponent<Game::CameraRig>();
    ASSERT_FALSE(rig.IsNull()) << "the scene's camera is on its rig";
    rig->set_enabled(false);
    // The scene's own runner would stand idle at the start, in the view.
    Ref<OrvexEngine::GameObject> sceneRunner = OrvexEngine::GameObject::Find(brisol::NewStringFromUTF8("Runner"));
    ASSERT_FALSE(sceneRunner.IsNull());
    sceneRunner->SetActive(false);
    // The launch's greeting would cover the view with its popup, and the end
    // of its intro would hand the camera back to the rig.
    if (Ref<OrvexEngine::GameObject> ui = OrvexEngine::GameObject::Find(brisol::NewStringFromUTF8("UI")))
        ui->SetActive(false);
    if (const Ref<Game::GameController> controller = Game::GameController::get_Instance())
    {
        controller->CancelInvoke();
        controller->StopAllCoroutines();
    }
    const std::string folder = ::testing::TempDir() + "track_scene";
    std::filesystem::create_directories(folder);

    ExtendTo(8);
    Ref<TrackPiece> piece = s_Shared->start;
    size_t point = 0;
    float along = 0.0f; // distance past the current path point
    const float step = 20.0f / 60.0f;
    std::vector<OffscreenGameScene::Picture> frames;
    for (int frame = 1; frame <= 600; ++frame)
    {
        // The runner advances along the path points, piece after piece; the
        // start piece, which follows no piece, has its path built by the
        // runner that stands on it.
        if (piece->PathDirty)
            piece->BuildPath();
        along += step;
        while (point + 1 < piece->PathPoints.size() &&
               along >= (piece->PathPoints[point + 1] - piece->PathPoints[point]).get_magnitude())
        {
            along -= (piece->PathPoints[point + 1] - piece->PathPoints[point]).get_magnitude();
            ++point;
            if (point + 1 == piece->PathPoints.size() && Alive(piece->Next))
            {
                piece = piece->Next;
                point = 0;
                s_Shared->runner->SetCurrentPiece(piece);
                ExtendTo(MainChain().size() + 1);
            }
        }
        ASSERT_GE(piece->PathPoints.size(), 2u)
            << "piece " << piece->PieceId << " has its path (" << piece->Waypoints->get_Count()
            << " waypoints, next " << Alive(piece->Next) << ")\n"
            << s_Shared->log.TakeConsoleText();
        const Vector3 from = piece->PathPoints[point];
        const Vector3 to = piece->PathPoints[std::min(point + 1, piece->PathPoints.size() - 1)];
        const Vector3 heading = (to - from).get_normalized();
        const Vector3 position = from + heading * along;
        camera->get_transform()->set_position(position - heading * 7.0f + Vector3{0, 4.0f, 0});
        camera->get_transform()->LookAt(position + heading * 8.0f);

        for (const auto& swipe : swipes)
        {
            if (frame == swipe.frame)
                finger.Down(187, 400);
            if (frame == swipe.frame + 2)
                finger.Move(187 + swipe.dx, 400 + swipe.dy);
            if (frame == swipe.frame + 4)
                finger.Up(187 + swipe.dx, 400 + swipe.dy);
        }
        UpdateTouchesPerFrame();
        s_Shared->scene->Scene().Step(1);
        if (scheme->jumpRequest)
            target.log.push_back("up");
        if (scheme->slideRequest)
            target.log.push_back("down");
        if (frame == 1 || frame == 300 || frame == 600)
        {
            frames.push_back(s_Shared->scene->Render());
            const std::string path = folder + "/frame" + std::to_string(frame) + ".png";
            EXPECT_TRUE(OffscreenGameScene::WritePng(path, frames.back())) << path;
        }
    }
    ASSERT_EQ(frames.size(), 3u);
    int32_t coins = 0;
    for (size_t i = 0; i < frames.size(); ++i)
    {
        SCOPED_TRACE("frame " + std::to_string(i == 0 ? 1 : i * 300));
        const FrameCounts counts = CountFrame(frames[i]);
        // The road lies ahead of the camera: beside the centre mark below
        // the frame's middle.
        EXPECT_TRUE(IsRoad(frames[i].At(OffscreenGameScene::kFrameWidth / 2 + 60,
                                        OffscreenGameScene::kFrameHeight * 13 / 20)));
        EXPECT_GT(counts.road, OffscreenGameScene::kFrameWidth * OffscreenGameScene::kFrameHeight / 20);
        EXPECT_GT(counts.sky, OffscreenGameScene::kFrameWidth * OffscreenGameScene::kFrameHeight / 10);
        coins += counts.coin;
    }
    EXPECT_GT(coins, 200) << "coin lines lie on the road ahead";
    // The track grew ahead of the runner, with turns and forks.
    const std::vector<Ref<TrackPiece>> chain = MainChain();
    EXPECT_GT(chain.size(), 14u);
    EXPECT_TRUE(
        std::any_of(chain.begin(), chain.end(), [](const Ref<TrackPiece>& p) { return p->IsFork(); }));
    EXPECT_TRUE(std::any_of(chain.begin(), chain.end(),
                            [](const Ref<TrackPiece>& p)
                            { return p->HasAnyOfThreeTraits() && !p->IsFork(); }));
    auto logged = [&](const char* entry)
    { return std::count(target.log.begin(), target.log.end(), entry) > 0; };
    EXPECT_TRUE(logged("up"));
    EXPECT_TRUE(logged("step right"));
    EXPECT_TRUE(logged("down"));
    EXPECT_FALSE(logged("step left"));
    input->SetActive(false);
    rig->set_enabled(true);
    sceneRunner->SetActive(true);
}
} // namespace

namespace
{
// The turns' layouts carry one camera offset per main waypoint, the camera
// raised and backed off at the junction's middle; straights carry none.
TEST_F(TrackSceneTest, ATurnsLayoutRaisesTheCameraAtItsJunction)
{
    ExtendTo(41);
    int32_t turnsSeen = 0;
    for (const Ref<TrackPiece>& piece : MainChain())
    {
        const bool turn = (piece->Definition->TurnLeft || piece->Definition->TurnRight) && !piece->IsFork();
        if (!turn || piece->PieceId == 55)
            continue;
        ++turnsSeen;
        const Ref<brisol::ArrayOf<Vector3>>& offsets = piece->Layout->CameraOffsets;
        ASSERT_FALSE(offsets.IsNull()) << piece->PieceId;
        ASSERT_EQ(offsets->GetLength(), static_cast<size_t>(piece->Layout->Waypoints->get_Count())) << piece->PieceId;
        EXPECT_GT(offsets->At<Vector3>(1).y, 0.0f) << piece->PieceId;
        EXPECT_EQ(offsets->At<Vector3>(0), Vector3(0, 0, 0)) << piece->PieceId;
    }
    EXPECT_GT(turnsSeen, 0);
}
// The environment-transition straight (row 283) carries a camera rail: the
// scene's rig rides it from where the follow stands behind a runner at the
// piece's start, out to the swing at its middle, to where the follow stands
// at its end, so entering and leaving it move the camera by nothing.
TEST_F(TrackSceneTest, TheTransitionStraightsRailStartsAndEndsWhereTheFollowStands)
{
    Ref<TrackPiece> piece = TrackPiece::Create(283);
    ASSERT_TRUE(Alive(piece));
    piece->get_transform()->set_position(Vector3(40, 0, 30));
    piece->get_transform()->set_rotation(OrvexEngine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    const Ref<Game::PathNode> start = piece->Layout->CameraRailStart;
    ASSERT_TRUE(OrvexEngine::Object::op_Implicit(start)) << "the model's layout names its rail";
    ASSERT_FALSE(start->Next.IsNull());
    ASSERT_FALSE(start->Next->Next.IsNull());
    const Vector3 swing = Game::PathNode::GetPosition(start->Next);
    const Vector3 end = Game::PathNode::GetPosition(start->Next->Next);

    Ref<Game::RunCameraRig> rig = Game::RunCameraRig::get_Instance();
    ASSERT_TRUE(OrvexEngine::Object::op_Implicit(rig)) << "the scene's camera carries the run rig";
    const Ref<Game::PlayerCharacter> sceneRunner = rig->target;
    Ref<TrackDoubles::RecordingRunner> runner = s_Shared->runner;
    rig->target = runner;
    rig->State = Game::RunCameraRig::kFollowing;
    Ref<Game::GameController> controller = Game::GameController::get_Instance();
    ASSERT_TRUE(OrvexEngine::Object::op_Implicit(controller));
    const float runTime = controller->runTime;
    controller->runTime = 10.0f;
    runner->IsWaitingToStart = false;
    runner->get_transform()->set_rotation(piece->get_transform()->get_rotation());
    const Ref<Game::PieceLayout::TransformList>& waypoints = piece->Layout->Waypoints;
    const struct
    {
        const char* where;
        int32_t waypoint;
        Vector3 camera;
    } cases[] = {{"the start", 0, Game::PathNode::GetPosition(start)},
                 {"the middle", 2, swing},
                 {"the end", waypoints->get_Count() - 1, end}};
    const Ref<OrvexEngine::Transform> camera = rig->get_transform();
    for (const auto& c : cases)
    {
        const Vector3 at = waypoints->get_Item(c.waypoint)->get_position();
        runner->get_transform()->set_position(at);
        runner->PathPoint = at;
        runner->SetCurrentPiece(piece);
        rig->LateTick();
        EXPECT_LT(Vector3::Distance(camera->get_position(), c.camera), 1e-3f) << "on the rail at " << c.where;
        EXPECT_GT(Vector3::Dot(camera->get_forward(), (at - camera->get_position()).get_normalized()), 0.999f)
            << "looking at the runner at " << c.where;
        if (c.waypoint == 2)
        {
            EXPECT_LT(Vector3::Dot(camera->get_position() - at, piece->get_transform()->get_right()), -3.0f)
                << "swung out to the left";
            continue;
        }
        runner->SetCurrentPiece(nullptr);
        for (int i = 0; i < 600; ++i)
            rig->LateTick();
        EXPECT_LT(Vector3::Distance(camera->get_position(), c.camera), 0.05f) << "the follow at " << c.where;
    }
    runner->SetCurrentPiece(s_Shared->start);
    rig->target = sceneRunner;
    controller->runTime = runTime;
    piece->ReleaseChain();
}
} // namespace
