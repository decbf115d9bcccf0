/*
 * Uploads hand-built vertex, uv and colour buffers to a UIDrawCall and checks the meshes, triangle
 * lists and log messages that result, then checks the clip rectangle arithmetic of
 * ClipShaderParameters by itself. The upload tests share a fixture that registers the engine and
 * toolkit classes and hangs a new draw call on a new game object; the clipping test needs no
 * engine and is a plain TEST. Uploads within one test build on each other, since the mesh an
 * upload fills depends on the one filled before it.
 */
#include "tests/support/FrameFixture.h"

#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/Camera/CameraInternalCallList.h"
#include "Runtime/Meshes/MeshClassList.h"
#include "Runtime/Meshes/MeshInternalCallList.h"
#include "Runtime/Shaders/ShaderClassList.h"
#include "Runtime/Shaders/ShaderInternalCallList.h"
#include "Runtime/Textures/TextureClasses.h"

#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/New.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "tests/support/LogCapture.h"
#include "toolkit/ToolkitClasses.h"
#include "toolkit/ToolkitLiterals.h"
#include "toolkit/UIDrawCall.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace
{

using brisol::Ref;
using OrvexEngine::Color32;
using OrvexEngine::Mesh;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;
using OrvexEngine::Vector4;
using ::testing::ElementsAre;
using Toolkit::ClipShaderParameters;
using Toolkit::GrowableList;
using Toolkit::UIDrawCall;

// Panel buffers of `count` vertices (uvs and colours as many unless told).
struct Buffers
{
    // A negative uvCount asks for one uv per vertex, while zero or more is taken literally.
    // Buffers(8, 4) therefore holds 8 vertices, 8 colours and only 4 uvs.
    explicit Buffers(int32_t count, int32_t uvCount = -1)
        : vertices(brisol::New<GrowableList<Vector3>>()), uvs(brisol::New<GrowableList<Vector2>>()),
          colors(brisol::New<GrowableList<Color32>>())
    {
        for (int32_t index = 0; index < count; ++index)
        {
            vertices->Add(Vector3(static_cast<float>(index), 0.0f, 0.0f));
            colors->Add(Color32(255, 255, 255, 255));
        }
        for (int32_t index = 0; index < (uvCount < 0 ? count : uvCount); ++index)
            uvs->Add(Vector2(0.0f, 0.0f));
    }
    void UploadTo(UIDrawCall& drawCall) { drawCall.Upload(*vertices, nullptr, nullptr, *uvs, *colors); }

    Ref<GrowableList<Vector3>> vertices;
    Ref<GrowableList<Vector2>> uvs;
    Ref<GrowableList<Color32>> colors;
};

// Copies the script array into a vector that gmock can match. A null array gives an empty vector,
// so a mesh without triangles fails a comparison instead of crashing the test.
std::vector<int32_t> Triangles(const Ref<Mesh>& mesh)
{
    Ref<brisol::ArrayOf<int32_t>> triangles = mesh->get_triangles();
    std::vector<int32_t> values;
    for (size_t index = 0; !triangles.IsNull() && index < triangles->GetLength(); ++index)
        values.push_back(triangles->At<int32_t>(index));
    return values;
}

class DrawCallOnTheLoop : public FrameFixture
{
protected:
    void SetUp() override
    {
        // Class lists are registered before the base SetUp and internal calls after it; a new
        // registration belongs on the matching side of that call.
        OrvexEngine::RegisterScriptAPIClasses();
        Toolkit::RegisterToolkitClasses();
        // The engine classes the player registers beside the fixture's.
        RegisterShaderClasses();
        RegisterTextureClasses();
        RegisterCameraClasses();
        RegisterMeshClasses();
        FrameFixture::SetUp();
        RegisterMeshInternalCalls();
        RegisterCameraInternalCalls();
        RegisterShaderInternalCalls(nullptr);
        Ref<OrvexEngine::GameObject> owner =
            brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8("dc"));
        drawCall = owner->AddComponent<UIDrawCall>();
    }
    void TearDown() override
    {
        // Dropped first, so the fixture no longer holds an engine object when the class statics
        // are reset and the base fixture is torn down.
        drawCall = nullptr;
        brisol::ResetClassStatics();
        FrameFixture::TearDown();
    }

    Ref<UIDrawCall> drawCall;
};

// The quad starting at vertex v gives the indices v, v+1, v+2, v+2, v+3, v. Eight vertices thus
// make 12 indices, or 4 triangles, and the second quad reads 4, 5, 6, 6, 7, 4.
TEST_F(DrawCallOnTheLoop, QuadsBecomeTwoTrianglesEachAndUploadsAlternateMeshBThenA)
{
    Buffers(8).UploadTo(*drawCall);
    ASSERT_TRUE(drawCall->meshB);
    // The second mesh is made when it is first needed, so after a single upload it is still null.
    EXPECT_FALSE(drawCall->meshA);
    EXPECT_EQ(drawCall->meshFilter->get_sharedMesh(), drawCall->meshB);
    EXPECT_THAT(Triangles(drawCall->meshB), ElementsAre(0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4));
    EXPECT_EQ(drawCall->get_triangleCount(), 4);
    EXPECT_EQ(drawCall->meshB->get_hideFlags(), Toolkit::Literals::kGeneratedAssetHideFlags);

    Buffers(8).UploadTo(*drawCall);
    ASSERT_TRUE(drawCall->meshA);
    EXPECT_EQ(drawCall->meshFilter->get_sharedMesh(), drawCall->meshA);
    EXPECT_THAT(Triangles(drawCall->meshA), ElementsAre(0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4));

    // The third upload reuses meshB, which held 8 vertices. Six indices and 4 vertices afterwards
    // show that nothing of the longer upload stays behind.
    Buffers(4).UploadTo(*drawCall);
    EXPECT_EQ(drawCall->meshFilter->get_sharedMesh(), drawCall->meshB);
    EXPECT_THAT(Triangles(drawCall->meshB), ElementsAre(0, 1, 2, 2, 3, 0));
    EXPECT_EQ(drawCall->meshB->get_vertexCount(), 4);
}

// Each refused upload logs one message ending in its vertex count. TakeMessages also empties the
// capture, so every check sees just the uploads since the one before.
TEST_F(DrawCallOnTheLoop, BadOrExcessiveVertexCountsEmptyTheMeshAndSaySo)
{
    LogCapture log;
    Buffers(8).UploadTo(*drawCall);
    // Six vertices do not divide into quads. The mesh on show ends up empty instead of keeping the
    // 8 vertices of the upload before.
    Buffers(6).UploadTo(*drawCall);
    EXPECT_EQ(drawCall->meshFilter->get_sharedMesh()->get_vertexCount(), 0);
    EXPECT_THAT(log.TakeMessages(),
                ElementsAre(std::string(Toolkit::Literals::kBadVertexCountMessage) + "6"));

    Buffers(8, 4).UploadTo(*drawCall);
    EXPECT_THAT(log.TakeMessages(), ElementsAre(std::string(Toolkit::Literals::kBadVertexCountMessage) + "8"))
        << "uvs and colours must match the vertices";

    // 65000 is a multiple of four, so it is the limit that refuses it, not the quad rule. The next
    // multiple below, 64996, must still go through in full.
    Buffers(65000).UploadTo(*drawCall);
    EXPECT_THAT(log.TakeMessages(),
                ElementsAre(std::string(Toolkit::Literals::kTooManyVerticesMessage) + "65000"));
    Buffers(64996).UploadTo(*drawCall);
    EXPECT_TRUE(log.TakeMessages().empty());
    EXPECT_EQ(drawCall->meshFilter->get_sharedMesh()->get_vertexCount(), 64996);
}

TEST(DrawCallClipping, TheClipRectangleMapsToMinusOneToOneWithItsSharpness)
{
    // The area is a centre (10, 20) followed by half sizes (100, 50). Scale is 1/100 and 1/50,
    // offset -10/100 and -20/50, so the right edge x = 110 maps to 1.1 - 0.1 = 1 and the left edge
    // x = -90 to -0.9 - 0.1 = -1.
    const Vector4 area(10.0f, 20.0f, 100.0f, 50.0f);
    const ClipShaderParameters hard = ClipShaderParameters::For(area, Vector2(0.0f, 0.0f));
    EXPECT_FLOAT_EQ(hard.offset.x, -0.1f);
    EXPECT_FLOAT_EQ(hard.offset.y, -0.4f);
    EXPECT_FLOAT_EQ(hard.scale.x, 0.01f);
    EXPECT_FLOAT_EQ(hard.scale.y, 0.02f);
    // Zero softness cannot serve as a divisor, so a hard edge gets the fixed sharpness 1000.
    EXPECT_EQ(hard.sharpness.x, 1000.0f);
    EXPECT_EQ(hard.sharpness.y, 1000.0f);
    EXPECT_EQ(hard.sharpness.z, 0.0f);
    EXPECT_EQ(hard.sharpness.w, 0.0f);

    // With softness given, sharpness is the half size divided by it: 100 / 20 = 5 across and 50 /
    // 10 = 5 down.
    const ClipShaderParameters soft = ClipShaderParameters::For(area, Vector2(20.0f, 10.0f));
    EXPECT_EQ(soft.sharpness.x, 5.0f);
    EXPECT_EQ(soft.sharpness.y, 5.0f);
}

} // namespace
