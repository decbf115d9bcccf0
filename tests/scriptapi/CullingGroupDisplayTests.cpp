/*
 * Checks the script side of CullingGroup and Display: releasing the native handle, passing state
 * records to a handler and rebuilding the list of displays. Native code is replaced by counting
 * functions and made-up handle values. The tests play the engine's part by calling SendEvents,
 * RecreateDisplayList and FireDisplaysUpdated themselves. Display keeps its state in class
 * statics, which are reset around each of its tests, while the release counts are reset before
 * each culling group test.
 */
#include "Runtime/Mono/InternalCallRegistry.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Closure.h"
#include "platform/brisol/New.h"
#include "scriptapi/CullingGroup.h"
#include "scriptapi/Display.h"
#include "tests/scriptapi/RaisedScriptException.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using brisol::Ref;
using OrvexEngine::CullingGroup;
using OrvexEngine::CullingGroupEvent;
using OrvexEngine::Display;
using OrvexEngine::StateChangedHandler;

// Tells the two release paths apart: one count for an explicit Dispose, one for a finalizer that
// found the group still holding its handle.
struct ReleaseCounts
{
    int disposed = 0;
    int finalizerFailures = 0;
};
ReleaseCounts g_Releases;

// Stand-ins for the native release calls: count and clear the handle.
void CountDispose(brisol::Object* self)
{
    ++g_Releases.disposed;
    ScriptingObjectTakeNativeHandle<void>(self);
}
void CountFinalizerFailure(brisol::Object* self)
{
    ++g_Releases.finalizerFailures;
    ScriptingObjectTakeNativeHandle<void>(self);
}

class CullingGroupScriptTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Bound once for the suite. The functions keep no state except the global counts, which
        // SetUp sets back to zero.
        RegisterInternalCall("OrvexEngine.CullingGroup::Dispose", &CountDispose);
        RegisterInternalCall("OrvexEngine.CullingGroup::FinalizerFailure", &CountFinalizerFailure);
    }
    void SetUp() override { g_Releases = {}; }
};

// Only the address of this variable matters, as a handle that is not null. Its value is never
// read.
int g_NativeGroup;

TEST_F(CullingGroupScriptTest, OnlyAGroupNotDisposedFailsItsFinalizer)
{
    Ref<CullingGroup> forgotten = brisol::New<CullingGroup>();
    forgotten->m_NativeHandle = &g_NativeGroup;
    forgotten->Finalize();
    forgotten->Finalize();
    EXPECT_EQ(g_Releases.finalizerFailures, 1);

    Ref<CullingGroup> disposed = brisol::New<CullingGroup>();
    disposed->m_NativeHandle = &g_NativeGroup;
    // Dispose clears the handle, so the finalizer after it has nothing to report. The failure
    // count of 1 checked below is left over from the first group.
    disposed->Dispose();
    disposed->Finalize();
    EXPECT_EQ(g_Releases.disposed, 1);
    EXPECT_EQ(g_Releases.finalizerFailures, 1);
}

TEST_F(CullingGroupScriptTest, EachRecordReachesTheHandlerInOrder)
{
    Ref<CullingGroup> group = brisol::New<CullingGroup>();
    std::vector<CullingGroupEvent> seen;
    // The closure passes the address of the vector as the first argument, so the vector must live
    // as long as the handler can be called.
    group->onStateChanged = brisol::MakeClosure<StateChangedHandler>(
        [](std::vector<CullingGroupEvent>* into, CullingGroupEvent record) { into->push_back(record); }, &seen);
    // The fields are index, previous state and new state: the second record is index 9 going from
    // 0x81 to 0x02.
    const CullingGroupEvent records[] = {{3, 0x00, 0x80}, {9, 0x81, 0x02}};
    // IntPtr holds a pointer to non-const data, hence the cast. The last argument is the number of
    // records, not a size in bytes.
    CullingGroup::SendEvents(group, brisol::IntPtr{const_cast<CullingGroupEvent*>(records)}, 2);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].m_Index, 3);
    EXPECT_EQ(seen[0].m_ThisState, 0x80);
    EXPECT_EQ(seen[1].m_Index, 9);
    EXPECT_EQ(seen[1].m_PrevState, 0x81);
    EXPECT_EQ(seen[1].m_ThisState, 0x02);

    seen.clear();
    // With a count of zero the handler must not run, even though the pointer still leads to valid
    // records.
    CullingGroup::SendEvents(group, brisol::IntPtr{const_cast<CullingGroupEvent*>(records)}, 0);
    EXPECT_TRUE(seen.empty());
    // A null group raises the script exception for null references, which CatchRaised turns into a
    // value that can be compared.
    const RaisedScriptException raised = CatchRaised([&] { CullingGroup::SendEvents(nullptr, {}, 1); });
    EXPECT_EQ(raised.exceptionClass, brisol::NullReferenceException::StaticClass());
}

TEST_F(CullingGroupScriptTest, AHandlerClearingItselfStopsTheRestWithNullReference)
{
    Ref<CullingGroup> group = brisol::New<CullingGroup>();
    std::vector<int32_t> seen;
    // The handler receives its own group as a plain pointer so that it can change the field it was
    // called from.
    group->onStateChanged = brisol::MakeClosure<StateChangedHandler>(
        [](CullingGroup* owner, std::vector<int32_t>* into, CullingGroupEvent record) {
            into->push_back(record.m_Index);
            // The field is used afresh for each record. Clearing it during record 1 makes record 2
            // raise, and record 3 is never reached, so only index 1 is seen.
            owner->onStateChanged = nullptr;
        },
        group.Get(), &seen);
    const CullingGroupEvent records[] = {{1, 0, 0x80}, {2, 0, 0x80}, {3, 0, 0x80}};
    const RaisedScriptException raised = CatchRaised(
        [&] { CullingGroup::SendEvents(group, brisol::IntPtr{const_cast<CullingGroupEvent*>(records)}, 3); });
    EXPECT_EQ(raised.exceptionClass, brisol::NullReferenceException::StaticClass());
    EXPECT_EQ(seen, (std::vector<int32_t>{1}));
}

class DisplayScriptTest : public ::testing::Test
{
protected:
    // The display list, the main display and the subscribers would otherwise pass from one test to
    // the next. Resetting again afterwards keeps them from reaching other suites.
    void SetUp() override { brisol::ResetClassStatics(); }
    void TearDown() override { brisol::ResetClassStatics(); }

    // Builds the script array that RecreateDisplayList takes. The numbers become pointer values
    // that the tests only compare.
    static Ref<brisol::ArrayOf<brisol::IntPtr>> Handles(const std::vector<uintptr_t>& values)
    {
        Ref<brisol::ArrayOf<brisol::IntPtr>> handles =
            brisol::NewArray(brisol::ClassOf<brisol::IntPtr>(), values.size());
        for (size_t i = 0; i < values.size(); ++i)
            handles->At<brisol::IntPtr>(i).value = reinterpret_cast<void*>(values[i]);
        return handles;
    }
    // The index must be within the list and the entry must be a Display, because the cast result
    // is used without a check.
    static void* HandleOf(const Ref<brisol::Array>& displays, size_t index)
    {
        return dynamic_cast<Display*>(displays->GetObject(index).Get())->nativeDisplay.value;
    }
};

TEST_F(DisplayScriptTest, BeforeTheEngineSpeaksThereIsOneDisplayWithNoHandle)
{
    // Reading the list right after the reset shows the starting state: one display, which is also
    // the main one.
    Ref<brisol::Array> displays = Display::get_displays();
    ASSERT_EQ(displays->GetLength(), 1u);
    EXPECT_EQ(HandleOf(displays, 0), nullptr);
    EXPECT_EQ(displays->GetObject(0).Get(), Display::get_main().Get());
}

TEST_F(DisplayScriptTest, ANewListHasADisplayPerHandleInOrderAndTheFirstIsMain)
{
    Display::RecreateDisplayList(Handles({0x10, 0x20, 0x30}));
    Ref<brisol::Array> displays = Display::get_displays();
    ASSERT_EQ(displays->GetLength(), 3u);
    // The handles were given as 0x10, 0x20 and 0x30, so entry i must hold 0x10 times i + 1.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(reinterpret_cast<uintptr_t>(HandleOf(displays, i)), 0x10u * (i + 1));
    EXPECT_EQ(Display::get_main().Get(), displays->GetObject(0).Get());

    // An empty list replaces the displays, then fails to find a main one.
    const RaisedScriptException raised = CatchRaised([] { Display::RecreateDisplayList(Handles({})); });
    EXPECT_EQ(raised.exceptionClass, brisol::IndexOutOfRangeException::StaticClass());
    EXPECT_EQ(Display::get_displays()->GetLength(), 0u);
    // A null array raises the null reference exception, unlike an empty one, which raises index
    // out of range.
    EXPECT_EQ(CatchRaised([] { Display::RecreateDisplayList(nullptr); }).exceptionClass,
              brisol::NullReferenceException::StaticClass());
}

TEST_F(DisplayScriptTest, FiringCallsTheSubscribedHandlersOnly)
{
    int calls = 0;
    Display::FireDisplaysUpdated(); // none subscribed
    Ref<OrvexEngine::DisplaysUpdatedHandler> handler =
        brisol::MakeClosure<OrvexEngine::DisplaysUpdatedHandler>([](int* count) { ++*count; }, &calls);
    Display::add_onDisplaysUpdated(handler);
    Display::FireDisplaysUpdated();
    Display::remove_onDisplaysUpdated(handler);
    Display::FireDisplaysUpdated();
    // Three firings give one call: the first came before the handler was added and the last after
    // it was removed.
    EXPECT_EQ(calls, 1);
}
} // namespace
