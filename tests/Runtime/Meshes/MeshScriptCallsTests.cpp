// The Mesh rows and the Renderer rows (on mesh renderers) called as scripts
// call them: script objects of test-local classes bound to the native meshes,
// renderers and materials.
#include "Runtime/BaseClasses/AddComponent.h"
#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/Camera/RendererInternalCalls.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshClassList.h"
#include "Runtime/Meshes/MeshInternalCallList.h"
#include "Runtime/Meshes/MeshRenderer.h"
#include "Runtime/Meshes/SubMesh.h"
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/InternalCallConventions.h"
#include "Runtime/Mono/InternalCallRegistry.h"
#include "Runtime/Mono/ScriptingAPI.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ShaderClassList.h"
#include "platform/brisol/ClassOf.h"
#include "platform/brisol/Exception.h"
#include "tests/Runtime/Meshes/MeshScriptClasses.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptedSceneFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
using ::testing::HasSubstr;

// Calls the internal functions with real script objects and arrays, then checks the outcome
// through both script getters and the native objects. Script classes are registered before the
// base setup; shader classes join the camera and mesh ones because the renderer cases create
// materials.
class MeshScriptCallsTest : public ScriptedSceneTest
{
protected:
    void SetUp() override
    {
        MeshScripts::RegisterMeshScriptClasses();
        ScriptedSceneTest::SetUp();
    }
    void RegisterScriptedSceneClasses() override
    {
        RegisterShaderClasses();
        RegisterCameraClasses();
        RegisterMeshClasses();
    }

    // A script-made mesh: the script object first, then the native mesh bound to it.
    ScriptingObjectRef NewMesh()
    {
        // The new script object has no native mesh until Internal_Create binds one to it, so the
        // two steps cannot be swapped or split by another mesh call.
        ScriptingObjectRef script = ScriptingObjectNew(MeshScripts::Mesh::StaticClass());
        MeshInternalCalls::Internal_Create(script.Get());
        return script;
    }
    static ::Mesh& Native(const ScriptingObjectRef& mesh)
    {
        // The cast is unchecked: the reference must be bound to a native mesh, as those from
        // NewMesh are.
        return *static_cast<::Mesh*>(ScriptingObjectGetNativePtr(mesh.Get()));
    }

    // A script array of the element class holding the values' bytes.
    template <typename T>
    static ScriptingArrayRef ArrayOf(ScriptingClassPtr elementClass, const std::vector<T>& values)
    {
        // Elements are written as T straight into the array's storage, so T must have the same
        // size and layout as the element class. An empty vector gives an array of length zero, not
        // a null one.
        ScriptingArrayRef array = ScriptingArrayNew(elementClass, values.size());
        for (size_t i = 0; i < values.size(); ++i)
            *static_cast<T*>(ScriptingArrayGetElementAddress(array.Get(), i)) = values[i];
        return array;
    }
    static ScriptingArrayRef Points(const std::vector<Vector3f>& points)
    {
        return ArrayOf(MeshScripts::Vector3::StaticClass(), points);
    }
    static ScriptingArrayRef Indices(const std::vector<int32_t>& indices)
    {
        return ArrayOf(GetCommonScriptingClasses().int32, indices);
    }

    ::Material& NewMaterial(const char* name)
    {
        ::Material& material = Produce<::Material>();
        material.SetName(name);
        return material;
    }
    ScriptingArrayRef MaterialArray(const std::vector<::Object*>& materials)
    {
        // The element class is the common object base and not the material class, and the setters
        // under test accept that.
        return ScriptingArrayFromNativeObjects(brisol::ClassOf<brisol::Object>(), materials);
    }
    ::MeshRenderer& NewRenderer(const char* name)
    {
        GameObject& gameObject = MakeObject(name, Listener::kNone);
        return *static_cast<::MeshRenderer*>(AddComponent(gameObject, ClassID::MeshRenderer));
    }
};

// Four vertices, so the valid indices are 0 to 3 and the first invalid one is 4.
const std::vector<Vector3f> kQuad = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};

TEST_F(MeshScriptCallsTest, AScriptMadeMeshIsBoundBeforeItsFirstCallAndTakesItsData)
{
    ScriptingObjectRef mesh = NewMesh();
    ASSERT_NE(ScriptingObjectGetNativePtr(mesh.Get()), nullptr);
    // Looking up the wrapper from the native side must lead back to the very object the script
    // made, not to a second wrapper.
    EXPECT_EQ(ScriptingWrapperFor(&Native(mesh)).Get(), mesh.Get());

    MeshInternalCalls::set_vertices(mesh.Get(), Points(kQuad).Get());
    MeshInternalCalls::set_triangles(mesh.Get(), Indices({0, 2, 1, 1, 2, 3}).Get());
    EXPECT_EQ(MeshInternalCalls::get_vertexCount(mesh.Get()), 4);
    ScriptingArrayRef triangles = MeshInternalCalls::get_triangles(mesh.Get());
    ASSERT_EQ(ScriptingArrayGetLength(triangles.Get()), 6u);
    EXPECT_EQ(ScriptingArrayElements<int32_t>(triangles.Get())[5], 3);

    // No normals yet: an empty array of Vector3, not null.
    ScriptingArrayRef normals = MeshInternalCalls::get_normals(mesh.Get());
    ASSERT_FALSE(normals.IsNull());
    EXPECT_EQ(normals->GetElementClass(), MeshScripts::Vector3::StaticClass());
    EXPECT_EQ(ScriptingArrayGetLength(normals.Get()), 0u);
    // Must have one normal per vertex, as a channel array of another length is refused.
    const std::vector<Vector3f> up(4, Vector3f(0, 0, 1));
    MeshInternalCalls::set_normals(mesh.Get(), Points(up).Get());
    normals = MeshInternalCalls::get_normals(mesh.Get());
    ASSERT_EQ(ScriptingArrayGetLength(normals.Get()), 4u);
    EXPECT_EQ(ScriptingArrayElements<Vector3f>(normals.Get())[3].z, 1.0f);
}

// Script indices arrive as 32-bit values and are stored as 16-bit ones. If they were narrowed
// before the range check, a bad index could turn into a valid one and be accepted without a
// message.
TEST_F(MeshScriptCallsTest, TrianglesAreCheckedAsThirtyTwoBitIndicesBeforeTheyAreNarrowed)
{
    ScriptingObjectRef mesh = NewMesh();
    MeshInternalCalls::set_vertices(mesh.Get(), Points(kQuad).Get());
    MeshInternalCalls::set_triangles(mesh.Get(), Indices({0, 1, 2}).Get());

    // 65536 would read as vertex 0 in 16 bits; -1 as 65535.
    for (int32_t index : {65536, -1, 4})
    {
        // A new capture for each index, so one round's message cannot satisfy the next round's
        // check.
        LogCapture log;
        MeshInternalCalls::set_triangles(mesh.Get(), Indices({index, 1, 2}).Get());
        EXPECT_THAT(log.TakeConsoleText(), HasSubstr("Some indices are referencing out of bounds vertices"))
            << index;
        ScriptingArrayRef triangles = MeshInternalCalls::get_triangles(mesh.Get());
        ASSERT_EQ(ScriptingArrayGetLength(triangles.Get()), 3u) << "the earlier triangle stays: " << index;
        // For 65536 this would also hold after a wrong narrowing to 0, so in that round it is the
        // log check above that tells the difference.
        EXPECT_EQ(ScriptingArrayElements<int32_t>(triangles.Get())[0], 0) << index;
    }
}

TEST_F(MeshScriptCallsTest, MoreVerticesThanAMeshCountsAreRefused)
{
    ScriptingObjectRef mesh = NewMesh();
    MeshInternalCalls::set_vertices(mesh.Get(), Points(kQuad).Get());
    LogCapture log;
    // One more than the 65535 that a mesh accepts. The refusal must keep the four vertices already
    // there.
    MeshInternalCalls::set_vertices(mesh.Get(), Points(std::vector<Vector3f>(65536)).Get());
    EXPECT_THAT(log.TakeConsoleText(), HasSubstr(kMeshTooManyVerticesMessage));
    EXPECT_EQ(MeshInternalCalls::get_vertexCount(mesh.Get()), 4);
}

// A null array counts as zero vertices. That is too few while triangles still refer to vertices 0
// to 2, so it is refused; once the triangles are gone, the same call empties the mesh.
TEST_F(MeshScriptCallsTest, ANullVertexArrayIsRefusedUnderTrianglesAndElseEmptiesTheMesh)
{
    ScriptingObjectRef mesh = NewMesh();
    MeshInternalCalls::set_vertices(mesh.Get(), Points(kQuad).Get());
    MeshInternalCalls::set_triangles(mesh.Get(), Indices({0, 1, 2}).Get());
    {
        // The inner scope ends the capture before the calls that are expected to succeed.
        LogCapture log;
        MeshInternalCalls::set_vertices(mesh.Get(), nullptr);
        EXPECT_THAT(log.TakeConsoleText(), HasSubstr("Mesh.vertices is too small"));
        EXPECT_EQ(MeshInternalCalls::get_vertexCount(mesh.Get()), 4);
    }
    // Null removes the triangles, and with them the lower limit on the vertex count.
    MeshInternalCalls::set_triangles(mesh.Get(), nullptr);
    for (ScriptingArrayRef none : {ScriptingArrayRef(), Points({})})
    {
        // Refills the mesh each round; without it the second round would start at zero vertices
        // and pass whatever the call did.
        MeshInternalCalls::set_vertices(mesh.Get(), Points(kQuad).Get());
        MeshInternalCalls::set_vertices(mesh.Get(), none.Get());
        EXPECT_EQ(MeshInternalCalls::get_vertexCount(mesh.Get()), 0) << (none.IsNull() ? "null" : "empty");
    }
}

TEST_F(MeshScriptCallsTest, ANullUvArrayRemovesTheFirstUvChannel)
{
    ScriptingObjectRef mesh = NewMesh();
    MeshInternalCalls::set_vertices(mesh.Get(), Points(kQuad).Get());
    const std::vector<Vector2f> uv = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    MeshInternalCalls::set_uv(mesh.Get(), ArrayOf(MeshScripts::Vector2::StaticClass(), uv).Get());
    ASSERT_TRUE(Native(mesh).GetVertexData().HasChannel(kShaderChannelTexCoord0));

    // Null takes the channel out of the layout but leaves the vertices alone, unlike a null vertex
    // array.
    MeshInternalCalls::set_uv(mesh.Get(), nullptr);
    EXPECT_FALSE(Native(mesh).GetVertexData().HasChannel(kShaderChannelTexCoord0));
    EXPECT_EQ(MeshInternalCalls::get_vertexCount(mesh.Get()), 4);
}

TEST_F(MeshScriptCallsTest, AnUnreadableMeshIsLoggedByNameBeforeAnythingChanges)
{
    ScriptingObjectRef mesh = NewMesh();
    MeshInternalCalls::set_vertices(mesh.Get(), Points(kQuad).Get());
    // The normals exist before the mesh is locked, so the empty array below can only come from the
    // refusal and not from a missing channel.
    MeshInternalCalls::set_normals(mesh.Get(), Points(std::vector<Vector3f>(4, Vector3f(0, 0, 1))).Get());
    Native(mesh).SetName("Locked");
    const uint32_t subMeshes = Native(mesh).GetSubMeshCount();
    // Locking comes last, as the script setters used for the preparation would be refused after
    // it.
    Native(mesh).SetIsReadable(false);

    LogCapture log;
    ScriptingArrayRef normals = MeshInternalCalls::get_normals(mesh.Get());
    ASSERT_FALSE(normals.IsNull());
    EXPECT_EQ(normals->GetElementClass(), MeshScripts::Vector3::StaticClass());
    EXPECT_EQ(ScriptingArrayGetLength(normals.Get()), 0u);
    EXPECT_THAT(log.TakeConsoleText(), HasSubstr("Not allowed to access normals on mesh 'Locked'"));

    // Even indices the vertex check would refuse are never looked at.
    MeshInternalCalls::set_triangles(mesh.Get(), Indices({65536, 1, 2}).Get());
    // Kept in a variable because two checks read it, and taking the text a second time would find
    // the log already emptied.
    std::string text = log.TakeConsoleText();
    EXPECT_THAT(text, HasSubstr("Not allowed to access triangles on mesh 'Locked'"));
    EXPECT_THAT(text, ::testing::Not(HasSubstr("out of bounds")));
    // Two vertices instead of four: had the call gone through, the count below would be 2. No
    // triangles are set, so only the lock can refuse it.
    MeshInternalCalls::set_vertices(mesh.Get(), Points(std::vector<Vector3f>(2)).Get());
    EXPECT_THAT(log.TakeConsoleText(), HasSubstr("Not allowed to access vertices on mesh 'Locked'"));
    EXPECT_EQ(Native(mesh).GetVertexCount(), 4u);
    EXPECT_EQ(Native(mesh).GetSubMeshCount(), subMeshes);
}

// Reading the material copies the shared one and stores the copy in that renderer's slot. Later
// reads find the copy, and the shared getter then returns it too. Two renderers that began with
// one material end with a copy each.
TEST_F(MeshScriptCallsTest, MaterialReadTwiceIsOneInstanceThatTheSharedSlotThenHolds)
{
    ::Material& shared = NewMaterial("Tint");
    ::MeshRenderer& first = NewRenderer("first");
    ::MeshRenderer& second = NewRenderer("second");
    first.SetMaterialCount(1);
    first.SetMaterial(0, shared.GetInstanceID());
    second.SetMaterialCount(1);
    second.SetMaterial(0, shared.GetInstanceID());
    ScriptingObjectRef firstScript = ScriptingWrapperFor(&first);
    ScriptingObjectRef secondScript = ScriptingWrapperFor(&second);

    LogCapture log; // instancing outside play mode is logged
    ScriptingObjectRef instance = RendererInternalCalls::get_material(firstScript.Get());
    ASSERT_FALSE(instance.IsNull());
    EXPECT_NE(instance.Get(), ScriptingWrapperFor(&shared).Get());
    EXPECT_STREQ(ScriptingObjectGetNativePtr(instance.Get())->GetName(), "Tint (Instance)");
    // Without the stored copy, each read would make another material and earlier changes by the
    // script would be lost.
    EXPECT_EQ(RendererInternalCalls::get_material(firstScript.Get()).Get(), instance.Get());
    EXPECT_EQ(RendererInternalCalls::get_sharedMaterial(firstScript.Get()).Get(), instance.Get());

    ScriptingObjectRef other = RendererInternalCalls::get_material(secondScript.Get());
    EXPECT_NE(other.Get(), instance.Get());
    // The slot must hold the ID of the second renderer's own copy, not of the shared material.
    EXPECT_EQ(second.GetMaterial(0), ScriptingObjectGetInstanceID(other.Get()));
    EXPECT_STREQ(shared.GetName(), "Tint") << "the shared material is left as it was";
}

TEST_F(MeshScriptCallsTest, MaterialSettersKeepTheCountAndStoreMissingMaterialsAsEmptySlots)
{
    ::MeshRenderer& renderer = NewRenderer("three");
    ScriptingObjectRef self = ScriptingWrapperFor(&renderer);
    ::Material& a = NewMaterial("a");
    ::Material& b = NewMaterial("b");
    ::Material& c = NewMaterial("c");
    RendererInternalCalls::set_sharedMaterials(self.Get(), MaterialArray({&a, &b, &c}).Get());
    ASSERT_EQ(renderer.GetMaterialCount(), 3);

    ::Material& replacement = NewMaterial("replacement");
    // The single setter writes slot 0 only. The material in slot 2 must survive, and the count
    // must stay at 3 instead of falling to 1.
    RendererInternalCalls::set_material(self.Get(), ScriptingWrapperFor(&replacement).Get());
    EXPECT_EQ(renderer.GetMaterialCount(), 3);
    EXPECT_EQ(renderer.GetMaterial(0), replacement.GetInstanceID());
    EXPECT_EQ(renderer.GetMaterial(2), c.GetInstanceID());

    // The array is built while the material still exists, so after the destruction its second
    // element is a script object whose native side is gone. Building it afterwards would not test
    // that case.
    ScriptingArrayRef withDestroyed = MaterialArray({&a, &b});
    DestroyObjectByInstanceID(b.GetInstanceID());
    RendererInternalCalls::set_sharedMaterials(self.Get(), withDestroyed.Get());
    ASSERT_EQ(renderer.GetMaterialCount(), 2);
    EXPECT_EQ(renderer.GetMaterial(0), a.GetInstanceID());
    // The destroyed material becomes ID 0 in its own slot. It is not skipped, so later slots would
    // keep their positions.
    EXPECT_EQ(renderer.GetMaterial(1), 0);

    // Both array setters share a signature, so a pointer to each runs the same checks.
    for (auto* setter : {&RendererInternalCalls::set_materials, &RendererInternalCalls::set_sharedMaterials})
    {
        // Caught by hand, since the class and message of the script exception are compared as well
        // as the fact that it was thrown.
        try
        {
            setter(self.Get(), nullptr);
            ADD_FAILURE() << "a null array was taken";
        }
        catch (const brisol::ScriptException& raised)
        {
            EXPECT_EQ(raised.GetException()->GetClass()->GetName(), std::string("NullReferenceException"));
            EXPECT_EQ(raised.GetException()->GetMessageUTF8(), "material array is null");
        }
        // The null check must come before the material count is touched. Here null is an error,
        // whereas the mesh's vertex setter treats it as an empty array.
        EXPECT_EQ(renderer.GetMaterialCount(), 2) << "a null array changes nothing";
    }
}

TEST_F(MeshScriptCallsTest, ARendererWithoutExtentAnswersBoundsOfAllZerosCentreIncluded)
{
    ::MeshRenderer& renderer = NewRenderer("away");
    // The object stands away from the origin on purpose: moving an empty box into world space
    // would give centre (3, 4, 5), and the expected answer is zero.
    renderer.GetGameObject().GetTransform().SetPosition(Vector3f(3, 4, 5));
    ScriptingObjectRef self = ScriptingWrapperFor(&renderer);
    // Starts with non-zero values, so the call passes only if it writes both centre and extent.
    AABB bounds(Vector3f(1, 1, 1), Vector3f(1, 1, 1));
    RendererInternalCalls::INTERNAL_get_bounds(self.Get(), &bounds);
    EXPECT_EQ(bounds.m_Center, Vector3f(0, 0, 0));
    EXPECT_EQ(bounds.m_Extent, Vector3f(0, 0, 0));
}

TEST_F(MeshScriptCallsTest, TheMeshRowsAreRegisteredUnderTheirNames)
{
    // The fixture does not register the rows, so the lookups below depend on this call.
    RegisterMeshInternalCalls();
    // The key includes the parameter types in full. This row is compared by address, which also
    // shows that the name leads to the right function; the others are only checked for presence.
    EXPECT_EQ(ResolveInternalCall("OrvexEngine.Mesh::set_triangles(System.Int32[])"),
              reinterpret_cast<ScriptingInternalCall>(&MeshInternalCalls::set_triangles));
    EXPECT_NE(ResolveInternalCall("OrvexEngine.Mesh::Internal_Create(OrvexEngine.Mesh)"), nullptr);
    EXPECT_NE(ResolveInternalCall("OrvexEngine.Mesh::get_normals()"), nullptr);
}
} // namespace
