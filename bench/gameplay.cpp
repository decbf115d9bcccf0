// RunFrame: 600 frames of a run along a 40-piece fixture track of straight
// pieces. ours: the run controller, the runner and the camera rig, their
// Update and LateUpdate reached through the behaviour managers. baseline: the
// same path walk along the pieces' points, the same distance and camera
// arithmetic and the same Transform writes (runner, pivot, camera) in one
// plain loop.

#include "Runtime/GameCode/BehaviourManager.h"
#include "game/common/GameClasses.h"
#include "game/data/GameConfig.h"
#include "game/gameplay/CameraRig.h"
#include "game/gameplay/RunController.h"
#include "game/gameplay/RunnerState.h"
#include "game/gameplay/SteeringInput.h"
#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/ClassStatics.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Mathf.h"
#include "scriptapi/Quaternion.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "scriptapi/Time.h"
#include "scriptapi/Transform.h"
#include "tests/game/gameplay/Frames/FixtureTrack.h"
#include "tests/support/FrameFixture.h"

#include <benchmark/benchmark.h>

#include <cmath>

// A run controller whose runner starts on the fixture track's first piece.
class BenchStartController : public Game::GameController
{
    BRISOL_CLASS(BenchStartController, Game::GameController)

public:
    // Replaces the base controller's choice of first piece with the one RunScene::StartRun stores
    // in start.
    Game::RunnerTrackPiece* get_startPiece() override { return start; }

    // Null until StartRun sets it. It is a plain pointer, so the scene's track has to outlive its
    // use.
    Game::RunnerTrackPiece* start = nullptr;
};

BRISOL_REGISTER_NAMED(BenchStartController, "Bilm", "Bench", "BenchStartController")
void BenchStartController::Bind(brisol::ClassBuilder<BenchStartController>&) {}

namespace
{
using brisol::Ref;
using OrvexEngine::Mathf;
using OrvexEngine::Quaternion;
using OrvexEngine::Transform;
using OrvexEngine::Vector3;

constexpr int kFrames = 600;
constexpr int kPieces = 40;
constexpr float kPieceLength = 10.0f;
constexpr int kSegments = 5;
// At 12 units a second and 60 frames a second a step is 0.2 units. 600 frames cover about 120 of
// the track's 40 * 10 = 400 units, so a run ends well before the track does.
constexpr float kSpeed = 12.0f;
constexpr float kFrameTime = 1.0f / 60.0f;
// The baseline uses x and y for the camera's distance, z for the pivot's height, and x over w for
// the pitch.
const OrvexEngine::Vector4 kProfile(2.0f, 6.0f, 1.0f, 8.0f);

// Borrows the test fixture's engine set-up without a test runner: the constructor and destructor
// call SetUp and TearDown themselves. Both benchmarks build one scene per call and restart the run
// in it for each iteration.
class RunScene : public FrameFixture
{
public:
    RunScene()
    {
        OrvexEngine::RegisterScriptAPIClasses();
        Game::RegisterGameClasses();
        brisol::RegisterClasses<BenchStartController>();
        SetUp();
        Game::GameConfig::Sources sources;
        sources.baseText = "";
        sources.jsonAssetText = "{}";
        Game::GameConfig::LoadFrom(sources);
        runner = Make("Runner")->AddComponent<Game::PlayerCharacter>();
        runner->minimumSpeed = 1.0f;
        runner->gravity = -30.0f;
        const Ref<Game::SteeringInput> scheme = Make("Input")->AddComponent<Game::SteeringInput>();
        rig = Make("Camera")->AddComponent<Game::CameraRig>();
        rig->pivot = Make("Pivot")->get_transform();
        rig->target = runner;
        rig->defaultProfile = kProfile;
        controller = Make("GameController")->AddComponent<BenchStartController>();
        controller->inputB = scheme;
        controller->cameraFollowFlag = true;
        // The first frame wakes and starts them all; later frames keep its
        // frame time.
        Frame(kFrameTime);
        // Moves the frame count off a multiple of 60 before measuring starts. The timed loop ticks
        // the managers directly and does not call Frame again.
        if (OrvexEngine::Time::get_frameCount() % 60 == 0)
            Frame(kFrameTime);
    }
    ~RunScene() override
    {
        // Members are destroyed only after this body ends, so the references are dropped by hand
        // to be gone before the statics are reset and the engine is torn down.
        runner = nullptr;
        rig = nullptr;
        controller = nullptr;
        brisol::ResetClassStatics();
        TearDown();
    }
    void TestBody() override {}

    // A new run from the track's first piece.
    void StartRun()
    {
        controller->PrepareRun();
        controller->StartRun();
        controller->start = track[0];
        // Set again for each run, so that every iteration starts from the same distance.
        controller->distance = 60.0f; // the rig follows, past its intro glide
        runner->IsWaitingToStart = false;
        runner->PlaceOnTrackStart();
        runner->SetSpeed(kSpeed);
    }

    Ref<OrvexEngine::GameObject> Make(const char* name)
    {
        return brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8(name));
    }

    // As a member it is built before the constructor's body, and so before SetUp. Being declared
    // first, it is destroyed after the references below.
    FixtureTrack track{kPieces, kPieceLength, kSegments};
    Ref<Game::PlayerCharacter> runner;
    Ref<Game::CameraRig> rig;
    Ref<BenchStartController> controller;
};

void RunFrame_ours(benchmark::State& state)
{
    RunScene scene;
    for (auto _ : state)
    {
        // Putting the runner back at the start is left out of the measured time.
        state.PauseTiming();
        scene.StartRun();
        state.ResumeTiming();
        for (int frame = 0; frame < kFrames; ++frame)
        {
            // All Update calls of a frame come before its LateUpdate calls, so late behaviours see
            // what the updates of the same frame moved.
            GetBehaviourManager().Tick();
            GetLateBehaviourManager().Tick();
        }
    }
    benchmark::DoNotOptimize(scene.controller->distance);
    // An item is one frame, so the reported rate is frames per second while the reported time
    // covers 600 frames.
    state.SetItemsProcessed(state.iterations() * kFrames);
}

// The walk of one frame along a polyline of points: the runner's step along
// the segment under it, moving on past the segment's end.
struct PathWalk
{
    const std::vector<std::unique_ptr<FixturePiece>>* pieces;
    size_t piece = 0;
    // Index of the point where the current segment starts. Between calls node + 1 must also be a
    // valid index into the piece's points.
    size_t node = 0;

    // Steps along the old direction, then projects the result onto the path. At the end of the
    // last piece it returns false with position and direction untouched, but node has already
    // moved past the last segment, so the walk must not be advanced again.
    bool Advance(Vector3& position, Vector3& direction, float step)
    {
        const std::vector<Vector3>* points = &(*pieces)[piece]->points;
        Vector3 a = (*points)[node];
        Vector3 d = ((*points)[node + 1] - a).get_normalized();
        float length = ((*points)[node + 1] - a).get_magnitude();
        const Vector3 s = position + direction * step;
        float t = Vector3::Dot(s - a, d);
        // A loop, since one step may pass several short segments. If a segment is 2 units long and
        // t is 2.1, the next segment in line gives t = 0.1, so the overshoot is carried over.
        while (t > length)
        {
            // The last point starts no segment: with six points, node 5 gives 6 >= 6 and the walk
            // goes on to the next piece.
            if (++node + 1 >= points->size())
            {
                if (piece + 1 >= pieces->size())
                    return false;
                ++piece;
                node = 0;
                points = &(*pieces)[piece]->points;
            }
            a = (*points)[node];
            d = ((*points)[node + 1] - a).get_normalized();
            length = ((*points)[node + 1] - a).get_magnitude();
            t = Vector3::Dot(s - a, d);
        }
        direction = d;
        // Rebuilding the position from the segment drops any sideways drift the straight step
        // caused at a bend.
        position = a + d * t;
        return true;
    }
};

// The managers are not ticked in this loop; the scene only supplies the track, the starting state
// and the three Transforms to write.
void RunFrame_baseline(benchmark::State& state)
{
    RunScene scene;
    const Ref<Transform> runner = scene.runner->get_transform();
    const Ref<Transform> pivot = scene.rig->pivot;
    const Ref<Transform> camera = scene.rig->get_transform();
    // Adds up over all iterations, unlike the walk and camera values, which start afresh with each
    // run.
    float distance = 0.0f;
    for (auto _ : state)
    {
        state.PauseTiming();
        scene.StartRun();
        PathWalk walk{&scene.track.pieces};
        Vector3 position = runner->get_position();
        Vector3 direction(0.0f, 0.0f, 1.0f);
        float cameraDistance = 0.0f;
        float yaw = 0.0f;
        float pitch = 0.0f;
        state.ResumeTiming();
        for (int frame = 0; frame < kFrames; ++frame)
        {
            const Vector3 before = position;
            if (!walk.Advance(position, direction, kSpeed * kFrameTime))
                break;
            runner->set_position(position);
            // 15 / 60 = 0.25, so each frame turns the runner a quarter of the remaining way.
            runner->set_rotation(
                Quaternion::Slerp(runner->get_rotation(), Quaternion::LookRotation(direction), 15.0f * kFrameTime));
            const float dx = position.x - before.x;
            const float dz = position.z - before.z;
            // Height is ignored. A level step of 0.2 units gives v = 0.2, which adds 0.04 * 4.5 =
            // 0.18 to the distance.
            const float v = std::sqrt(dx * dx + dz * dz) / kFrameTime / 60.0f;
            distance += v * v * 4.5f;

            pivot->set_position(position);
            pivot->set_rotation(runner->get_rotation());
            pivot->Translate(Vector3::up * kProfile.z, OrvexEngine::Space::World);
            // Moves nothing, but keeps the second Translate call in the measured work.
            pivot->Translate(Vector3::right * 0.0f, OrvexEngine::Space::World);
            // With kProfile this is sqrt(4 + 36), about 6.32 units, and the pitch below is atan(2
            // / 8), about 14 degrees.
            const float targetDistance = Mathf::Sqrt(kProfile.x * kProfile.x + kProfile.y * kProfile.y);
            const float targetPitch = Mathf::Atan(kProfile.x / kProfile.w) * 57.29578f;
            cameraDistance = Mathf::Lerp(cameraDistance, targetDistance, 3.0f * kFrameTime);
            Vector3 offset(0.0f, 0.0f, -cameraDistance);
            const Vector3 back = -runner->get_forward();
            // Signed angle about the up axis, in degrees, from the unrotated offset to the
            // runner's back, so it must be taken before offset is rotated. A runner facing +z
            // gives 0 and one facing +x gives 90.
            const float targetYaw = Mathf::Atan2(Vector3::Dot(Vector3::Cross(offset.get_normalized(), back), Vector3::up),
                                                 Vector3::Dot(offset.get_normalized(), back)) *
                                    57.29578f;
            // LerpAngle goes the short way round, so 350 to 10 degrees is a turn of 20 and not of
            // 340.
            yaw = Mathf::LerpAngle(yaw, targetYaw, 3.5f * kFrameTime);
            pitch = Mathf::LerpAngle(pitch, targetPitch, 3.0f * kFrameTime);
            offset = Quaternion::Euler(pitch, yaw, 0.0f) * offset;
            camera->set_position(pivot->get_position() + offset);
            // Comes after the move, because the direction to the pivot depends on where the camera
            // stands.
            camera->LookAt(pivot->get_position());
        }
    }
    benchmark::DoNotOptimize(distance);
    state.SetItemsProcessed(state.iterations() * kFrames);
}
} // namespace

BENCHMARK(RunFrame_ours)->Name("RunFrame/ours");
BENCHMARK(RunFrame_baseline)->Name("RunFrame/baseline");
