// Script code building a quad in the demo scene rendered in this process
// (tests/support/DemoPlayer.h): a new mesh from script arrays, a material of
// a shader found by name with its colour set, a mesh renderer; the camera
// pass read back shows that colour where the quad lands, and a colour
// changed through the renderer's own material shows in the next pass while
// the shared material keeps its own. Part of DemoInProcess's one player.
#include "tests/content/DemoInProcess.h"

#include "platform/brisol/New.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Material.h"
#include "scriptapi/Mesh.h"
#include "scriptapi/MeshFilter.h"
#include "scriptapi/MeshRenderer.h"
#include "scriptapi/Shader.h"
#include "scriptapi/Transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
using brisol::Ref;
using OrvexEngine::Color;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

template <typename T>
Ref<brisol::ArrayOf<T>> ArrayOf(std::initializer_list<T> values)
{
    Ref<brisol::ArrayOf<T>> array = brisol::NewArray(brisol::ClassOf<T>(), values.size());
    size_t index = 0;
    for (const T& value : values)
        array->template At<T>(index++) = value;
    return array;
}

Rgba8 Bytes(const Color& color)
{
    const auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {byte(color.r), byte(color.g), byte(color.b), 255};
}

void ExpectColourAt(const Picture& frame, const std::vector<FramePoint>& points, const Color& color)
{
    const Rgba8 expected = Bytes(color);
    for (const FramePoint& point : points)
    {
        const Rgba8 seen = frame.At(static_cast<int>(point.x), static_cast<int>(point.y));
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(seen[c], expected[c], 1) << "channel " << c << " at (" << point.x << ", " << point.y << ")";
    }
}

TEST_F(DemoInProcess, AQuadAScriptBuildsShowsItsMaterialsColourAndItsOwnCopyChangesAlone)
{
    // Below the middle, clear of the cubes, the textured quad and the probes
    // of the scene; drawn after the scene's other tests, destroyed after it.
    Placement placement;
    placement.position = {1.8, -3.4, 0};
    placement.scale = {1.2, 1.2, 1};
    const DemoScene scene = ReadScene();
    std::vector<FramePoint> probes;
    for (const Vec3& local : {Vec3{0, 0, 0}, Vec3{-0.3, -0.3, 0}, Vec3{0.3, 0.3, 0}})
        probes.push_back(ProjectToFrame(scene.camera, placement.ToWorld(local), DemoPlayer::kFrameWidth,
                                        DemoPlayer::kFrameHeight));

    Ref<OrvexEngine::GameObject> owner = brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8("Built"));
    owner->get_transform()->set_position(Vector3(1.8f, -3.4f, 0.0f));
    owner->get_transform()->set_localScale(Vector3(1.2f, 1.2f, 1.0f));
    Ref<OrvexEngine::Mesh> mesh = brisol::New<OrvexEngine::Mesh>();
    mesh->set_vertices(ArrayOf<Vector3>({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}}));
    mesh->set_uv(ArrayOf<Vector2>({{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
    mesh->set_triangles(ArrayOf<int32_t>({0, 2, 1, 2, 3, 1}));
    Ref<OrvexEngine::Shader> shader = OrvexEngine::Shader::Find(brisol::NewStringFromUTF8("Bilm/Unlit"));
    ASSERT_TRUE(shader);
    // No texture of its own: the shader's "white" default shows the colour as it is.
    Ref<OrvexEngine::Material> shared = brisol::New<OrvexEngine::Material>(shader);
    const Color first(0.2f, 0.4f, 1.0f);
    shared->set_color(first);
    Ref<OrvexEngine::MeshRenderer> renderer = owner->AddComponent<OrvexEngine::MeshRenderer>();
    renderer->set_sharedMaterial(shared);
    owner->AddComponent<OrvexEngine::MeshFilter>()->set_mesh(mesh);

    Player().RenderCameras();
    ExpectColourAt(ReadTarget(), probes, first);

    const Color second(1.0f, 0.6f, 0.0f);
    renderer->get_material()->set_color(second);
    Player().RenderCameras();
    ExpectColourAt(ReadTarget(), probes, second);
    EXPECT_EQ(Bytes(shared->get_color()), Bytes(first)) << "the shared material is left as it was";

    OrvexEngine::Object::DestroyImmediate(owner);
    OrvexEngine::Object::DestroyImmediate(mesh);
}
} // namespace
