/*
 * Checks that references stored inside value types are counted, traced by the collector and
 * compared by what they refer to. Tag, Label, Note and Shelf put a reference directly in a value,
 * one value deeper, beside a number, and in an object's field. The fixture counts live GraphNodes
 * against a baseline, so a reference that is dropped too early or kept too long shows up as a
 * wrong LiveNodes() value. TagOf builds the values that the tests then box, store in arrays or
 * link into cycles.
 */
#include "CollectorFixtures.h"

#include "platform/brisol/Array.h"
#include "platform/brisol/Boxing.h"
#include "platform/brisol/Collector.h"
#include "platform/brisol/Equality.h"
#include "platform/brisol/String.h"

#include <gtest/gtest.h>

namespace brisol::testing
{

// A value type holding a reference, and one that holds it a level deeper.
struct Tag
{
    BRISOL_CLASS(Tag, void)

public:
    Ref<GraphNode> node;
    int32_t weight = 0;
};

struct Label
{
    BRISOL_CLASS(Label, void)

public:
    int32_t order = 0;
    // With order in front, the reference does not start at Label's first byte; reaching it from a
    // Shelf takes the offsets of label, tag and node together.
    Tag tag;
};

struct Note
{
    BRISOL_CLASS(Note, void)

public:
    Ref<String> text;
    int32_t weight = 0;
};

// An object with a value-type field that holds a reference.
class Shelf : public Object
{
    BRISOL_CLASS(Shelf, Object)

public:
    Label label;
};

BRISOL_REGISTER(Tag, "CollectorTests", "Graph")
void Tag::Bind(ClassBuilder<Tag>& c)
{
    c.Field("node", &Tag::node);
    c.Field("weight", &Tag::weight);
}

BRISOL_REGISTER(Label, "CollectorTests", "Graph")
void Label::Bind(ClassBuilder<Label>& c)
{
    c.Field("order", &Label::order);
    c.Field("tag", &Label::tag);
}

BRISOL_REGISTER(Note, "CollectorTests", "Graph")
void Note::Bind(ClassBuilder<Note>& c)
{
    c.Field("text", &Note::text);
    c.Field("weight", &Note::weight);
}

BRISOL_REGISTER(Shelf, "CollectorTests", "Graph")
void Shelf::Bind(ClassBuilder<Shelf>& c)
{
    c.Field("label", &Shelf::label);
}

namespace
{

class ReferenceValueTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Cycles left by earlier tests must go before the baseline is read. Freed later, they
        // would lower s_Live below the baseline and make LiveNodes() wrong.
        CollectGarbage();
        m_LiveBefore = GraphNode::s_Live.load();
    }
    void TearDown() override
    {
        CollectGarbage();
        EXPECT_EQ(GraphNode::s_Live.load(), m_LiveBefore) << "a test leaked nodes";
    }
    int LiveNodes() const { return GraphNode::s_Live.load() - m_LiveBefore; }

    // The parameter is moved into the tag, so the tag takes over its count and a node passed as a
    // temporary ends with a single owner. The weight of 7 lets a test see that plain data travels
    // along with the reference.
    static Tag TagOf(Ref<GraphNode> node)
    {
        Tag tag;
        tag.node = std::move(node);
        tag.weight = 7;
        return tag;
    }

    int m_LiveBefore = 0;
};

TEST_F(ReferenceValueTest, ABoxAndItsCopiesKeepTheReferenceAlive)
{
    Ref<Object> box = Box(TagOf(New<GraphNode>()));
    ASSERT_EQ(LiveNodes(), 1) << "the box alone holds the node";
    EXPECT_EQ(Unbox<Tag>(box.Get())->weight, 7);

    // The copy has to be made while the box still exists; once the box is gone, the count of 1
    // below is the copy's own.
    Tag copy = UnboxOrRaise<Tag>(box.Get());
    box = nullptr;
    EXPECT_EQ(LiveNodes(), 1) << "an unboxed copy counts its own reference";
    EXPECT_EQ(copy.node->GetRefCount(), 1);
    copy.node = nullptr;
    EXPECT_EQ(LiveNodes(), 0);
}

TEST_F(ReferenceValueTest, ArrayElementsHoldTheirReferencesUntilOverwrittenOrFreed)
{
    Ref<Array> array = NewArray(ClassOf<Tag>(), 3);
    {
        // The box lives in its own scope, so after the brace the node is held by elements 0 and 2
        // alone.
        Ref<Object> box = Box(TagOf(New<GraphNode>()));
        array->SetObject(0, box.Get());
        array->SetObject(2, box.Get());
    }
    ASSERT_EQ(LiveNodes(), 1);
    EXPECT_EQ(array->At<Tag>(1).node, nullptr) << "new elements are empty values";

    Ref<Object> element = array->GetObject(2);
    EXPECT_EQ(Unbox<Tag>(element.Get())->node, array->At<Tag>(0).node);
    // The boxed element holds a reference too. Kept any longer, it would leave a node alive after
    // the array is freed.
    element = nullptr;

    // Overwriting element 0 with an empty Tag releases that element's reference, leaving element 2
    // as the node's last owner.
    array->SetObject(0, Box(Tag{}).Get());
    EXPECT_EQ(LiveNodes(), 1) << "the other element still holds the node";
    array = nullptr;
    EXPECT_EQ(LiveNodes(), 0);
}

// Each case closes a cycle node -> container -> node through a reference
// held inside a value; the collector frees it only if it sees that reference.
TEST_F(ReferenceValueTest, TheCollectorSeesReferencesInsideValues)
{
    struct Case
    {
        const char* container;
        Ref<Object> (*close)(const Ref<GraphNode>& node);
    };
    const Case cases[] = {
        {"box", [](const Ref<GraphNode>& node) { return Box(TagOf(node)); }},
        {"array",
         [](const Ref<GraphNode>& node)
         {
             Ref<Array> array = NewArray(ClassOf<Tag>(), 2);
             // The node goes into the second element, so a trace that stopped after the first one
             // would miss it.
             array->At<Tag>(1) = TagOf(node);
             return Ref<Object>(array.Get());
         }},
        {"nested value field",
         [](const Ref<GraphNode>& node)
         {
             Ref<Shelf> shelf = New<Shelf>();
             shelf->label.tag = TagOf(node);
             return Ref<Object>(shelf.Get());
         }},
    };
    for (const Case& testCase : cases)
    {
        SCOPED_TRACE(testCase.container);
        {
            Ref<GraphNode> node = New<GraphNode>();
            Ref<Object> container = testCase.close(node);
            // This closes the cycle: the container's value refers to the node, and the node now
            // refers to the container.
            node->other = container;
            ASSERT_EQ(CollectGarbage(), 0u) << "both are held from outside";

            node = nullptr;
            CollectGarbage();
            EXPECT_EQ(LiveNodes(), 1) << "the held container keeps the node reachable";
        }
        EXPECT_EQ(LiveNodes(), 1) << "counting alone cannot free the cycle";
        // Two objects are freed, the node and its container. The Tag inside the container is a
        // value and adds nothing to the count.
        EXPECT_EQ(CollectGarbage(), 2u);
        EXPECT_EQ(LiveNodes(), 0);
    }
}

// Equal texts in distinct strings make equal values; a byte comparison of
// the references would tell them apart.
TEST_F(ReferenceValueTest, ValuesHoldingReferencesCompareByWhatTheyReference)
{
    const auto note = [](const char* text, int32_t weight)
    {
        Note made;
        made.text = text == nullptr ? nullptr : NewStringFromUTF8(text);
        made.weight = weight;
        return made;
    };
    const Note a = note("shelf", 3);
    const Note b = note("shelf", 3);
    // The strings must be distinct objects, or comparing the references themselves would also pass
    // the checks below.
    ASSERT_NE(a.text, b.text);
    EXPECT_TRUE(ValueEquals(a, b));
    EXPECT_EQ(ValueHashCode(a), ValueHashCode(b));
    EXPECT_TRUE(ObjectEquals(Box(a).Get(), Box(b).Get()));
    EXPECT_EQ(ObjectHashCode(Box(a).Get()), ObjectHashCode(Box(b).Get()));

    // One field differs at a time, first the weight and then the text, so neither can be left out
    // of the comparison. The null text covers both null against a string and null against null.
    EXPECT_FALSE(ValueEquals(a, note("shelf", 4)));
    EXPECT_FALSE(ValueEquals(a, note("shelves", 3)));
    EXPECT_FALSE(ObjectEquals(Box(a).Get(), Box(note(nullptr, 3)).Get()));
    EXPECT_TRUE(ValueEquals(note(nullptr, 3), note(nullptr, 3)));
}

} // namespace
} // namespace brisol::testing
