// PanelRebuild: 500 sprites of one atlas, every one moved each frame.
// ours: the panel's LateUpdate (change detection, geometry re-transform,
// refill and upload of its one draw call). baseline: the same 2,000
// vertices, texture coordinates and colours taken into panel space by a
// plain loop over the sprites' matrices and set on one mesh.

#include "scriptapi/Mesh.h"
#include "scriptapi/Texture2D.h"
#include "tests/toolkit/WidgetFrameFixture.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UISprite.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{

using brisol::Ref;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

constexpr int kSprites = 500;

// The widget scene of the toolkit's tests, set up outside a test.
class PanelScene : public WidgetFrameFixture
{
public:
    PanelScene()
    {
        SetUp();
        material->set_mainTexture(brisol::New<OrvexEngine::Texture2D>(256, 256));
        Ref<Toolkit::UIAtlas> atlas = brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8("atlas"))
                                          ->AddComponent<Toolkit::UIAtlas>();
        atlas->set_spriteMaterial(material);
        Ref<Toolkit::UIAtlasSprite> entry = brisol::New<Toolkit::UIAtlasSprite>();
        entry->name = brisol::NewStringFromUTF8("dot");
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
        Frame(0.016);
        Frame(0.016);
    }
    ~PanelScene() override
    {
        sprites.clear();
        TearDown();
    }
    void TestBody() override {}
    using WidgetFrameFixture::panel;

    void MoveAll(float offset)
    {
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
        offset = offset == 0.0f ? 1.0f : 0.0f;
        scene.MoveAll(offset);
        scene.panel->LateUpdate();
    }
    state.counters["drawCalls"] = static_cast<double>(scene.panel->get_drawCalls()->count);
}

void PanelRebuildBaseline(benchmark::State& state)
{
    PanelScene scene;
    const size_t vertexCount = kSprites * 4;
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
        const OrvexEngine::Matrix4x4 toPanel = scene.panel->get_transform()->get_worldToLocalMatrix();
        Ref<brisol::ArrayOf<Vector3>> vertices = NewArrayOf<Vector3>(vertexCount);
        Ref<brisol::ArrayOf<Vector2>> uvs = NewArrayOf<Vector2>(vertexCount);
        Ref<brisol::ArrayOf<OrvexEngine::Color32>> colors = NewArrayOf<OrvexEngine::Color32>(vertexCount);
        for (int index = 0; index < kSprites; ++index)
        {
            const OrvexEngine::Matrix4x4 matrix =
                toPanel *
                scene.sprites[static_cast<size_t>(index)]->get_transform()->get_localToWorldMatrix();
            for (int corner = 0; corner < 4; ++corner)
            {
                const size_t slot = static_cast<size_t>(index * 4 + corner);
                vertices->At<Vector3>(slot) =
                    matrix.MultiplyPoint3x4(corners[corner] + Vector3(-0.5f, 0.5f, 0.0f));
                uvs->At<Vector2>(slot) =
                    Vector2(corners[corner].x * 0.0625f, 1.0f + corners[corner].y * 0.0625f);
                colors->At<OrvexEngine::Color32>(slot) = OrvexEngine::Color32(255, 255, 255, 255);
            }
        }
        mesh->set_vertices(vertices);
        mesh->set_uv(uvs);
        mesh->set_colors32(colors);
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

} // namespace

BENCHMARK(PanelRebuildOurs)->Name("PanelRebuild/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(PanelRebuildBaseline)->Name("PanelRebuild/baseline")->Unit(benchmark::kMicrosecond);
