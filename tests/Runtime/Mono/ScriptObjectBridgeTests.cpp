/*
 * Pins down the link between a native object and its script wrapper: made on the first request,
 * reused afterwards, kept alive by a GC handle and cut when the native object is destroyed. Most
 * tests wake the runtime with OrvexEngine.dll so that mirror classes exist; one wakes it with an
 * empty list to see the answer without them. Handle counts are read around a step, which shows how
 * many handles that step added or freed. The threaded tests request a wrapper from attached
 * threads while another thread requests it too or cuts the link.
 */
#include "BridgeTestClasses.h"

#include "Runtime/Mono/ScriptingObjectBridge.h"

#include <atomic>
#include <functional>
#include <thread>

namespace
{

using ScriptObjectBridge = BridgeTest;

// Runs the call and returns the message of the script exception it raises. The class check is an
// EXPECT, so a wrong class is recorded and the message still returned. If nothing is raised, the
// failure is recorded and a marker text comes back, which then fails the caller's comparison as
// well.
std::string RaisedMessage(const std::function<void()>& call, const brisol::Class* expectedClass)
{
    try
    {
        call();
    }
    catch (const brisol::ScriptException& raised)
    {
        EXPECT_EQ(raised.GetException()->GetClass(), expectedClass);
        return raised.GetException()->GetMessageUTF8();
    }
    ADD_FAILURE() << "nothing was raised";
    return "<nothing raised>";
}

TEST_F(ScriptObjectBridge, AWrapperIsMadeOnceAndLinksBothWays)
{
    Awake({"OrvexEngine.dll"});
    BridgeTestNamedThing* native = Make<BridgeTestNamedThing>();
    // Read after Make, so only handles added by wrapping are measured. Two requests follow, and
    // the final count of one more shows that the second reused the first wrapper.
    const size_t handlesBefore = brisol::GCHandleCount();

    ScriptingObjectRef wrapper = ScriptingWrapperFor(native);
    ASSERT_FALSE(wrapper.IsNull());
    EXPECT_EQ(wrapper->GetClass(), BridgeScripts::NamedEngineObject::StaticClass());
    EXPECT_EQ(ScriptingObjectGetInstanceID(wrapper.Get()), native->GetInstanceID());
    EXPECT_EQ(ScriptingObjectGetNativePtr(wrapper.Get()), native);
    EXPECT_EQ(native->GetCachedScriptingObject(), wrapper.Get());
    EXPECT_EQ(brisol::GCHandleGetTarget(native->GetScriptGCHandle()), wrapper);

    EXPECT_EQ(ScriptingWrapperFor(native), wrapper);
    EXPECT_EQ(brisol::GCHandleCount(), handlesBefore + 1);
}

TEST_F(ScriptObjectBridge, AClassWithoutItsOwnMirrorBorrowsItsNearestBase)
{
    Awake({"OrvexEngine.dll"});
    ScriptingObjectRef thing = ScriptingWrapperFor(Make<BridgeTestNamedThing>());
    ASSERT_FALSE(thing.IsNull());
    EXPECT_EQ(thing->GetClass(), BridgeScripts::NamedEngineObject::StaticClass());

    // Only OrvexEngine.Object mirrors EditorExtension's chain.
    ScriptingObjectRef extension = ScriptingWrapperFor(Make<EditorExtension>());
    ASSERT_FALSE(extension.IsNull());
    EXPECT_EQ(extension->GetClass(), BridgeScripts::EngineObject::StaticClass());
}

TEST_F(ScriptObjectBridge, NoMirrorAnywhereGivesNullAndNoHandle)
{
    // With no assemblies named there is no mirror class to borrow, not even for the root of the
    // chain.
    Awake({});
    const size_t handlesBefore = brisol::GCHandleCount();
    BridgeTestNamedThing* native = Make<BridgeTestNamedThing>();
    EXPECT_TRUE(ScriptingWrapperFor(native).IsNull());
    EXPECT_EQ(native->GetCachedScriptingObject(), nullptr);
    EXPECT_EQ(brisol::GCHandleCount(), handlesBefore);
    // The request by class id has no native object to link, yet it gives up in the same way.
    EXPECT_TRUE(InstantiateScriptingWrapperForClassID(ClassID::NamedObject).IsNull());
}

TEST_F(ScriptObjectBridge, NullAndNonEngineObjectsAnswerEmpty)
{
    Awake({"OrvexEngine.dll"});
    EXPECT_TRUE(ScriptingWrapperFor(nullptr).IsNull());
    EXPECT_EQ(ScriptingObjectGetInstanceID(nullptr), 0);
    EXPECT_EQ(ScriptingObjectGetNativePtr(nullptr), nullptr);
    // A real script object that stands for no engine object. Both readers have to notice that and
    // answer 0 and null, just as they do for a null pointer.
    ScriptingObjectRef plain = brisol::New<BridgeScripts::Collision>();
    EXPECT_EQ(ScriptingObjectGetInstanceID(plain.Get()), 0);
    EXPECT_EQ(ScriptingObjectGetNativePtr(plain.Get()), nullptr);
    // A script object without link words is never bound.
    EXPECT_TRUE(BindScriptingWrapper(plain, Make<BridgeTestNamedThing>()).IsNull());
}

TEST_F(ScriptObjectBridge, TwoThreadsRacingForOneObjectShareOneWrapperAndOneHandle)
{
    Awake({"OrvexEngine.dll"});
    // Only the first request for an object can race to create its wrapper, so each round makes a
    // fresh native object.
    constexpr int kRounds = 100;
    for (int round = 0; round < kRounds; ++round)
    {
        BridgeTestNamedThing* native = Make<BridgeTestNamedThing>();
        const size_t handlesBefore = brisol::GCHandleCount();
        std::atomic<int> ready{0};
        ScriptingObjectRef results[2];
        auto ask = [&](int index)
        {
            // Attached before the gate below, so the cost of attaching does not pull the two
            // requests apart; it stays attached until the result is stored.
            brisol::ScopedThreadAttach attach;
            ready.fetch_add(1);
            // Spins until both threads have counted themselves in, which lets the two requests
            // start nearly together.
            while (ready.load() < 2)
            {
            }
            results[index] = ScriptingWrapperFor(native);
        };
        std::thread first(ask, 0);
        std::thread second(ask, 1);
        first.join();
        second.join();
        ASSERT_FALSE(results[0].IsNull());
        // A second wrapper would show here as two different results; a second handle left behind
        // would show below as two more than before.
        ASSERT_EQ(results[0], results[1]) << "round " << round;
        ASSERT_EQ(native->GetCachedScriptingObject(), results[0].Get());
        ASSERT_EQ(brisol::GCHandleCount(), handlesBefore + 1) << "round " << round;
    }
}

TEST_F(ScriptObjectBridge, ADestroyedObjectsWrapperReadsAsDestroyed)
{
    Awake({"OrvexEngine.dll"});
    BridgeTestNamedThing* native = Make<BridgeTestNamedThing>();
    ScriptingObjectRef wrapper = ScriptingWrapperFor(native);
    ASSERT_FALSE(wrapper.IsNull());
    // Read after wrapping, so it already includes this wrapper's handle; destroying the native
    // object must bring it down by one.
    const size_t handlesBefore = brisol::GCHandleCount();
    EXPECT_TRUE(static_cast<bool>(wrapper));

    DeleteObjectUnderLock(native);

    EXPECT_EQ(ScriptingObjectGetInstanceID(wrapper.Get()), 0);
    EXPECT_EQ(ScriptingObjectGetNativePtr(wrapper.Get()), nullptr);
    EXPECT_FALSE(static_cast<bool>(wrapper));
    EXPECT_EQ(brisol::GCHandleCount(), handlesBefore - 1);
    // Ours is now the only reference.
    EXPECT_EQ(wrapper->GetRefCount(), 1);

    // The id and pointer readers answer 0 and null for a destroyed object, while these getters
    // raise. A null argument raises the same exception class as a destroyed one.
    const brisol::Class* nullReference = brisol::NullReferenceException::StaticClass();
    EXPECT_EQ(RaisedMessage([&] { ScriptingGetNativeTransform(wrapper.Get()); }, nullReference), "");
    EXPECT_EQ(RaisedMessage([&] { ScriptingGetNativeGameObject(wrapper.Get()); }, nullReference), "");
    EXPECT_EQ(RaisedMessage([&] { ScriptingGetNativeGameObject(nullptr); }, nullReference), "");
}

TEST_F(ScriptObjectBridge, DestroyingImmediatelyDetachesTheWrapper)
{
    Awake({"OrvexEngine.dll"});
    BridgeTestNamedThing* native = Make<BridgeTestNamedThing>();
    // Kept because the native pointer may not be used after the destruction; the later lookup goes
    // by id alone.
    const int32_t instanceID = native->GetInstanceID();
    ScriptingObjectRef wrapper = ScriptingWrapperFor(native);
    ASSERT_FALSE(wrapper.IsNull());
    DestroyObjectImmediate(native, false);
    EXPECT_EQ(FindLiveObject(instanceID), nullptr);
    EXPECT_EQ(ScriptingObjectGetInstanceID(wrapper.Get()), 0);
    EXPECT_FALSE(static_cast<bool>(wrapper));
    // For null, only that the call returns is checked.
    DestroyObjectImmediate(nullptr, true);
}

TEST_F(ScriptObjectBridge, ALiveObjectOfAnotherClassIsNoGameObjectOrTransform)
{
    Awake({"OrvexEngine.dll"});
    // The wrapper is bound to a live object, so a check for life alone would let it through. The
    // exception shows that the native type is checked too.
    ScriptingObjectRef wrapper = ScriptingWrapperFor(Make<BridgeTestNamedThing>());
    const brisol::Class* nullReference = brisol::NullReferenceException::StaticClass();
    EXPECT_EQ(RaisedMessage([&] { ScriptingGetNativeTransform(wrapper.Get()); }, nullReference), "");
}

TEST_F(ScriptObjectBridge, ADestroyedWrapperIsFreedWithItsLastScriptReference)
{
    Awake({"OrvexEngine.dll"});
    BridgeTestNamedThing* native = Make<BridgeTestNamedThing>();
    const size_t handlesBefore = brisol::GCHandleCount();
    {
        // Leaving this block drops the test's own reference while the native object lives on.
        ScriptingObjectRef wrapper = ScriptingWrapperFor(native);
        ASSERT_FALSE(wrapper.IsNull());
    }
    // The handle alone keeps it alive while the native object lives.
    auto* twin = static_cast<brisol::Object*>(native->GetCachedScriptingObject());
    ASSERT_NE(twin, nullptr);
    // twin is a raw pointer and adds nothing to the count, so the 1 belongs to the handle. It must
    // not be used after the deletion below, which releases that last reference.
    EXPECT_EQ(twin->GetRefCount(), 1);
    DeleteObjectUnderLock(native);
    // The count was read before wrapping: one handle came with the wrapper and went with the
    // native object.
    EXPECT_EQ(brisol::GCHandleCount(), handlesBefore);
}

// The link of a live native object is cut under the object mutex, as its
// destruction does, while another thread keeps asking for its script object:
// what the asker receives must still be counted when it gets it.
TEST_F(ScriptObjectBridge, AWrapperAskedForWhileItsLinkIsCutIsNeverFreedUnderTheAsker)
{
    Awake({"OrvexEngine.dll"});
    BridgeTestNamedThing* native = Make<BridgeTestNamedThing>();
    // The moment between reading the cached pointer and taking a reference is short, so the cut is
    // repeated many times to hit it.
    constexpr int kCuts = 50000;
    std::atomic<bool> done{false};
    std::thread asker(
        [&]
        {
            brisol::ScopedThreadAttach attach;
            while (!done.load())
            {
                ScriptingObjectRef wrapper = ScriptingWrapperFor(native);
                // Null is accepted here; a wrapper that does arrive must already carry the asker's
                // own reference.
                if (!wrapper.IsNull())
                {
                    EXPECT_GT(wrapper->GetRefCount(), 0);
                }
            }
        });
    for (int cut = 0; cut < kCuts; ++cut)
    {
        // Makes sure there is a link to cut in this turn; the returned reference is dropped at
        // once.
        ScriptingWrapperFor(native);
        LockObjectMutex();
        native->SetCachedScriptingObject(nullptr);
        UnlockObjectMutex();
    }
    // The asker leaves its loop only when done is true, so this has to come before the join.
    done.store(true);
    asker.join();
}

} // namespace
