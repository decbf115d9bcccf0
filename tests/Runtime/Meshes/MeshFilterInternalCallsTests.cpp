/*
 * Calls the MeshFilter script functions directly on script wrappers and compares the answers with
 * the native filter and mesh behind them. The fixture registers the script classes before the base
 * setup and the native classes through the base fixture's hook. A separate case looks the
 * functions up by signature in the internal-call registry.
 */
#include "Runtime/BaseClasses/AddComponent.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshClassList.h"
#include "Runtime/Meshes/MeshFilter.h"
#include "Runtime/Meshes/MeshInternalCallList.h"
#include "Runtime/Mono/InternalCallRegistry.h"
#include "Runtime/Mono/ScriptingAPI.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Camera/CameraClassList.h"
#include "tests/Runtime/Meshes/MeshScriptClasses.h"
#include "tests/support/ScriptedSceneFixture.h"

#include <gtest/gtest.h>

namespace
{
using namespace MeshFilterInternalCalls;

class MeshFilterInternalCallsTest : public ScriptedSceneTest
{
protected:
    void SetUp() override
    {
        MeshScripts::RegisterMeshScriptClasses();
        ScriptedSceneTest::SetUp();
    }
    void RegisterScriptedSceneClasses() override
    {
        RegisterCameraClasses();
        RegisterMeshClasses();
    }
};

TEST_F(MeshFilterInternalCallsTest, TheMeshIsTheFiltersOwnCopyAndTheSharedOneFollowsIt)
{
    GameObject& gameObject = MakeObject("filtered", Listener::kNone);
    auto& filter = *static_cast<::MeshFilter*>(AddComponent(gameObject, ClassID::MeshFilter));
    ::Mesh& shared = Produce<::Mesh>();
    const Vector3f corners[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    shared.SetVertices(corners, 3);
    filter.SetSharedMesh(shared.GetInstanceID());
    ScriptingObjectRef self = ScriptingWrapperFor(&filter);
    ASSERT_FALSE(self.IsNull());

    // Must come before the first get_mesh, which replaces the filter's shared mesh with its own
    // copy. Comparing pointers works because a native object keeps a single wrapper.
    EXPECT_EQ(get_sharedMesh(self.Get()).Get(), ScriptingWrapperFor(&shared).Get());
    ScriptingObjectRef own = get_mesh(self.Get());
    ASSERT_FALSE(own.IsNull());
    EXPECT_NE(own.Get(), ScriptingWrapperFor(&shared).Get());
    EXPECT_EQ(get_mesh(self.Get()).Get(), own.Get()) << "read twice, the same copy";
    EXPECT_EQ(get_sharedMesh(self.Get()).Get(), own.Get());

    set_mesh(self.Get(), ScriptingWrapperFor(&shared).Get());
    EXPECT_EQ(filter.GetSharedMeshID(), shared.GetInstanceID());
    set_mesh(self.Get(), nullptr);
    // A null mesh is stored as instance ID 0.
    EXPECT_EQ(filter.GetSharedMeshID(), 0);

    // A script object with no native filter bound to it: the call throws instead of returning
    // null.
    ScriptingObjectRef unbound = ScriptingObjectNew(MeshScripts::MeshFilter::StaticClass());
    EXPECT_THROW(get_mesh(unbound.Get()), brisol::ScriptException);
}

TEST_F(MeshFilterInternalCallsTest, TheCallsAreRegisteredUnderTheirNames)
{
    RegisterMeshInternalCalls();
    // The key is the full signature with parameter types. Only this entry is compared by address;
    // the other two are checked for presence.
    EXPECT_EQ(ResolveInternalCall("OrvexEngine.MeshFilter::get_mesh()"),
              reinterpret_cast<ScriptingInternalCall>(&get_mesh));
    EXPECT_NE(ResolveInternalCall("OrvexEngine.MeshFilter::set_mesh(OrvexEngine.Mesh)"), nullptr);
    EXPECT_NE(ResolveInternalCall("OrvexEngine.MeshFilter::get_sharedMesh()"), nullptr);
}
} // namespace
