/*
 * Checks the cycle collector by building small graphs of GraphNode, dropping the test's own
 * references and comparing what CollectGarbage returns and how many nodes stay alive with the
 * expected numbers. The fixture clears the class statics and collects around each test, so counts
 * are measured from a settled baseline and a leak shows up in the test that caused it. Two
 * parameterised suites vary a single step: what holds a cycle from outside, and which container
 * closes it. The later tests reach the collector through a script call, collect between rounds of
 * threaded allocation, and walk reachable objects through the liveness functions.
 */
#include "CollectorFixtures.h"

#include "platform/brisol/Array.h"
#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/Collector.h"
#include "platform/brisol/Dictionary.h"
#include "platform/brisol/GCHandle.h"
#include "platform/brisol/Hashtable.h"
#include "platform/brisol/Invoke.h"
#include "platform/brisol/List.h"
#include "platform/brisol/Liveness.h"
#include "platform/brisol/RuntimeThread.h"
#include "platform/brisol/String.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <thread>
#include <vector>

namespace brisol::testing
{
namespace
{

// The node counter is one static for the whole process, so the tests compare differences from
// m_LiveBefore and never the raw number.
class CollectorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Statics are cleared before collecting because a node still in s_Pinned counts as held,
        // and so would everything it reaches.
        ResetClassStatics();
        CollectGarbage();
        m_LiveBefore = GraphNode::s_Live.load();
    }
    void TearDown() override
    {
        // The liveness test ends with a node still in s_Pinned; without this reset that node would
        // outlive the collection and fail the leak check below.
        ResetClassStatics();
        CollectGarbage();
        EXPECT_EQ(GraphNode::s_Live.load(), m_LiveBefore) << "a test leaked nodes";
    }
    // Counts GraphNode objects only. Arrays, strings, delegates and other containers do not show
    // here, though the collector's own return value may include them.
    int LiveNodes() const { return GraphNode::s_Live.load() - m_LiveBefore; }

    // Two nodes referencing each other; the caller gets the first.
    static Ref<GraphNode> MakeCycle()
    {
        // On return b is held by a->next alone, and a by b->next and the caller. Once the caller
        // lets go, each node still has one reference, which counting can never bring to zero.
        Ref<GraphNode> a = New<GraphNode>();
        Ref<GraphNode> b = New<GraphNode>();
        a->next = b;
        b->next = a;
        return a;
    }

    int m_LiveBefore = 0;
};

TEST_F(CollectorTest, FreesACycleNothingElseReferences)
{
    // The returned reference is a temporary that ends with this statement, so both nodes are
    // already garbage on the next line.
    MakeCycle();
    ASSERT_EQ(LiveNodes(), 2) << "counting alone cannot free a cycle";
    EXPECT_EQ(CollectGarbage(), 2u);
    EXPECT_EQ(LiveNodes(), 0);
}

// Each way of holding the cycle from outside keeps it; letting go of that hold
// makes it garbage at the next collection.
struct RootCase
{
    const char* name;
    // Takes the cycle's first node, stores a hold on it somewhere and answers a function that
    // undoes that hold. The parameter dies when the call returns, which leaves the stored hold as
    // the only one from outside.
    std::function<std::function<void()>(Ref<GraphNode>)> hold;
};

class CollectorRootTest : public CollectorTest, public ::testing::WithParamInterface<RootCase>
{
};

TEST_P(CollectorRootTest, KeepsACycleHeldFromOutsideUntilTheHoldGoes)
{
    std::function<void()> letGo = GetParam().hold(MakeCycle());
    // Measured, not assumed to be 2: the unregistered-field case makes its holder a GraphNode as
    // well, so there the number is 3.
    const int held = LiveNodes();
    EXPECT_EQ(CollectGarbage(), 0u);
    EXPECT_EQ(LiveNodes(), held);
    letGo();
    // Letting go only removes the outside reference; the two nodes still hold each other, so a
    // collection has to follow before the count can reach zero.
    CollectGarbage();
    EXPECT_EQ(LiveNodes(), 0);
}

INSTANTIATE_TEST_SUITE_P(Roots, CollectorRootTest,
                         ::testing::Values(RootCase{"Local",
                                                    [](Ref<GraphNode> node)
                                                    {
                                                        // The Ref sits behind a shared pointer so that the
                                                        // returned function clears the very Ref that holds
                                                        // the node, not a copy of it.
                                                        auto local = std::make_shared<Ref<GraphNode>>(node);
                                                        return [local] { *local = nullptr; };
                                                    }},
                                           RootCase{"Static",
                                                    [](Ref<GraphNode> node)
                                                    {
                                                        GraphNode::s_Pinned = node;
                                                        return [] { GraphNode::s_Pinned = nullptr; };
                                                    }},
                                           RootCase{"Handle",
                                                    [](Ref<GraphNode> node)
                                                    {
                                                        // The handle is made from a bare pointer, so after
                                                        // the lambda returns nothing but the handle keeps
                                                        // the cycle until GCHandleFree.
                                                        GCHandle handle = GCHandleNew(node.Get());
                                                        return [handle] { GCHandleFree(handle); };
                                                    }},
                                           RootCase{"UnregisteredFieldOfALiveObject",
                                                    [](Ref<GraphNode> node)
                                                    {
                                                        // The holder enters the cycle at its second node,
                                                        // through a field the collector cannot see. The
                                                        // first node is then kept only because the second
                                                        // one's registered `next` leads to it.
                                                        auto holder = std::make_shared<Ref<GraphNode>>(
                                                            New<GraphNode>());
                                                        (*holder)->hidden = node->next;
                                                        return [holder] { *holder = nullptr; };
                                                    }},
                                           RootCase{"ElementOfAnArrayHeldByALocal",
                                                    [](Ref<GraphNode> node)
                                                    {
                                                        // The node goes into the last of three slots and the
                                                        // other two stay null, so finding it means going
                                                        // past empty elements.
                                                        auto array = std::make_shared<Ref<Array>>(
                                                            NewArray(GraphNode::StaticClass(), 3));
                                                        (*array)->SetObject(2, node.Get());
                                                        return [array] { *array = nullptr; };
                                                    }}),
                         [](const ::testing::TestParamInfo<RootCase>& info) { return info.param.name; });

TEST_F(CollectorTest, AnUnregisteredReferenceInsideGarbageKeepsItsTargetOnly)
{
    // a <-> b is garbage; c is held only through a's unregistered field, so
    // c stays until a is freed, and then goes with it.
    Ref<GraphNode> c = New<GraphNode>();
    {
        // The block ends a's local reference while c is still held, so afterwards a and its
        // partner are reachable only from each other.
        Ref<GraphNode> a = MakeCycle();
        a->hidden = c;
    }
    c = nullptr;
    // Three nodes disappear but the answer is 2: the collector frees the pair, and c goes by plain
    // counting when a's `hidden` field is destroyed.
    EXPECT_EQ(CollectGarbage(), 2u);
    EXPECT_EQ(LiveNodes(), 0);
}

// A cycle that closes through a container the runtime traces.
struct ContainerCase
{
    const char* name;
    // Has to leave the container referencing the node and the node's `other` referencing the
    // container, with no other hold on either.
    std::function<void(const Ref<GraphNode>&)> close;
};

class CollectorContainerTest : public CollectorTest, public ::testing::WithParamInterface<ContainerCase>
{
};

TEST_P(CollectorContainerTest, FreesACycleThroughTheContainer)
{
    {
        Ref<GraphNode> node = New<GraphNode>();
        GetParam().close(node);
    }
    ASSERT_EQ(LiveNodes(), 1);
    // The node and its container make at least two objects. It is a lower bound because a
    // container may own further objects, as a combined delegate can with its parts.
    EXPECT_GE(CollectGarbage(), 2u);
    EXPECT_EQ(LiveNodes(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Containers, CollectorContainerTest,
    ::testing::Values(ContainerCase{"Array",
                                    [](const Ref<GraphNode>& node)
                                    {
                                        Ref<Array> array = NewArray(Object::StaticClass(), 2);
                                        array->SetObject(1, node.Get());
                                        node->other = array;
                                    }},
                      ContainerCase{"Delegate", [](const Ref<GraphNode>& node)
                                    { node->other = MakeDelegate<NodeCallback, &GraphNode::Touch>(node); }},
                      ContainerCase{"CombinedDelegate",
                                    [](const Ref<GraphNode>& node)
                                    {
                                        Ref<NodeCallback> one =
                                            MakeDelegate<NodeCallback, &GraphNode::Touch>(node);
                                        // Both entries of the combined delegate target the same
                                        // node, so the collector has to account for more than one
                                        // path from the container back to it.
                                        node->other = Delegate::Combine(one, one);
                                    }},
                      ContainerCase{"List",
                                    [](const Ref<GraphNode>& node)
                                    {
                                        Ref<List<Ref<GraphNode>>> list = New<List<Ref<GraphNode>>>();
                                        list->Add(node);
                                        node->other = list;
                                    }},
                      ContainerCase{"DictionaryValue",
                                    [](const Ref<GraphNode>& node)
                                    {
                                        auto map = New<Dictionary<int32_t, Ref<GraphNode>>>();
                                        // The key is a plain integer, so only the stored value can
                                        // close the cycle; the Hashtable case below does the
                                        // reverse, with a null value.
                                        map->Add(1, node);
                                        node->other = map;
                                    }},
                      ContainerCase{"HashtableKey",
                                    [](const Ref<GraphNode>& node)
                                    {
                                        Ref<Hashtable> table = New<Hashtable>();
                                        table->Add(node, nullptr);
                                        node->other = table;
                                    }},
                      ContainerCase{"CoroutineFrame",
                                    [](const Ref<GraphNode>& node)
                                    {
                                        Ref<IEnumerator> wander = node->Wander();
                                        // Advancing once before storing it means the collection
                                        // meets a coroutine that has already started.
                                        wander->MoveNext();
                                        node->other = wander;
                                    }}),
    [](const ::testing::TestParamInfo<ContainerCase>& info) { return info.param.name; });

TEST_F(CollectorTest, ObjectsGarbageReferencesButOthersHoldSurviveIntact)
{
    Ref<GraphNode> kept = New<GraphNode>();
    Ref<String> text = NewStringFromUTF8("still here");
    kept->other = text;
    {
        Ref<GraphNode> a = MakeCycle();
        a->other = kept;
        a->next->other = text;
    }
    EXPECT_EQ(CollectGarbage(), 2u);
    EXPECT_EQ(LiveNodes(), 1);
    // While the garbage lived, kept had two references (the local and a->other) and text had three
    // (the local, kept->other and a->next->other). Freeing the pair must give back exactly one of
    // each, leaving 1 and 2.
    EXPECT_EQ(kept->GetRefCount(), 1);
    EXPECT_EQ(text->GetRefCount(), 2);
    EXPECT_EQ(StringToUTF8(static_cast<String*>(kept->other.Get())), "still here");
}

TEST_F(CollectorTest, ScriptsCanAskForACollection)
{
    // The class is looked up by name below, so the library has to be registered first.
    RegisterClassLibrary();
    MakeCycle();
    Ref<Exception> exception;
    // A script exception comes back through the last argument. The freed count is not read here,
    // so the live count has to show that the collection ran.
    InvokeStaticByName(FindClass(GetCoreLibraryImage(), "System", "GC"), "Collect", nullptr, 0, &exception);
    EXPECT_TRUE(exception.IsNull());
    EXPECT_EQ(LiveNodes(), 0);
}

// Attached threads build, share and drop graphs (cycles included) for a fixed
// number of rounds; between rounds the main thread collects. Nothing may leak
// or be freed twice (the sanitizer build checks the latter).
TEST_F(CollectorTest, AllocationAndReleaseFromAttachedThreads)
{
    constexpr int kThreads = 4;
    constexpr int kRounds = 6;
    constexpr int kNodesPerRound = 300;
    Ref<Array> shared = NewArray(GraphNode::StaticClass(), kThreads);
    for (int round = 0; round < kRounds; ++round)
    {
        std::vector<std::thread> threads;
        for (int thread = 0; thread < kThreads; ++thread)
        {
            threads.emplace_back(
                [&, thread]
                {
                    // Declared before any Ref so that it is destroyed last: the thread releases
                    // its nodes while it is still attached.
                    ScopedThreadAttach attach;
                    Ref<GraphNode> previous;
                    for (int index = 0; index < kNodesPerRound; ++index)
                    {
                        Ref<GraphNode> node = New<GraphNode>();
                        node->next = previous;
                        if (index % 7 == 0)
                            node->other = NewStringFromUTF8("label");
                        // Gives two-node cycles: at index 5, node 5's `next` is node 4 and node
                        // 4's `other` becomes node 5. This may replace a label, as node 14's is
                        // replaced at index 15.
                        if (index % 5 == 0 && !previous.IsNull())
                            previous->other = node;
                        previous = node;
                    }
                    // Hand one node to the main thread through the shared array;
                    // each thread writes only its own slot.
                    shared->SetObject(static_cast<size_t>(thread), previous.Get());
                });
        }
        for (std::thread& thread : threads)
            thread.join();
        // All workers are joined first, so this collection has no other thread of this test beside
        // it.
        CollectGarbage();
        EXPECT_GE(LiveNodes(), kThreads) << "the shared chains are still referenced";
        // Emptying a slot frees nodes 299 to 296 by counting, but node 295 is still held by node
        // 294's `other`, so the rest of the chain waits for the collection.
        for (int thread = 0; thread < kThreads; ++thread)
            shared->SetObject(static_cast<size_t>(thread), nullptr);
        CollectGarbage();
        ASSERT_EQ(LiveNodes(), 0) << "round " << round;
    }
}

void CollectReachedNodes(Object** objects, int count, void* userData)
{
    // Copies each batch into its own vector, so the test can check batch sizes as well as
    // contents.
    auto* batches = static_cast<std::vector<std::vector<Object*>>*>(userData);
    batches->emplace_back(objects, objects + count);
}

TEST_F(CollectorTest, LivenessWalkReportsReachableObjectsOfTheClassOnceInBatches)
{
    // root -> a -> b -> a (cycle), root -> array [b, text]; the static holds c.
    Ref<GraphNode> root = New<GraphNode>();
    Ref<GraphNode> a = MakeCycle();
    Ref<GraphNode> b = a->next;
    root->next = a;
    Ref<Array> array = NewArray(Object::StaticClass(), 2);
    array->SetObject(0, b.Get());
    array->SetObject(1, NewStringFromUTF8("not a node").Get());
    root->other = array;
    // Alive through this local but reachable from neither root nor statics, so it must be absent
    // from the report.
    Ref<GraphNode> unreached = New<GraphNode>();
    GraphNode::s_Pinned = New<GraphNode>();

    std::vector<std::vector<Object*>> batches;
    // Asks for GraphNode objects in batches of at most two; the last argument is handed to the
    // callback as userData.
    LivenessState* state = LivenessBegin(GraphNode::StaticClass(), 2, &CollectReachedNodes, &batches);
    ASSERT_NE(state, nullptr);
    LivenessFromRoot(root.Get(), state);
    // The walk from root has already reached a, so starting again from it must add nothing.
    LivenessFromRoot(a.Get(), state);
    LivenessFromStatics(state);
    LivenessEnd(state);

    // A multiset keeps duplicates, so an object reported twice makes the comparison fail where a
    // set would hide it.
    std::multiset<Object*> reported;
    for (const std::vector<Object*>& batch : batches)
    {
        EXPECT_LE(batch.size(), 2u);
        EXPECT_FALSE(batch.empty());
        reported.insert(batch.begin(), batch.end());
    }
    // The array and the string are reachable but of other classes, so they are left out, while the
    // walk still goes through them.
    const std::multiset<Object*> expected = {root.Get(), a.Get(), b.Get(), GraphNode::s_Pinned->Get()};
    EXPECT_EQ(reported, expected);
    EXPECT_EQ(LivenessBegin(nullptr, 0, &CollectReachedNodes, &batches), nullptr);
}

} // namespace
} // namespace brisol::testing
