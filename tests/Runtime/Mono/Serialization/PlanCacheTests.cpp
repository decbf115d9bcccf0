/*
 * Pins down when field plans are built, reported and shared. Classes that contain themselves,
 * directly or through a list, make plan building hit the depth limit, and the number of logged
 * messages then tells how often plans were built. The transfers take the fixture's cache word: the
 * first one fills it and later ones reuse what it points to, while a swapped read called without
 * it builds anew. The last case lets four threads race to fill one empty word and inspects the
 * cache that was published.
 */
#include "ScriptFieldTest.h"

#include "Runtime/Mono/Serialization/ScriptFieldPlanCache.h"

#include <atomic>
#include <thread>

namespace
{

class CycleB;

// Two serializable classes holding each other: nested without end.
class CycleA : public brisol::Object
{
    BRISOL_CLASS(CycleA, brisol::Object)
public:
    int32_t depthA = 0;
    brisol::Ref<CycleB> b;
};
class CycleB : public brisol::Object
{
    BRISOL_CLASS(CycleB, brisol::Object)
public:
    int32_t depthB = 0;
    brisol::Ref<CycleA> a;
};
class HoldsCycle : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(HoldsCycle, OrvexEngine::MonoBehaviour)
public:
    brisol::Ref<CycleA> start;
};

// A serializable class holding a list of its own class.
class Tree : public brisol::Object
{
    BRISOL_CLASS(Tree, brisol::Object)
public:
    int32_t leaf = 0;
    brisol::Ref<brisol::List<brisol::Ref<Tree>>> children;
};
class HoldsTrees : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(HoldsTrees, OrvexEngine::MonoBehaviour)
public:
    brisol::Ref<brisol::List<brisol::Ref<Tree>>> trees;
};

BRISOL_REGISTER(CycleA, "Bilm", "Game")
void CycleA::Bind(brisol::ClassBuilder<CycleA>& c)
{
    c.Flags(brisol::kClassSerializable);
    c.Field("depthA", &CycleA::depthA).Field("b", &CycleA::b);
}
BRISOL_REGISTER(CycleB, "Bilm", "Game")
void CycleB::Bind(brisol::ClassBuilder<CycleB>& c)
{
    c.Flags(brisol::kClassSerializable);
    c.Field("depthB", &CycleB::depthB).Field("a", &CycleB::a);
}
BRISOL_REGISTER(HoldsCycle, "Bilm", "Game")
void HoldsCycle::Bind(brisol::ClassBuilder<HoldsCycle>& c)
{
    c.Field("start", &HoldsCycle::start);
}
BRISOL_REGISTER(Tree, "Bilm", "")
void Tree::Bind(brisol::ClassBuilder<Tree>& c)
{
    c.Flags(brisol::kClassSerializable);
    c.Field("leaf", &Tree::leaf).Field("children", &Tree::children);
}
BRISOL_REGISTER(HoldsTrees, "Bilm", "Game")
void HoldsTrees::Bind(brisol::ClassBuilder<HoldsTrees>& c)
{
    c.Field("trees", &HoldsTrees::trees);
}

constexpr const char* kDepthLimitMessageB =
    "Serialization depth limit exceeded at 'Game::CycleB'. There may be an "
    "object composition cycle in one or more of your serialized classes.";
constexpr const char* kDepthLimitMessageTree =
    "Serialization depth limit exceeded at 'Tree'. There may be an "
    "object composition cycle in one or more of your serialized classes.";

class PlanCacheTest : public ScriptFieldTest
{
protected:
    // Exchanging the word for null takes the cache out before it is destroyed, so the word does
    // not keep a pointer to freed memory.
    void TearDown() override
    {
        DestroyScriptFieldPlanCache(m_Cache.exchange(nullptr));
        ScriptFieldTest::TearDown();
    }
    ScriptFieldPlanCacheWord m_Cache{nullptr};
};

TEST_F(PlanCacheTest, ACycleThroughNestedFieldsIsReportedOncePerCacheBuildAndNeverAgain)
{
    brisol::Ref<HoldsCycle> holder = Make<HoldsCycle>();
    ScriptFieldLogCapture log;
    const dynamic_array<uint8_t> bytes = Write(holder.Get(), &m_Cache);
    // The write starts from an empty cache word, so it builds the plans and logs the message; the
    // read and the tree generation below find them in the cache and add none.
    EXPECT_EQ(log.messages(), std::vector<std::string>{kDepthLimitMessageB});
    Read(bytes, holder.Get(), &m_Cache);
    TypeTree tree;
    GenerateTree(holder.Get(), tree, &m_Cache);
    EXPECT_EQ(log.messages().size(), 1u);
    // Nested down to depth 8, where the int is kept and the class field dropped:
    // depth 1 is A, so depth 8 is B.
    const std::vector<std::string> lines = DescribeTree(tree);
    // The start field sits at tree level 1 and the fields of depth 1 at level 2, so those of depth
    // 8 are at level 9, indented by two spaces a level.
    EXPECT_EQ(lines.back(), std::string(2 * 9, ' ') + "depthB int 4 0x800");
    // Each transfer filled the fields it walked with objects.
    EXPECT_FALSE(holder->start->b->a.IsNull());
}

TEST_F(PlanCacheTest, ACycleThroughAListIsReportedByEachPlanAndByEachSwappedRead)
{
    brisol::Ref<HoldsTrees> holder = Make<HoldsTrees>();
    ScriptFieldLogCapture log;
    const dynamic_array<uint8_t> bytes = Write(holder.Get(), &m_Cache);
    // One message for each of the five plans that a single write puts into the cache; the race
    // test below lists their keys.
    EXPECT_EQ(log.Count(kDepthLimitMessageTree), 5u);
    Read(bytes, holder.Get(), &m_Cache);
    EXPECT_EQ(log.Count(kDepthLimitMessageTree), 5u);
    ReadSwapped(bytes, holder.Get());
    ReadSwapped(bytes, holder.Get());
    // Swapped reads have no plan in the cache, so each of the two reports the cycle again: 5 + 2 =
    // 7.
    EXPECT_EQ(log.Count(kDepthLimitMessageTree), 7u);
}

TEST_F(PlanCacheTest, ThreadsRacingForTheFirstPlanShareOnePublishedCache)
{
    brisol::Ref<Game::StreamExample> example = Make<Game::StreamExample>();
    example->values = MakeArray<int32_t>({1, 2});
    // Written without the cache word, which therefore is still null when the threads start.
    const dynamic_array<uint8_t> expected = Write(example.Get());
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    // Sized before any thread runs: each thread writes its own element, so no lock is needed and
    // nothing is reallocated under them.
    std::vector<size_t> sizes(4);
    for (size_t index = 0; index < sizes.size(); ++index)
    {
        // The index is captured by value because the loop goes on changing it; the rest is
        // captured by reference and outlives the threads, which are joined below.
        threads.emplace_back(
            [&, index]
            {
                // Holds the threads back until all four exist, so that their first writes overlap
                // as far as possible.
                while (!go.load())
                    std::this_thread::yield();
                sizes[index] = Write(example.Get(), &m_Cache).size();
            });
    }
    go.store(true);
    // Joining also makes each thread's size visible here before it is compared.
    for (std::thread& thread : threads)
        thread.join();
    for (size_t size : sizes)
        EXPECT_EQ(size, expected.size());
    ScriptFieldPlanCache* published = m_Cache.load();
    ASSERT_NE(published, nullptr);
    EXPECT_EQ(published->count, 5);
    // The order counts too, as each key is compared with the slot of the same index.
    const ScriptFieldPlanKey keys[] = {{1, 0}, {3, 0}, {6, 0}, {7, 1}, {5, 0}};
    for (int index = 0; index < 5; ++index)
        EXPECT_EQ(published->slots[index].key, keys[index]);
    EXPECT_EQ(FindScriptFieldPlan(*published, {kScriptFieldSwappedRead, 0}), nullptr);
    EXPECT_EQ(FindScriptFieldPlan(*published, {kScriptFieldRemap, 0}), nullptr);
    // One more write must find the published cache and leave the same pointer in place.
    Write(example.Get(), &m_Cache);
    EXPECT_EQ(m_Cache.load(), published);
}

} // namespace
