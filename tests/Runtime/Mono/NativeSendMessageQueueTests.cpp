/*
 * Exercises the queue that carries text messages from any thread to script methods on the main
 * thread. QueueNativeSendMessage stores a game object name, a method name and a text, and
 * DispatchQueuedSendMessages later delivers them on the thread that calls it. Receiver's methods
 * write what arrives to the shared Received list, which the tests then compare. That list needs no
 * lock, because the posting threads touch the queue and leave the list to the draining thread.
 */
#include "ScriptBehaviourTest.h"

#include "platform/brisol/ClassLibrary.h"

#include "Runtime/BaseClasses/AddComponent.h"
#include "Runtime/Mono/NativeSendMessageQueue.h"
#include "Runtime/Mono/SendMessageToScripts.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>

#include <map>
#include <string>
#include <thread>
#include <vector>

using ::testing::ElementsAre;

namespace NativeMessageTest
{
std::vector<std::string>& Received()
{
    static std::vector<std::string> received;
    return received;
}

// Receives native messages; while receiving "Relay" it posts another one
// from the main thread, and while receiving "WaitForPoster" it waits for a
// thread that posts.
class Receiver : public ScriptTest::MonoBehaviour
{
    BRISOL_CLASS(Receiver, ScriptTest::MonoBehaviour)

public:
    void OnText(brisol::Ref<brisol::String> text) { Received().push_back(brisol::StringToUTF8(text.Get())); }
    void OnNothing() { Received().push_back("nothing"); }
    void Relay(brisol::Ref<brisol::String> text)
    {
        Received().push_back("relay " + brisol::StringToUTF8(text.Get()));
        // Posted in the middle of a drain by the draining thread itself, so it is delivered in
        // that same drain, behind the messages already waiting.
        QueueNativeSendMessage("Receiver", "OnText", "relayed");
    }
    void WaitForPoster(brisol::Ref<brisol::String>)
    {
        std::thread poster([] { QueueNativeSendMessage("Receiver", "OnText", "from the waited thread"); });
        // The join blocks inside a message handler. If the drain held a lock that posting needs
        // while it calls handlers, this would never return.
        poster.join();
        Received().push_back("waited");
    }
};

// The script class name differs from the C++ name. Messages do not use either one: "Receiver" in
// the tests is the name of the game object.
BRISOL_REGISTER_NAMED(Receiver, "Bilm", "Game", "NativeMessageReceiver")
void Receiver::Bind(brisol::ClassBuilder<Receiver>& c)
{
    // A message finds its method by the name bound here.
    c.Method<&Receiver::OnText>("OnText");
    c.Method<&Receiver::OnNothing>("OnNothing");
    c.Method<&Receiver::Relay>("Relay");
    c.Method<&Receiver::WaitForPoster>("WaitForPoster");
}
} // namespace NativeMessageTest

namespace
{
using NativeMessageTest::Received;

class NativeMessages : public ScriptBehaviourTest
{
protected:
    void SetUp() override
    {
        // The class is registered before the base SetUp starts the scripting runtime.
        brisol::RegisterClasses<NativeMessageTest::Receiver>();
        ScriptBehaviourTest::SetUp();
        // The list is a static that outlives each test, so it has to be emptied here.
        Received().clear();
        // Created inactive so that the Transform is in place before activation; the script is
        // added to an object that is already active.
        GameObject& receiver = MakeGameObject("Receiver", false);
        AddComponent(receiver, ClassID::Transform);
        receiver.Activate();
        ASSERT_NE(AddScript<NativeMessageTest::Receiver>(receiver), nullptr);
    }

    void TearDown() override
    {
        // Nothing a test left behind reaches the next one.
        DispatchQueuedSendMessages(GetNativeSendMessageQueue());
        // Comes after the drain, because delivery looks up game objects and calls scripts that the
        // base TearDown destroys.
        ScriptBehaviourTest::TearDown();
    }
};

TEST_F(NativeMessages, FourThreadsPostingArriveAllInTheNextDrainInEachThreadsOrder)
{
    constexpr int kThreads = 4;
    constexpr int kPerThread = 100;
    std::vector<std::thread> posters;
    for (int thread = 0; thread < kThreads; ++thread)
    {
        posters.emplace_back(
            [thread]
            {
                for (int index = 0; index < kPerThread; ++index)
                    QueueNativeSendMessage("Receiver", "OnText",
                                           (std::to_string(thread) + ":" + std::to_string(index)).c_str());
            });
    }
    // All 4 * 100 = 400 posts are finished before the drain starts, so one drain has to deliver
    // them all.
    for (std::thread& poster : posters)
        poster.join();
    EXPECT_TRUE(Received().empty());
    DispatchQueuedSendMessages(GetNativeSendMessageQueue());
    ASSERT_EQ(Received().size(), static_cast<size_t>(kThreads * kPerThread));
    // Holds the next index expected from each thread, starting at 0 for a new key. The text "2:57"
    // must arrive when next[2] is 57; how the threads interleave is left open.
    std::map<int, int> next;
    for (const std::string& text : Received())
    {
        const int thread = std::stoi(text.substr(0, text.find(':')));
        const int index = std::stoi(text.substr(text.find(':') + 1));
        EXPECT_EQ(index, next[thread]++);
    }
    EXPECT_EQ(GetNativeSendMessageQueue().GetPendingCount(), 0u);
}

TEST_F(NativeMessages, PostingWhileTheMainThreadDrainsNeverBlocksOrLosesAMessage)
{
    std::atomic<bool> stop{false};
    std::atomic<int> posted{0};
    std::thread poster(
        [&]
        {
            while (!stop)
            {
                // The count goes up after the post, so posted does not run ahead of what is in the
                // queue.
                QueueNativeSendMessage("Receiver", "OnText", "x");
                ++posted;
            }
        });
    while (posted.load() < 2000)
        DispatchQueuedSendMessages(GetNativeSendMessageQueue());
    stop = true;
    poster.join();
    // Collects what was posted between the loop's last drain and the join. After the join, posted
    // no longer changes and can be compared exactly.
    DispatchQueuedSendMessages(GetNativeSendMessageQueue());
    EXPECT_EQ(Received().size(), static_cast<size_t>(posted.load()));
}

TEST_F(NativeMessages, MissingObjectsAndReceiversArePrintedAndDropped)
{
    LogCapture log;
    QueueNativeSendMessage("Nobody", "OnText", "a");
    QueueNativeSendMessage("Receiver", "NoSuchMethod", "b");
    QueueNativeSendMessage("Receiver", "OnNothing", "c");
    // Null names behave as empty text, hence the two spaces in the last expected line. The object
    // is looked up first, so the missing method is not reported as well.
    QueueNativeSendMessage(nullptr, nullptr, "d");
    DispatchQueuedSendMessages(GetNativeSendMessageQueue());
    EXPECT_EQ(log.TakeConsoleText(),
              "SendMessage: object Nobody not found!\n"
              "SendMessage: object Receiver does not have receiver for function NoSuchMethod!\n"
              "SendMessage: object  not found!\n");
    // A method without parameters is called without the text.
    EXPECT_THAT(Received(), ElementsAre("nothing"));
    EXPECT_EQ(GetNativeSendMessageQueue().GetPendingCount(), 0u);
}

TEST_F(NativeMessages, TheMainThreadsPostsJoinTheDrainAndAWaitedPosterGoesToTheNextOne)
{
    QueueNativeSendMessage("Receiver", "Relay", "first");
    QueueNativeSendMessage("Receiver", "WaitForPoster", "");
    QueueNativeSendMessage("Receiver", "OnText", "last posted");
    DispatchQueuedSendMessages(GetNativeSendMessageQueue());
    // Relay logs and queues "relayed" behind the two messages still waiting, so it comes out last.
    // The text posted by the waited thread is held back although it was queued before this drain
    // ended, which leaves one pending message.
    EXPECT_THAT(Received(), ElementsAre("relay first", "waited", "last posted", "relayed"));
    Received().clear();
    EXPECT_EQ(GetNativeSendMessageQueue().GetPendingCount(), 1u);
    DispatchQueuedSendMessages(GetNativeSendMessageQueue());
    EXPECT_THAT(Received(), ElementsAre("from the waited thread"));
}

} // namespace
