#include "Runtime/BaseClasses/AddComponent.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshClassList.h"
#include "Runtime/Meshes/MeshFilter.h"
#include "Runtime/Meshes/MeshInternalCallList.h"
#include "Runtime/Mono/EngineScriptObject.h"
#include "Runtime/Mono/InternalCallRegistry.h"
#include "Runtime/Mono/ScriptingAPI.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Camera/CameraClassList.h"
#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/Registration.h"
#include "tests/support/ScriptedSceneFixture.h"

#include <gtest/gtest.h>

namespace MeshScripts
{
// OrvexEngine.Object's link words and the classes the calls hand out and take.
class EngineObject : public EngineScriptObject
{
    BRISOL_CLASS(EngineObject, brisol::Object)
};
class Mesh : public EngineObject
{
    BRISOL_CLASS(Mesh, EngineObject)
};
class MeshFilter : public EngineObject
{
    BRISOL_CLASS(MeshFilter, EngineObject)
};

BRISOL_REGISTER_NAMED(EngineObject, "OrvexEngine", "OrvexEngine", "Object")
void EngineObject::Bind(brisol::ClassBuilder<EngineObject>& c)
{
    c.Field("m_InstanceID", &EngineObject::m_InstanceID);
    c.Field("m_NativeObjectPtr", &EngineObject::m_NativeObjectPtr);
}
BRISOL_REGISTER(Mesh, "OrvexEngine", "OrvexEngine")
void Mesh::Bind(brisol::ClassBuilder<Mesh>&) {}
BRISOL_REGISTER(MeshFilter, "OrvexEngine", "OrvexEngine")
void MeshFilter::Bind(brisol::ClassBuilder<MeshFilter>&) {}
} // namespace MeshScripts

namespace
{
using namespace MeshFilterInternalCalls;

class MeshFilterInternalCallsTest : public ScriptedSceneTest
{
protected:
    void SetUp() override
    {
        brisol::RegisterClasses<MeshScripts::EngineObject, MeshScripts::Mesh, MeshScripts::MeshFilter>();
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

    EXPECT_EQ(get_sharedMesh(self.Get()).Get(), ScriptingWrapperFor(&shared).Get());
    ScriptingObjectRef own = get_mesh(self.Get());
    ASSERT_FALSE(own.IsNull());
    EXPECT_NE(own.Get(), ScriptingWrapperFor(&shared).Get());
    EXPECT_EQ(get_mesh(self.Get()).Get(), own.Get()) << "read twice, the same copy";
    EXPECT_EQ(get_sharedMesh(self.Get()).Get(), own.Get());

    set_mesh(self.Get(), ScriptingWrapperFor(&shared).Get());
    EXPECT_EQ(filter.GetSharedMeshID(), shared.GetInstanceID());
    set_mesh(self.Get(), nullptr);
    EXPECT_EQ(filter.GetSharedMeshID(), 0);

    ScriptingObjectRef unbound = ScriptingObjectNew(MeshScripts::MeshFilter::StaticClass());
    EXPECT_THROW(get_mesh(unbound.Get()), brisol::ScriptException);
}

TEST_F(MeshFilterInternalCallsTest, TheCallsAreRegisteredUnderTheirNames)
{
    RegisterMeshInternalCalls();
    EXPECT_EQ(ResolveInternalCall("OrvexEngine.MeshFilter::get_mesh()"),
              reinterpret_cast<ScriptingInternalCall>(&get_mesh));
    EXPECT_NE(ResolveInternalCall("OrvexEngine.MeshFilter::set_mesh(OrvexEngine.Mesh)"), nullptr);
    EXPECT_NE(ResolveInternalCall("OrvexEngine.MeshFilter::get_sharedMesh()"), nullptr);
}
} // namespace
