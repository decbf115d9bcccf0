/*
 * Draws skyboxes on a recording device and checks the geometry, matrices and buffer lifetime
 * behind them. A material with six passes is drawn as a cube, one face a pass; other pass counts
 * draw a sphere with the passes whose light mode fits. The vertex buffers stay cached between
 * draws and belong to the device that made them. They must therefore be released before that
 * device goes, which the fixture's teardown sees to and the last two tests probe.
 */
#include "Runtime/Lighting/Skybox.h"
#include "Runtime/Shaders/Material.h"
#include "tests/Runtime/Shaders/ShaderAssetFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace
{
// Keeps the world and projection matrices each draw was made with.
class MatrixRecordingDevice : public ShaderTestDevice
{
public:
    // The matrices are copied at the time of the draw, as the getters point at device state that
    // later calls change. Entry i matches draws[i] until a test clears draws, which leaves these
    // two lists as they are.
    void DrawBuffers(GfxBuffer* indexBuffer, const VertexStreamSource* streams, int streamCount,
                     const DrawBuffersRange* ranges, int rangeCount, VertexDeclaration* declaration,
                     const BindingSlotSet& channels) override
    {
        Matrix4x4f world, projection;
        std::memcpy(world.m_Data, GetWorldMatrix(), sizeof(world.m_Data));
        std::memcpy(projection.m_Data, GetProjectionMatrix(), sizeof(projection.m_Data));
        worlds.push_back(world);
        projections.push_back(projection);
        ShaderTestDevice::DrawBuffers(indexBuffer, streams, streamCount, ranges, rangeCount, declaration, channels);
    }
    // A device that ends frees what is left of its buffers, as a real one does.
    ~MatrixRecordingDevice() override
    {
        // Walks a copy of the set, because DeleteBuffer erases from m_Buffers and would invalidate
        // the iterator of a loop over the set itself.
        for (GfxBuffer* buffer : std::set<GfxBuffer*>(m_Buffers))
            DeleteBuffer(buffer);
    }
    // The insert returns an iterator to the stored pointer, so one expression both tracks the new
    // buffer and returns it.
    GfxBuffer* CreateVertexBuffer() override { return *m_Buffers.insert(ShaderTestDevice::CreateVertexBuffer()).first; }
    void DeleteBuffer(GfxBuffer* buffer) override
    {
        m_Buffers.erase(buffer);
        ShaderTestDevice::DeleteBuffer(buffer);
    }
    std::vector<Matrix4x4f> worlds;
    std::vector<Matrix4x4f> projections;

private:
    std::set<GfxBuffer*> m_Buffers;
};

class SkyboxTest : public ShaderAssetTest
{
protected:
    void TearDown() override
    {
        // Comes before the base teardown, while the device that owns the buffers is still there to
        // delete them.
        ReleaseSkyboxBuffers();
        ShaderAssetTest::TearDown();
    }
    // A material of that many passes, each with the light mode given (none: always).
    Material& MakeSky(int passCount, const std::string& lightMode = "")
    {
        // Pass count, light mode and pass number go into the program names, and the first two into
        // the shader name, so variants made in one test stay apart: seven ForwardBase passes start
        // with sky7ForwardBase0.
        std::string passes;
        const std::string tags = lightMode.empty() ? "" : "Tags { \"LightMode\"=\"" + lightMode + "\" } ";
        for (int pass = 0; pass < passCount; ++pass)
            passes += "Pass { " + tags + Programs("sky" + std::to_string(passCount) + lightMode + std::to_string(pass)) + "} ";
        Shader* shader = MakeShader("Shader \"Test/Sky" + std::to_string(passCount) + lightMode + "\" { SubShader { " +
                                    passes + "} }");
        return *Material::CreateMaterial(shader, 0);
    }
    static SkyboxView View(float nearPlane, float farPlane)
    {
        SkyboxView view;
        view.position = Vector3f(1, 2, 3);
        view.nearPlane = nearPlane;
        view.farPlane = farPlane;
        // The sky's near plane is a hundredth of the camera's: 0.5 becomes 0.005, the value the
        // projection check below relies on.
        view.projectionWithSkyNear.SetPerspective(60.0f, 1.0f, nearPlane * 0.01f, farPlane);
        return view;
    }

    MatrixRecordingDevice m_Sky;
};

TEST_F(SkyboxTest, ASixPassMaterialDrawsOneCubeFacePerPassScaledTenTimesTheFarPlane)
{
    Material& material = MakeSky(6);
    DrawSkybox(material, View(0.5f, 1000.0f));

    ASSERT_EQ(m_Sky.draws.size(), 6u);
    for (int face = 0; face < 6; ++face)
    {
        const RecordedDraw& draw = m_Sky.draws[face];
        ASSERT_EQ(draw.ranges.size(), 1u);
        // The faces lie one after another in one buffer, six vertices (two triangles) each, so
        // face 2 starts at vertex 12.
        EXPECT_EQ(draw.ranges[0].firstVertex, face * 6);
        EXPECT_EQ(draw.ranges[0].vertexCount, 6);
        EXPECT_EQ(draw.stride, 24);
        const Matrix4x4f& world = m_Sky.worlds[face];
        // Ten times the far plane of 1000.
        EXPECT_FLOAT_EQ(world.Get(0, 0), 10000.0f);
        EXPECT_FLOAT_EQ(world.Get(2, 2), 10000.0f);
        EXPECT_EQ(world.GetPosition().x, 1.0f);
        EXPECT_EQ(world.GetPosition().z, 3.0f);
        const Matrix4x4f& projection = m_Sky.projections[face];
        // This projection has no far limit. A point at distance 10000 gets a depth of about
        // 0.999999 * 10000 - 0.01 over a w of 10000, just under 1, so the cube is not clipped
        // although it lies far beyond the far plane.
        EXPECT_FLOAT_EQ(projection.Get(2, 2), -0.999999f);
        EXPECT_FLOAT_EQ(projection.Get(3, 2), -1.0f);
        EXPECT_FLOAT_EQ(projection.Get(2, 3), -1.999999f * 0.005f);
    }
    // The first face (+z) is the quad at z = 1 with the face's texture corners.
    const RecordedDraw& draw = m_Sky.draws[0];
    // FloatAt takes a vertex and a byte offset: x is at 0, z at 8 and the texture corner at 16 and
    // 20, which fills the stride of 24.
    EXPECT_EQ(draw.FloatAt(0, 0), -1.0f);
    EXPECT_EQ(draw.FloatAt(0, 8), 1.0f);
    EXPECT_EQ(draw.FloatAt(2, 16), 1.0f); // (1, 0)
    EXPECT_EQ(draw.FloatAt(2, 20), 0.0f);
    // The device's matrices are back.
    EXPECT_EQ(m_Sky.GetWorldMatrix()[0], 1.0f);
}

TEST_F(SkyboxTest, AnyOtherPassCountDrawsTheSphereWithEachUnlitOrForwardBasePass)
{
    // Called without a buffer, the builder just returns the number of vertices it needs.
    const int sphereVertices = BuildSkyboxSphere(nullptr, 0);
    const struct
    {
        int passes;
        const char* lightMode;
        size_t draws;
    } cases[] = {{1, "", 1}, {5, "", 5}, {7, "ForwardBase", 7}, {2, "ForwardAdd", 0}, {6, "ShadowCaster", 0}};
    for (const auto& c : cases)
    {
        m_Sky.draws.clear();
        Material& material = MakeSky(c.passes, c.lightMode);
        DrawSkybox(material, View(0.3f, 100.0f));
        // Six passes mean a cube even for ShadowCaster, so the draws value of that row is not
        // used.
        const bool sixFaces = c.passes == 6;
        ASSERT_EQ(m_Sky.draws.size(), sixFaces ? 6u : c.draws) << c.passes << c.lightMode;
        for (const RecordedDraw& draw : m_Sky.draws)
        {
            if (sixFaces)
                continue; // six faces whatever the passes' light modes
            // The stride tells the shapes apart: 28 bytes for the sphere, 24 for the cube.
            EXPECT_EQ(draw.stride, 28);
            EXPECT_EQ(draw.ranges[0].vertexCount, sphereVertices);
        }
    }
}

TEST_F(SkyboxTest, TheSphereIsClosedUnitLengthAndDenserAtTheHorizon)
{
    std::vector<Vector3f> vertices(static_cast<size_t>(BuildSkyboxSphere(nullptr, 0)));
    ASSERT_EQ(BuildSkyboxSphere(vertices.data(), static_cast<int>(vertices.size())), static_cast<int>(vertices.size()));
    ASSERT_EQ(vertices.size() % 3, 0u);
    EXPECT_GT(vertices.size(), 512u * 3u) << "refined past the three subdivisions";
    int nearHorizon = 0, nearPole = 0;
    for (size_t i = 0; i < vertices.size(); i += 3)
    {
        // The mean height of a triangle puts it in a band. On a unit sphere the area between two
        // heights grows with their difference, so |y| < 0.25 and |y| > 0.75 cover equal areas. An
        // even mesh would give similar counts, and a ratio above two shows the denser horizon.
        const float y = (vertices[i].y + vertices[i + 1].y + vertices[i + 2].y) / 3.0f;
        nearHorizon += std::fabs(y) < 0.25f ? 1 : 0;
        nearPole += std::fabs(y) > 0.75f ? 1 : 0;
    }
    for (const Vector3f& v : vertices)
        EXPECT_NEAR(v.x * v.x + v.y * v.y + v.z * v.z, 1.0f, 1e-5f);
    EXPECT_GT(nearHorizon, 2 * nearPole);
}

TEST_F(SkyboxTest, ReleasedBuffersAreMadeAgainOnTheNextDraw)
{
    Material& cube = MakeSky(6);
    Material& sphere = MakeSky(1);
    DrawSkybox(cube, View(0.3f, 100.0f));
    DrawSkybox(sphere, View(0.3f, 100.0f));
    // One buffer for the cube and one for the sphere.
    EXPECT_EQ(m_Sky.liveBuffers, 2);
    DrawSkybox(cube, View(0.3f, 100.0f));
    EXPECT_EQ(m_Sky.liveBuffers, 2) << "kept between draws";
    ReleaseSkyboxBuffers();
    EXPECT_EQ(m_Sky.liveBuffers, 0);
    m_Sky.draws.clear();
    DrawSkybox(cube, View(0.3f, 100.0f));
    EXPECT_EQ(m_Sky.draws.size(), 6u);
    // Just the cube's buffer comes back, as the sphere has not been drawn since the release.
    EXPECT_EQ(m_Sky.liveBuffers, 1);
}

TEST_F(SkyboxTest, ADeviceMadeAfterReleasingWithoutADeviceGetsBuffersOfItsOwn)
{
    Material& cube = MakeSky(6);
    DrawSkybox(cube, View(0.3f, 100.0f));
    // Released after the device has gone, as at a shut-down that ends the device first.
    SetGfxDevice(nullptr);
    // With no device to delete through, the release must still forget its cached pointers, or the
    // next draw would hand the old device's buffer to the new one. The old buffer is left for
    // m_Sky's destructor.
    ReleaseSkyboxBuffers();
    {
        // The device is not set by hand here, so the test relies on its construction making it
        // current.
        MatrixRecordingDevice next;
        DrawSkybox(cube, View(0.3f, 100.0f));
        EXPECT_EQ(next.liveBuffers, 1) << "the cube is made again on the new device";
        ASSERT_EQ(next.draws.size(), 6u);
        // Has to happen inside the block, since the cached buffer would otherwise outlive the
        // device that frees it.
        ReleaseSkyboxBuffers();
    }
    // The fixture's teardown needs a current device again, and the one above is gone.
    SetGfxDevice(&m_Sky);
}
} // namespace
