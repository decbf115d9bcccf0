/*
 * Tests events and closures together: closures are subscribed to a button's event, raised, removed
 * and collected. Button counts its live instances, which shows whether an object was freed by
 * counting or needed the collector. Two tests run worker threads that change handler lists while
 * the main thread raises or collects, and check that steady handlers are still called exactly as
 * often as expected. The last test calls closures directly and by name.
 */
#include "platform/brisol/Closure.h"
#include "platform/brisol/Collector.h"
#include "platform/brisol/Event.h"
#include "platform/brisol/Invoke.h"
#include "platform/brisol/ReferenceCounts.h"
#include "platform/brisol/RuntimeThread.h"
#include "platform/brisol/ScriptWorkGate.h"
#include "platform/brisol/String.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace brisol::testing
{
namespace
{

class ClickHandler : public DelegateType<void, int32_t>
{
    BRISOL_CLASS(ClickHandler, MulticastDelegate)
};

BRISOL_REGISTER(ClickHandler, "EventTests", "Events")
void ClickHandler::Bind(ClassBuilder<ClickHandler>&) {}

class NameFormatter : public DelegateType<Ref<String>, int32_t>
{
    BRISOL_CLASS(NameFormatter, MulticastDelegate)
};

BRISOL_REGISTER(NameFormatter, "EventTests", "Events")
void NameFormatter::Bind(ClassBuilder<NameFormatter>&) {}

// Counts live instances, so a test sees what the collector freed.
class Button : public Object
{
    BRISOL_CLASS(Button, Object)

public:
    Button() { ++s_Live; }
    ~Button() override { --s_Live; }

    Event<ClickHandler> Clicked;
    std::vector<std::string> log;
    static inline int s_Live = 0;
};

BRISOL_REGISTER(Button, "EventTests", "Events")
void Button::Bind(ClassBuilder<Button>& c)
{
    c.Field("Clicked", &Button::Clicked);
}

TEST(EventTest, HandlersRunInSubscriptionOrderOverTheListAsTheRaiseStarted)
{
    Ref<Button> button = New<Button>();
    const Field* field = Button::StaticClass()->FindField("Clicked");
    ASSERT_NE(field, nullptr);
    // An event is seen through reflection as a reference field whose type is the handler class,
    // not as a type of its own.
    EXPECT_TRUE(field->holdsReference);
    EXPECT_EQ(field->type, ClickHandler::StaticClass());

    // The values after the lambda are captured and passed as its leading parameters; what remains,
    // here count, comes from the raise.
    Ref<ClickHandler> first = MakeClosure<ClickHandler>(
        [](Ref<Button> target, int32_t count) { target->log.push_back("first " + std::to_string(count)); }, button);
    Ref<ClickHandler> second;
    // Captures the address of second, because the variable is still null while the closure is
    // being made and is set by the time it runs. A captured Ref would copy that null. The variable
    // must outlive the raises.
    second = MakeClosure<ClickHandler>(
        [](Ref<Button> target, Ref<ClickHandler>* self, int32_t count)
        {
            target->log.push_back("second " + std::to_string(count));
            // Removing itself during the raise takes effect at the next one.
            target->Clicked.Remove(*self);
        },
        button, &second);
    // The list is first, second, first. Raise 1 runs all three, while second takes itself off.
    // Removing first then drops one of its two entries, so raise 2 logs a single "first 2".
    button->Clicked.Add(first);
    button->Clicked.Add(second);
    button->Clicked.Add(first);
    button->Clicked.Invoke(1);
    button->Clicked.Remove(first);
    button->Clicked.Invoke(2);
    EXPECT_EQ(button->log, (std::vector<std::string>{"first 1", "second 1", "first 1", "first 2"}));
    button->Clicked.Remove(first);
    EXPECT_FALSE(button->Clicked.HasHandlers());
    // Raising with no handlers does nothing, so the log stays at four entries.
    button->Clicked.Invoke(3);
    EXPECT_EQ(button->log.size(), 4u);
}

TEST(EventTest, AHandlerMayDropTheLastReferenceToTheObjectBeingRaised)
{
    const int liveBefore = Button::s_Live;
    Ref<Button> button = New<Button>();
    int calls = 0;
    // Takes a pointer to the test's reference and not a copy, since a captured Ref would itself
    // keep the button alive. The first call clears the last outside reference while the raise is
    // still going on; the second must run all the same.
    auto dropAndCount = [](Ref<Button>* holder, int* count, int32_t)
    {
        *holder = nullptr;
        ++*count;
    };
    button->Clicked.Add(MakeClosure<ClickHandler>(dropAndCount, &button, &calls));
    button->Clicked.Add(MakeClosure<ClickHandler>(dropAndCount, &button, &calls));
    button->Clicked.Invoke(1);
    EXPECT_EQ(calls, 2) << "the handlers of the raise all ran";
    // The button is gone once the raise returns, with no collection: nothing captured it, so there
    // was no cycle.
    EXPECT_EQ(Button::s_Live, liveBefore);
}

TEST(EventTest, AnObjectWhoseEventHandlerCapturedItIsCollected)
{
    CollectGarbage();
    const int liveBefore = Button::s_Live;
    {
        Ref<Button> button = New<Button>();
        // The closure holds the button and the button's event holds the closure, so the count
        // cannot reach zero after the scope ends.
        button->Clicked.Add(MakeClosure<ClickHandler>([](Ref<Button> target, int32_t) { target->log.clear(); },
                                                      button));
    }
    EXPECT_EQ(Button::s_Live, liveBefore + 1) << "the cycle outlives counting";
    CollectGarbage();
    EXPECT_EQ(Button::s_Live, liveBefore);
}

TEST(EventTest, HandlersAddedAndRemovedOnOtherThreadsDuringRaisesLoseNoSubscription)
{
    // Each thread subscribes and unsubscribes its own handler over and over
    // while the main thread raises: a subscription list rebuilt from a stale
    // copy would drop the steady handler or keep a removed one.
    Ref<Button> button = New<Button>();
    auto count = [](std::atomic<int>* calls, int32_t) { calls->fetch_add(1); };
    std::atomic<int> steadyCalls{0};
    std::atomic<int> churnCalls{0};
    Ref<ClickHandler> steady = MakeClosure<ClickHandler>(count, &steadyCalls);
    button->Clicked.Add(steady);

    constexpr int kThreads = 4;
    std::vector<Ref<ClickHandler>> churning;
    // One handler per thread, so a thread's Remove takes off its own subscription and not another
    // thread's.
    for (int thread = 0; thread < kThreads; ++thread)
        churning.push_back(MakeClosure<ClickHandler>(count, &churnCalls));
    std::atomic<int> running{kThreads};
    std::vector<std::thread> threads;
    for (int thread = 0; thread < kThreads; ++thread)
    {
        // The handler is captured by value while the thread starts, since the loop variable that
        // selects it changes and then goes out of scope.
        threads.emplace_back(
            [&, handler = churning[static_cast<size_t>(thread)]]
            {
                AttachCurrentThread();
                for (int round = 0; round < 500; ++round)
                {
                    button->Clicked.Add(handler);
                    button->Clicked.Remove(handler);
                }
                // Detaches before counting down, so when running reaches zero the workers are done
                // with script objects.
                DetachCurrentThread();
                running.fetch_sub(1);
            });
    }
    int raises = 0;
    while (running.load() > 0)
    {
        button->Clicked.Invoke(raises++);
        MergeQueuedReferenceCounts();
    }
    for (std::thread& thread : threads)
        thread.join();
    // After the join no worker can queue further count changes, so this merge takes in what the
    // last round of the loop missed.
    MergeQueuedReferenceCounts();

    // The steady handler must be called once per raise: a lost subscription makes the number too
    // small, a doubled one too large. How often the churning handlers ran depends on timing and is
    // not checked.
    EXPECT_EQ(steadyCalls.load(), raises);
    button->Clicked.Remove(steady);
    EXPECT_FALSE(button->Clicked.HasHandlers()) << "a removed handler stayed subscribed";
}

TEST(EventTest, CollectionsWhileOtherThreadsChangeHandlerListsFreeNothingInUse)
{
    // The collector walks the buttons' handler lists while other threads
    // replace them and free the lists they replace: a walk outside the
    // events' lock reads freed lists and judges live handlers by them.
    CollectGarbage();
    std::vector<Ref<Button>> buttons;
    for (int index = 0; index < 8; ++index)
        buttons.push_back(New<Button>());
    auto count = [](std::atomic<int>* calls, int32_t) { calls->fetch_add(1); };
    std::atomic<int> steadyCalls{0};
    for (const Ref<Button>& button : buttons)
        button->Clicked.Add(MakeClosure<ClickHandler>(count, &steadyCalls));

    constexpr int kThreads = 3;
    std::atomic<int> running{kThreads};
    std::atomic<int> changes{0};
    std::vector<std::thread> threads;
    for (int thread = 0; thread < kThreads; ++thread)
    {
        threads.emplace_back(
            [&, thread]
            {
                AttachCurrentThread();
                // The handlers point at this local counter, so none may be called after the thread
                // ends. Each is removed in the round that made it, and the main thread raises only
                // after joining.
                std::atomic<int> churnCalls{0};
                for (int round = 0; round < 400; ++round)
                {
                    // Other threads change script objects only inside script
                    // work, which a collection never runs beside.
                    ScopedScriptWork work;
                    // The work scope covers one round, so a collection can get in between rounds.
                    // It is declared before the handler and is therefore destroyed after it, which
                    // means the closure is released while the scope is still held. The index walks
                    // the eight buttons with an offset per thread: in round 0 the threads take
                    // buttons 0, 1 and 2, and in round 8 they are back there.
                    Button& button = *buttons[static_cast<size_t>((round + thread) % buttons.size())];
                    Ref<ClickHandler> handler = MakeClosure<ClickHandler>(count, &churnCalls);
                    button.Clicked.Add(handler);
                    button.Clicked.Remove(handler);
                    changes.fetch_add(1);
                }
                DetachCurrentThread();
                running.fetch_sub(1);
            });
    }
    // One collection between changes, so the two always meet.
    while (running.load() > 0)
    {
        // Read before collecting, so a change that slips in during or after the collection ends
        // the wait below. The wait also watches running, because after the last change the number
        // would never move again.
        const int seen = changes.load();
        CollectGarbage();
        MergeQueuedReferenceCounts();
        while (running.load() > 0 && changes.load() == seen)
            std::this_thread::yield();
    }
    for (std::thread& thread : threads)
        thread.join();
    MergeQueuedReferenceCounts();
    CollectGarbage();

    for (const Ref<Button>& button : buttons)
        button->Clicked.Invoke(0);
    // No raise took place before this loop, so eight buttons with one steady handler each give
    // exactly eight calls.
    EXPECT_EQ(steadyCalls.load(), static_cast<int>(buttons.size())) << "a live handler was collected";
}

TEST(ClosureTest, ReturnsValuesChecksTheSignatureAndIsCalledByName)
{
    Ref<String> prefix = NewStringFromUTF8("player ");
    Ref<NameFormatter> format = MakeClosure<NameFormatter>(
        [](Ref<String> text, int32_t number)
        { return NewStringFromUTF8((text->ToUTF8() + std::to_string(number)).c_str()); },
        prefix);
    EXPECT_EQ(format->Invoke(7)->ToUTF8(), "player 7");

    int32_t number = 12;
    Ref<Exception> exception;
    // The temporary vector lives until the whole statement ends, so the pointer from data() is
    // valid for the call. "Invoke" is found even though NameFormatter's Bind registers nothing.
    Ref<Object> result = InvokeByName(format.Get(), "Invoke", std::vector<Ref<Object>>{Box(number)}.data(), 1,
                                      &exception);
    ASSERT_TRUE(exception.IsNull());
    EXPECT_EQ(static_cast<String*>(result.Get())->ToUTF8(), "player 12");

    // With nothing captured, the lambda's one parameter is the delegate's own argument. What it
    // raises reaches the caller of Invoke unchanged in kind, as a ScriptException.
    Ref<ClickHandler> raising =
        MakeClosure<ClickHandler>([](int32_t) { Raise<InvalidOperationException>("closed"); });
    EXPECT_THROW(raising->Invoke(1), ScriptException);
}

} // namespace
} // namespace brisol::testing
