/*
 * Checks the callback slot of AsyncOperation: a completion that needs a live owner, and an
 * optional cleanup that is due whether or not the completion runs. The callbacks append words to a
 * Trace passed as user data, so one string shows both which of them ran and in what order. The
 * owner lookup is set by a free function and outlives a test, which is why the fixture installs it
 * in SetUp and removes it in TearDown.
 */
#include "Runtime/Files/AsyncOperation.h"

#include <gtest/gtest.h>

#include <string>

// The object model defines the real type; the callback slot only passes pointers.
class Object
{
};

namespace
{
// Only the address of this object matters; it is what a successful lookup returns.
Object g_Owner;

Object* LookUpOwner(int32_t instanceID)
{
    // 42 is the one ID that resolves, so a test picks any other number to get an owner that cannot
    // be found.
    return instanceID == 42 ? &g_Owner : nullptr;
}

struct Trace
{
    std::string calls;
    // Stays null unless the completion runs.
    Object* owner = nullptr;
};

void OnComplete(Object* owner, void* userData)
{
    Trace& trace = *static_cast<Trace*>(userData);
    trace.calls += "complete ";
    trace.owner = owner;
}

void OnCleanup(void* userData)
{
    static_cast<Trace*>(userData)->calls += "cleanup ";
}

class FinishedOperation : public AsyncOperation
{
public:
    bool IsDone() const override { return true; }
    float GetProgress() const override { return 1.0f; }
};

class AsyncOperationTest : public ::testing::Test
{
protected:
    void SetUp() override { SetAsyncOperationOwnerLookup(&LookUpOwner); }
    void TearDown() override { SetAsyncOperationOwnerLookup(nullptr); }

    FinishedOperation operation;
    Trace trace;
};
} // namespace

TEST_F(AsyncOperationTest, SequencesOfInvokeAndCancel)
{
    struct Case
    {
        int32_t owner;
        bool withCleanup;
        const char* steps; // i: invoke, c: cancel
        const char* calls;
    };
    // In "ic" the invoke writes "complete cleanup " and empties the slot, so the cancel adds
    // nothing. In "ci" the cancel runs the cleanup and drops the completion, so the invoke adds
    // nothing.
    const Case cases[] = {
        {42, true, "i", "complete cleanup "},
        {42, false, "i", "complete "},
        // The owner is gone (or never was): only the cleanup runs.
        {7, true, "i", "cleanup "},
        {0, true, "i", "cleanup "},
        {42, true, "ii", "complete cleanup "},
        {42, true, "c", "cleanup "},
        {42, true, "ic", "complete cleanup "},
        {42, true, "ci", "cleanup "},
        {42, true, "cc", "cleanup "},
        {42, false, "c", ""},
    };
    for (const Case& c : cases)
    {
        // A new operation and trace for each row keep one sequence from affecting the next.
        FinishedOperation subject;
        Trace seen;
        subject.SetCoroutineCallback(&OnComplete, c.owner, &seen, c.withCleanup ? &OnCleanup : nullptr);
        for (const char* step = c.steps; *step != '\0'; ++step)
        {
            if (*step == 'i')
                subject.InvokeCoroutine();
            else
                subject.CancelCoroutineCallback();
        }
        EXPECT_EQ(seen.calls, c.calls) << "owner " << c.owner << " steps " << c.steps;
        // The slot must be empty after each sequence, even when the owner was not found and the
        // completion was skipped.
        EXPECT_FALSE(subject.HasCoroutineCallback());
    }
}

TEST_F(AsyncOperationTest, CompletionReceivesTheLiveOwner)
{
    operation.SetCoroutineCallback(&OnComplete, 42, &trace, &OnCleanup);
    EXPECT_TRUE(operation.HasCoroutineCallback());
    operation.InvokeCoroutine();
    EXPECT_EQ(trace.owner, &g_Owner);
}

TEST_F(AsyncOperationTest, WithoutALookupNoOwnerIsFound)
{
    // Undoes the lookup from SetUp; with it in place 42 would resolve and the completion would
    // run.
    SetAsyncOperationOwnerLookup(nullptr);
    operation.SetCoroutineCallback(&OnComplete, 42, &trace, &OnCleanup);
    operation.InvokeCoroutine();
    EXPECT_EQ(trace.calls, "cleanup ");
}

TEST_F(AsyncOperationTest, CallbackThatInvokesAgainRunsOnce)
{
    struct Reentrant
    {
        AsyncOperation* operation;
        int completions = 0;
        int cleanups = 0;
    } state{&operation};
    operation.SetCoroutineCallback(
        [](Object*, void* userData)
        {
            Reentrant& reentrant = *static_cast<Reentrant*>(userData);
            ++reentrant.completions;
            // Both calls happen while the completion is still running. The slot must therefore
            // already be released, or the completion would recurse and the cleanup would run more
            // than once.
            reentrant.operation->InvokeCoroutine();
            reentrant.operation->CancelCoroutineCallback();
        },
        42, &state, [](void* userData) { ++static_cast<Reentrant*>(userData)->cleanups; });
    operation.InvokeCoroutine();
    EXPECT_EQ(state.completions, 1);
    EXPECT_EQ(state.cleanups, 1);
}
