/*
 * Checks two ways from native data to a script object: an instance ID leads to the object already
 * bound to it, and a handle record keeps giving out one object that points back at the record.
 * Handle is the script class the second test needs for this, with its native pointer bound as a
 * field.
 */
#include "BridgeTestClasses.h"

#include "Runtime/Mono/InternalCallConventions.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Mono/ScriptingObjectHelpers.h"

#include <gtest/gtest.h>

namespace HelpersTest
{
class Handle : public ScriptingHandleObject
{
    BRISOL_CLASS(Handle, brisol::Object)
};

BRISOL_REGISTER(Handle, "HelpersFixture", "HelpersFixture")
void Handle::Bind(brisol::ClassBuilder<Handle>& c)
{
    c.Field("m_NativeHandle", &Handle::m_NativeHandle);
}
} // namespace HelpersTest

namespace
{

using ScriptingObjectHelpers = BridgeTest;

TEST_F(ScriptingObjectHelpers, AnInstanceIdGivesTheBoundScriptObjectWithOrWithoutTheThreadedFlag)
{
    Awake({"OrvexEngine.dll"});
    auto* thing = Make<BridgeTestNamedThing>();
    ScriptingObjectRef bound = ScriptingWrapperFor(thing);
    ASSERT_NE(bound.Get(), nullptr);
    EXPECT_EQ(ScriptingObjectForInstanceID(thing->GetInstanceID(), 0).Get(), bound.Get());
    EXPECT_EQ(ScriptingObjectForInstanceID(thing->GetInstanceID(), kScriptingObjectThreadedLoad).Get(),
              bound.Get());
    // Zero and an ID that belongs to no object both give null, so callers must check the result.
    EXPECT_EQ(ScriptingObjectForInstanceID(0, kScriptingObjectThreadedLoad).Get(), nullptr);
    EXPECT_EQ(ScriptingObjectForInstanceID(424242, 0).Get(), nullptr);
}

TEST_F(ScriptingObjectHelpers, AHandleRecordKeepsOneScriptObjectThatPointsBack)
{
    ScriptingHandleRecord record;
    ScriptingObjectRef first = GetOrCreateHandleObject(record, HelpersTest::Handle::StaticClass());
    ASSERT_NE(first.Get(), nullptr);
    EXPECT_EQ(ScriptingObjectGetNativeHandle(first.Get()), &record);
    EXPECT_EQ(GetOrCreateHandleObject(record, HelpersTest::Handle::StaticClass()).Get(), first.Get());
    // The record keeps its script object through a GC handle, which the test frees itself after
    // the last comparison.
    ScriptingGCHandleFree(record.scriptObject);
}

} // namespace
