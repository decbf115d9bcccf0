/*
 * Checks what playables do as a graph, whatever values they compute: the order in which memory is
 * made and released, which connections count as a change, how a tree is destroyed, and how queries
 * travel down to the leaves. Small leaves record the calls that reach them in a vector owned by
 * the test, so an order can be compared as a whole. Two ways of connecting matter here:
 * Playable::Connect marks the graph as changed, while ConnectWithoutDirty does not.
 */
#include "AnimationGraphFixture.h"

#include "Runtime/Animator/AnimationLayerMixerPlayable.h"
#include "Runtime/Animator/AnimationMixerPlayable.h"

#include <string>

namespace
{
using AnimationPlayableTests = AnimationGraphFixture;

// Logs when its memory is made and released, under its name.
class LoggingPlayable final : public AnimationPlayable
{
public:
    LoggingPlayable(std::string name, std::vector<std::string>& log) : m_Name(std::move(name)), m_Log(log) {}

    int AllocateMemory(const EvaluationConstant& constant) override
    {
        // The entry is written before the base class does its work, so the log shows the order in
        // which the calls arrive.
        m_Log.push_back("allocate " + m_Name);
        // The base call is needed because the test also asks IsMemoryAllocated, which an override
        // that only logs would leave unchanged.
        return AnimationPlayable::AllocateMemory(constant);
    }
    void ReleaseResources() override
    {
        m_Log.push_back("release " + m_Name);
        AnimationPlayable::ReleaseResources();
    }
    void Evaluate(const EvaluationConstant&, const EvaluationInput&, EvaluationOutput&) override {}

private:
    std::string m_Name;
    std::vector<std::string>& m_Log;
};

TEST_F(AnimationPlayableTests, MemoryIsMadeParentsFirstAndReleasedInputsFirst)
{
    std::vector<std::string> log;
    auto* root = Make<LoggingPlayable>("root", log);
    Own(root);
    auto* middle = Make<LoggingPlayable>("middle", log);
    // The right leaf has weight 0 and still appears in the log: memory is handled for each input,
    // heard or not.
    Feed(root, {{middle, 1.0f}, {Make<LoggingPlayable>("right", log), 0.0f}});
    Feed(middle, {{Make<LoggingPlayable>("leaf", log), 1.0f}});

    AllocateMemoryRecursive(root, constant);
    EXPECT_TRUE(middle->IsMemoryAllocated());
    ReleaseRecursive(root);
    EXPECT_FALSE(middle->IsMemoryAllocated());
    // A parent comes before its inputs on the way in and after them on the way out. The whole of
    // the middle branch is finished before the right leaf is touched in both directions.
    const std::vector<std::string> expected = {"allocate root",  "allocate middle", "allocate leaf",
                                               "allocate right", "release leaf",    "release middle",
                                               "release right",  "release root"};
    EXPECT_EQ(log, expected);
}

TEST_F(AnimationPlayableTests, OnlyConnectionsOfOtherCodeReadAsAChangeUntilTheNextPreparation)
{
    struct Case
    {
        const char* name;
        bool userEdit;
        bool deep;
        bool prepareAfter;
        bool expectedChanged;
    };
    const Case cases[] = {
        {"the system's own edges", false, false, false, false},
        {"a user connection at the root", true, false, false, true},
        {"a user connection deep below", true, true, false, true},
        {"a user connection then a preparation", true, true, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* root = Make<AnimationMixerPlayable>();
        Own(root);
        auto* child = Make<AnimationMixerPlayable>();
        Feed(root, {{child, 1.0f}});
        // In the deep case the edit is made on the child, but the question below is put to the
        // root, so the answer has to come from the whole tree.
        AnimationPlayable* editedParent = c.deep ? static_cast<AnimationPlayable*>(child) : root;
        auto* leaf = Make<ValuesPlayable>(LeafValues{});
        // Both branches make the same link. Only the function used differs, and with it the mark
        // left on the parent.
        if (c.userEdit)
            Playable::Connect(leaf, editedParent, 0, -1);
        else
            AnimationPlayable::ConnectWithoutDirty(leaf, editedParent, 0, -1);
        // Preparing the root must clear the mark on the child as well, since this case is a deep
        // one.
        if (c.prepareAfter)
            root->PrepareEvaluation(constant, nullptr);
        EXPECT_EQ(root->HasGraphChanged(), c.expectedChanged);
    }
}

TEST_F(AnimationPlayableTests, ARefusedConnectionChangesNeitherSideAndIsNoChange)
{
    auto* first = Make<AnimationMixerPlayable>();
    auto* second = Make<AnimationMixerPlayable>();
    Own(first);
    Own(second);
    auto* shared = Make<ValuesPlayable>(LeafValues{});
    Feed(first, {{shared, 1.0f}});
    // The source's only output is taken, so the link is refused and no side
    // changes.
    EXPECT_FALSE(Playable::Connect(shared, second, 0, -1));
    // Index -1 appends a slot, so a refusal has to come before the slot is added. Otherwise an
    // empty input would remain.
    EXPECT_EQ(second->GetInputCount(), 0);
    EXPECT_FALSE(second->HasGraphChanged());
}

TEST_F(AnimationPlayableTests, DestroyingATreeCutsItFromPlayablesOutsideItAndGivesEveryBlockBack)
{
    // The root is not passed to Own, because the test destroys the tree itself.
    auto* root = Make<AnimationMixerPlayable>();
    auto* layer = Make<AnimationLayerMixerPlayable>();
    Feed(root, {{layer, 1.0f}});
    Feed(layer, {{Make<ValuesPlayable>(LeafValues{}), 1.0f}, {Make<ValuesPlayable>(LeafValues{}), 1.0f}});
    // A playable of another kind feeding the tree, and one the tree feeds.
    RecordingPlayable outsider;
    // The outsider and the consumer live on the stack. Destroying the tree must cut the links to
    // them without trying to free them.
    Playable::Connect(&outsider, root, 0, -1);
    RecordingPlayable consumer;
    Playable::Connect(root, &consumer, 0, -1);
    // The tree is destroyed with its memory still allocated, so the count of live blocks also
    // covers what the playables hold.
    AllocateMemoryRecursive(root, constant);

    root->DestroyRecursive(allocator);
    EXPECT_EQ(allocator.LiveBlocks(), 0u);
    // Both objects outlive the tree, and a link left in either would point at a freed playable.
    EXPECT_EQ(outsider.GetOutput(0), nullptr);
    EXPECT_EQ(consumer.GetInput(0), nullptr);
}

} // namespace

namespace
{
using AnimationPlayableQueryTests = AnimationGraphFixture;

// A leaf that answers the queries by its number.
class NumberedLeaf final : public AnimationPlayable
{
public:
    NumberedLeaf(int number, std::vector<int>& invalidated) : m_Number(number), m_Invalidated(invalidated) {}

    void Evaluate(const EvaluationConstant&, const EvaluationInput&, EvaluationOutput&) override {}
    void CollectAnimationClips(std::vector<AnimationClip*>& clips) override
    {
        // The number is stored as a pointer so that it can be recognized later. It is compared and
        // never dereferenced.
        clips.push_back(reinterpret_cast<AnimationClip*>(uintptr_t(m_Number)));
    }
    void InvalidateMemory() override { m_Invalidated.push_back(m_Number); }

private:
    int m_Number;
    std::vector<int>& m_Invalidated;
};

TEST_F(AnimationPlayableQueryTests, QueriesReachEveryConnectedAnimationInputInInputOrder)
{
    std::vector<int> invalidated;
    auto* root = Make<AnimationMixerPlayable>();
    Own(root);
    auto* inner = Make<AnimationMixerPlayable>();
    // Slots: leaf 1, an emptied slot, a playable of another kind, the inner
    // mixer (leaves 2 and 3) of weight 0, leaf 4.
    RecordingPlayable other;
    Feed(root, {{Make<NumberedLeaf>(1, invalidated), 1.0f}, {Make<NumberedLeaf>(9, invalidated), 1.0f}});
    // Leaf 9 is destroyed after it was connected, which leaves its slot empty. A 9 in a result
    // would mean that a query still reached it.
    root->GetAnimationInput(1)->DestroyRecursive(allocator);
    Playable::Connect(&other, root, 0, -1);
    Feed(root, {{inner, 0.0f}, {Make<NumberedLeaf>(4, invalidated), 1.0f}});
    // The inner mixer gets its leaves last, yet they are expected before leaf 4: the order comes
    // from the slots and not from when the links were made.
    Feed(inner, {{Make<NumberedLeaf>(2, invalidated), 1.0f}, {Make<NumberedLeaf>(3, invalidated), 1.0f}});

    std::vector<AnimationClip*> clips;
    root->CollectAnimationClips(clips);
    // Leaves 2 and 3 sit under a weight of 0 and are still counted. A silent input is skipped in
    // evaluation but not in queries.
    ASSERT_EQ(clips.size(), 4u);
    for (size_t i = 0; i < clips.size(); ++i)
        EXPECT_EQ(reinterpret_cast<uintptr_t>(clips[i]), i + 1);
    root->InvalidateMemory();
    EXPECT_EQ(invalidated, (std::vector<int>{1, 2, 3, 4}));
}
} // namespace
