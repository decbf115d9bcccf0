// PanelRebuild: 500 sprites of one atlas, every one moved each frame.
// ours: the panel's LateUpdate (change detection, geometry re-transform,
// refill and upload of its one draw call). baseline: the same 2,000
// vertices, texture coordinates and colours taken into panel space by a
// plain loop over the sprites' matrices and set on one mesh.
//
// Tweeners: 1,000 position tweens ping-ponging for 600 frames of 1/60 s.
// ours: the tween components stepped by the player loop on the real-time
// clock. baseline: the same eased positions computed and written to the
// 1,000 transforms by a plain loop.

#include "scriptapi/Mesh.h"
#include "scriptapi/Texture2D.h"
#include "tests/toolkit/WidgetFrameFixture.h"
#include "toolkit/TweenPosition.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UISprite.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{

using brisol::Ref;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

// Builds two widget scenes from a test fixture and times the toolkit's own work on them against
// plain loops. Each benchmark creates a fresh scene before its loop and tears it down afterwards.
// The panel pair moves the sprites in every iteration and then rebuilds the geometry; the tween
// pair advances all objects through 600 frames per iteration. The baselines use the same scene
// objects and write their results through the same script API, so the difference lies in how the
// values are produced.
constexpr int kSprites = 500;

// The widget scene of the toolkit's tests, set up outside a test.
class PanelScene : public WidgetFrameFixture
{
public:
    PanelScene()
    {
        // No test runner drives this object, so the constructor and destructor call SetUp and
        // TearDown themselves.
        SetUp();
        material->set_mainTexture(brisol::New<OrvexEngine::Texture2D>(256, 256));
        Ref<Toolkit::UIAtlas> atlas = brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8("atlas"))
                                          ->AddComponent<Toolkit::UIAtlas>();
        atlas->set_spriteMaterial(material);
        Ref<Toolkit::UIAtlasSprite> entry = brisol::New<Toolkit::UIAtlasSprite>();
        entry->name = brisol::NewStringFromUTF8("dot");
        // The sprite covers 16x16 of the 256x256 texture, a sixteenth of each side; the baseline's
        // 0.0625 comes from this.
        entry->outer = OrvexEngine::Rect(0.0f, 0.0f, 16.0f, 16.0f);
        entry->inner = entry->outer;
        atlas->sprites->Add(entry);
        for (int index = 0; index < kSprites; ++index)
        {
            Ref<Toolkit::UISprite> sprite = AddChild("dot")->AddComponent<Toolkit::UISprite>();
            sprite->set_atlas(atlas);
            sprite->get_transform()->set_localScale(Vector3(16.0f, 16.0f, 1.0f));
            sprites.push_back(sprite);
        }
        // Two frames run before anything is timed, so the first build of the panel stays out of
        // the measurement.
        Frame(0.016);
        Frame(0.016);
    }
    ~PanelScene() override
    {
        // The references are dropped before TearDown takes the scene apart.
        sprites.clear();
        TearDown();
    }
    // Overridden only so that the class can be instantiated; it is never run.
    void TestBody() override {}
    using WidgetFrameFixture::panel;

    void MoveAll(float offset)
    {
        // Places the sprites in a grid of 25 columns and 20 rows, 20 units apart: index 27 is
        // column 2, row 1, so it goes to (40 + offset, 20).
        for (int index = 0; index < kSprites; ++index)
            sprites[static_cast<size_t>(index)]->get_transform()->set_localPosition(
                Vector3(static_cast<float>(index % 25) * 20.0f + offset,
                        static_cast<float>(index / 25) * 20.0f, 0.0f));
    }

    std::vector<Ref<Toolkit::UISprite>> sprites;
};

template <typename T>
Ref<brisol::ArrayOf<T>> NewArrayOf(size_t length)
{
    return brisol::NewArray(brisol::ClassOf<T>(), length);
}

void PanelRebuildOurs(benchmark::State& state)
{
    PanelScene scene;
    float offset = 0.0f;
    for (auto _ : state)
    {
        // Alternates between 1 and 0 so that every sprite really changes position in each
        // iteration; with a constant offset the change detection would find nothing to rebuild.
        offset = offset == 0.0f ? 1.0f : 0.0f;
        scene.MoveAll(offset);
        scene.panel->LateUpdate();
    }
    // Reported beside the time so that a scene that no longer batches into one draw call shows up
    // in the output.
    state.counters["drawCalls"] = static_cast<double>(scene.panel->get_drawCalls()->count);
}

void PanelRebuildBaseline(benchmark::State& state)
{
    PanelScene scene;
    const size_t vertexCount = kSprites * 4;
    // A unit quad with x from 0 to 1 and y from -1 to 0. Adding (-0.5, 0.5) when the vertices are
    // written centres it, so (1, 0) becomes (0.5, 0.5), which the sprite's scale of 16 turns into
    // (8, 8).
    const Vector3 corners[4] = {
        {1.0f, 0.0f, 0.0f}, {1.0f, -1.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
    Ref<OrvexEngine::Mesh> mesh = brisol::New<OrvexEngine::Mesh>();
    std::vector<int32_t> indexData;
    for (int32_t first = 0; first < static_cast<int32_t>(vertexCount); first += 4)
        for (int32_t offset : {0, 1, 2, 2, 3, 0})
            indexData.push_back(first + offset);
    float offset = 0.0f;
    bool first = true;
    for (auto _ : state)
    {
        offset = offset == 0.0f ? 1.0f : 0.0f;
        scene.MoveAll(offset);
        // Read once per frame, as it is the same for all sprites.
        const OrvexEngine::Matrix4x4 toPanel = scene.panel->get_transform()->get_worldToLocalMatrix();
        Ref<brisol::ArrayOf<Vector3>> vertices = NewArrayOf<Vector3>(vertexCount);
        Ref<brisol::ArrayOf<Vector2>> uvs = NewArrayOf<Vector2>(vertexCount);
        Ref<brisol::ArrayOf<OrvexEngine::Color32>> colors = NewArrayOf<OrvexEngine::Color32>(vertexCount);
        for (int index = 0; index < kSprites; ++index)
        {
            // Applied from right to left: sprite space to world space, then world space to panel
            // space.
            const OrvexEngine::Matrix4x4 matrix =
                toPanel *
                scene.sprites[static_cast<size_t>(index)]->get_transform()->get_localToWorldMatrix();
            for (int corner = 0; corner < 4; ++corner)
            {
                const size_t slot = static_cast<size_t>(index * 4 + corner);
                vertices->At<Vector3>(slot) =
                    matrix.MultiplyPoint3x4(corners[corner] + Vector3(-0.5f, 0.5f, 0.0f));
                // Maps the quad to the sprite's 16 of 256 texels: corner (1, -1) gives (0.0625,
                // 0.9375). The 1 is there because the atlas rectangle is measured from the top
                // while v grows upwards.
                uvs->At<Vector2>(slot) =
                    Vector2(corners[corner].x * 0.0625f, 1.0f + corners[corner].y * 0.0625f);
                colors->At<OrvexEngine::Color32>(slot) = OrvexEngine::Color32(255, 255, 255, 255);
            }
        }
        mesh->set_vertices(vertices);
        mesh->set_uv(uvs);
        mesh->set_colors32(colors);
        // The indices depend only on the vertex count, which never changes, so they are set once,
        // after the vertices they refer to are in the mesh.
        if (first)
        {
            Ref<brisol::ArrayOf<int32_t>> triangles = NewArrayOf<int32_t>(indexData.size());
            for (size_t index = 0; index < indexData.size(); ++index)
                triangles->At<int32_t>(index) = indexData[index];
            mesh->set_triangles(triangles);
            first = false;
        }
        mesh->RecalculateBounds();
    }
}

constexpr int kTweens = 1000;
constexpr int kTweenFrames = 600;
// With 600 frames of this length one iteration covers ten seconds, that is ten one-second legs of
// the ping-pong.
constexpr double kTweenFrameSeconds = 1.0 / 60.0;

// 1,000 objects, each with an ease-in-and-out
// ping-pong tween of its position over one second, past their first frame.
class TweenScene : public WidgetFrameFixture
{
public:
    TweenScene()
    {
        SetUp();
        for (int index = 0; index < kTweens; ++index)
        {
            Ref<OrvexEngine::GameObject> mover =
                brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8("mover"));
            Ref<Toolkit::TweenPosition> tween = mover->AddComponent<Toolkit::TweenPosition>();
            tween->playback = Toolkit::TweenPlayback::PingPong;
            tween->to = Target(index);
            transforms.push_back(mover->get_transform());
            tweens.push_back(tween);
        }
        // A frame of zero length gets the tweens past their start without advancing them, so the
        // measured frames begin at progress 0.
        Frame(0.0);
    }
    ~TweenScene() override
    {
        tweens.clear();
        transforms.clear();
        TearDown();
    }
    void TestBody() override {}
    using WidgetFrameFixture::Frame;

    // Gives each object its own height, so no two targets are equal.
    static Vector3 Target(int index) { return Vector3(100.0f, static_cast<float>(index), 0.0f); }

    std::vector<Ref<OrvexEngine::Transform>> transforms;
    std::vector<Ref<Toolkit::TweenPosition>> tweens;
};

void TweenersOurs(benchmark::State& state)
{
    TweenScene scene;
    // The scene is not reset between iterations; the tweens simply carry on from where the last
    // 600 frames left them.
    for (auto _ : state)
        for (int frame = 0; frame < kTweenFrames; ++frame)
            scene.Frame(kTweenFrameSeconds);
    benchmark::DoNotOptimize(scene.transforms.back()->get_localPosition());
}

void TweenersBaseline(benchmark::State& state)
{
    TweenScene scene;
    // Switches the components off so that the loop below is the only writer of these transforms.
    for (const Ref<Toolkit::TweenPosition>& tween : scene.tweens)
        tween->set_enabled(false);
    constexpr float kTwoPi = 6.2831855f;
    const float step = static_cast<float>(kTweenFrameSeconds);
    std::vector<float> progress(kTweens, 0.0f);
    // Progress per second, +1 on the way out and -1 on the way back; its sign is the direction of
    // the ping-pong.
    std::vector<float> rate(kTweens, 1.0f);
    for (auto _ : state)
    {
        for (int frame = 0; frame < kTweenFrames; ++frame)
        {
            for (int index = 0; index < kTweens; ++index)
            {
                const size_t slot = static_cast<size_t>(index);
                float p = progress[slot] + rate[slot] * step;
                if (p > 1.0f)
                {
                    // Reflects an overshoot at the far end: 1.01 has the fraction 0.01 and becomes
                    // 0.99, and the direction turns. Exactly 1 is not reflected until the next
                    // step goes beyond it.
                    p = 1.0f - (p - std::floor(p));
                    rate[slot] = -rate[slot];
                }
                else if (p < 0.0f)
                {
                    // The same at the near end: -0.01 becomes 0.01 and the direction turns forward
                    // again. Taking off the floor keeps the value below 1 even after a large step.
                    p = -p;
                    p -= std::floor(p);
                    rate[slot] = -rate[slot];
                }
                progress[slot] = p;
                // Eases in and out with zero speed at both ends: 0 stays 0, 0.25 becomes about
                // 0.09, 0.5 stays 0.5 and 1 stays 1.
                const float v = p - std::sin(kTwoPi * p) / kTwoPi;
                // Scaling the target alone is enough because the movement starts at the origin.
                scene.transforms[slot]->set_localPosition(TweenScene::Target(index) * v);
            }
        }
    }
    benchmark::DoNotOptimize(scene.transforms.back()->get_localPosition());
}

} // namespace

BENCHMARK(PanelRebuildOurs)->Name("PanelRebuild/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(PanelRebuildBaseline)->Name("PanelRebuild/baseline")->Unit(benchmark::kMicrosecond);
// One iteration is 600 frames of 1,000 tweens, so the time shown is for 600,000 positions, not for
// a single frame.
BENCHMARK(TweenersOurs)->Name("Tweeners/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(TweenersBaseline)->Name("Tweeners/baseline")->Unit(benchmark::kMillisecond);
