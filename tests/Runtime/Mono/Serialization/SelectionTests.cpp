/*
 * Checks which fields of a script class are serialized and which are passed over. Each test makes
 * an instance, lets FieldNames generate its type tree and flatten it to names, and compares these
 * with the expected list, order included. The C++ members are all public; the visibility, flags
 * and attributes under test are given in the Bind functions. Where messages matter, a
 * ScriptFieldLogCapture made before the tree shows whether a field was dropped silently.
 */
#include "ScriptFieldTest.h"

#include "platform/brisol/Delegate.h"
#include "platform/brisol/Event.h"
#include "platform/brisol/GenericClass.h"

namespace
{

// Serves as the type of the callback and changed fields, both of which are left out. It has no
// fields of its own, so its Bind is empty.
class Changed : public brisol::DelegateType<void, int32_t>
{
    BRISOL_CLASS(Changed, brisol::MulticastDelegate)
};

class Selection : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(Selection, OrvexEngine::MonoBehaviour)
public:
    int32_t shown = 0;
    int32_t hidden = 0;
    int32_t marked = 0;
    int32_t shared = 0;
    int32_t fixed = 0;
    int32_t transient = 0;
    int32_t dotted = 0;
    brisol::Ref<Changed> callback;
    brisol::Event<Changed> changed;
    // Kept, unlike Node::next, although it is also of its own class: a MonoBehaviour is stored as
    // a reference of 12 bytes and not in place, so nothing nests.
    brisol::Ref<Selection> self;
};

class HiddenBase : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(HiddenBase, OrvexEngine::MonoBehaviour)
public:
    int32_t baseHidden = 0;
    int32_t baseShown = 0;
};

// Serializes its own private fields, not those of its base.
class OpenDerived : public HiddenBase
{
    BRISOL_CLASS(OpenDerived, HiddenBase)
public:
    int32_t derivedHidden = 0;
};

// A list node: its field of its own class is left out without a word.
class Node : public brisol::Object
{
    BRISOL_CLASS(Node, brisol::Object)
public:
    int32_t value = 0;
    // A Node is described in place, inside the object that holds it, so following this field would
    // nest Node in Node without end.
    brisol::Ref<Node> next;
};

// Serializable, yet generic: a field of it is left out like the node's
// field of its own class.
template <typename T>
class Slot : public brisol::Object
{
    BRISOL_CLASS(Slot, brisol::Object)
public:
    T value{};
};
// By .NET naming, the ending of the last name gives the number of type parameters, here one.
BRISOL_REGISTER_GENERIC(Slot, "Bilm", "Game", "Slot`1")
template <typename T>
void Slot<T>::Bind(brisol::ClassBuilder<Slot>& c)
{
    // With this flag set, being generic is what remains to keep the field out.
    c.Flags(brisol::kClassSerializable);
    c.Field("value", &Slot::value);
}

class HoldsNode : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(HoldsNode, OrvexEngine::MonoBehaviour)
public:
    brisol::Ref<Node> node;
    brisol::Ref<OrvexEngine::AnimationCurve> curve;
    brisol::Ref<brisol::ArrayOf<brisol::Ref<brisol::ArrayOf<int32_t>>>> jagged;
    brisol::Ref<brisol::ArrayOf<brisol::Ref<brisol::Object>>> objects;
    brisol::Ref<brisol::List<brisol::Ref<brisol::List<int32_t>>>> lists;
    Game::ShortEnum shortEnum = Game::ShortEnum::Zero;
    brisol::Ref<Slot<int32_t>> slot;
};

BRISOL_REGISTER(Changed, "Bilm", "Game")
void Changed::Bind(brisol::ClassBuilder<Changed>&) {}

BRISOL_REGISTER(Selection, "Bilm", "Game")
void Selection::Bind(brisol::ClassBuilder<Selection>& c)
{
    // Without flags a field counts as public, so shown is kept. Both hidden and marked are
    // private, and the attribute is what brings marked in.
    c.Field("shown", &Selection::shown);
    c.Field("hidden", &Selection::hidden, brisol::kFieldPrivate);
    c.Field("marked", &Selection::marked, brisol::kFieldPrivate).Attribute<OrvexEngine::SerializeField>();
    // The next three are each left out for one extra flag on a public field: static, init-only or
    // not serialized.
    c.Field("shared", &Selection::shared, brisol::kFieldPublic | brisol::kFieldStatic);
    c.Field("fixed", &Selection::fixed, brisol::kFieldPublic | brisol::kFieldInitOnly);
    c.Field("transient", &Selection::transient, brisol::kFieldPublic | brisol::kFieldNotSerialized);
    // Same type and flags as shown, so only the name sets this field apart, and it is left out.
    c.Field("<dotted>k__Backing.Field", &Selection::dotted);
    c.Field("callback", &Selection::callback);
    c.Field("changed", &Selection::changed);
    c.Field("self", &Selection::self);
}

BRISOL_REGISTER(HiddenBase, "Bilm", "Game")
void HiddenBase::Bind(brisol::ClassBuilder<HiddenBase>& c)
{
    // Stays out even for an OpenDerived instance, because the attribute there does not reach up to
    // this class.
    c.Field("baseHidden", &HiddenBase::baseHidden, brisol::kFieldPrivate);
    c.Field("baseShown", &HiddenBase::baseShown);
}

BRISOL_REGISTER(OpenDerived, "Bilm", "Game")
void OpenDerived::Bind(brisol::ClassBuilder<OpenDerived>& c)
{
    c.Attribute<OrvexEngine::SerializePrivateVariables>();
    c.Field("derivedHidden", &OpenDerived::derivedHidden, brisol::kFieldPrivate);
}

BRISOL_REGISTER(Node, "Bilm", "Game")
void Node::Bind(brisol::ClassBuilder<Node>& c)
{
    c.Flags(brisol::kClassSerializable);
    c.Field("value", &Node::value).Field("next", &Node::next);
}

BRISOL_REGISTER(HoldsNode, "Bilm", "Game")
void HoldsNode::Bind(brisol::ClassBuilder<HoldsNode>& c)
{
    c.Field("node", &HoldsNode::node).Field("curve", &HoldsNode::curve).Field("jagged", &HoldsNode::jagged);
    c.Field("objects", &HoldsNode::objects).Field("lists", &HoldsNode::lists);
    c.Field("shortEnum", &HoldsNode::shortEnum).Field("slot", &HoldsNode::slot);
}

using SelectionTest = ScriptFieldTest;

// The names of the root's children, nested ones after a dot.
std::vector<std::string> FieldNames(brisol::Object* instance)
{
    TypeTree tree;
    ScriptFieldTest::GenerateTree(instance, tree);
    std::vector<std::string> names;
    // Node 0 is the root, which stands for the script class itself and is no field.
    for (uint32_t index = 1; index < tree.NodeCount(); ++index)
    {
        const TypeTreeIterator node(&tree, index);
        // Level 1 gives the fields and level 2 their children; deeper nodes are skipped. A father
        // of 12 bytes is taken for a reference, whose file id and path id are not wanted here. A
        // Vector3 is 12 bytes too, so its x, y and z would also be missing from the list.
        if (node.GetNode().m_Level == 1)
            names.emplace_back(node.GetName());
        else if (node.GetNode().m_Level == 2 && node.Father().GetNode().m_ByteSize != 12)
            names.push_back(std::string(node.Father().GetName()) + "." + node.GetName());
    }
    return names;
}

TEST_F(SelectionTest, PublicAndMarkedFieldsTakePartAndNothingElse)
{
    ScriptFieldLogCapture log;
    // The Ref is a temporary that lives until the end of the full expression, so it is still there
    // while FieldNames uses the raw pointer.
    EXPECT_EQ(FieldNames(Make<Selection>().Get()), (std::vector<std::string>{"shown", "marked", "self"}));
    EXPECT_TRUE(log.messages().empty());
}

TEST_F(SelectionTest, SerializePrivateVariablesReachesOnlyTheClassCarryingIt)
{
    // Fields of the base come before those of the derived class.
    EXPECT_EQ(FieldNames(Make<OpenDerived>().Get()),
              (std::vector<std::string>{"baseShown", "derivedHidden"}));
}

TEST_F(SelectionTest, UnservedTypesAreLeftOutSilentlyExceptUnsupportedEnums)
{
    ScriptFieldLogCapture log;
    // The node's own-class field, arrays of arrays, of plain objects, lists
    // of lists, a short enum, a generic class; the curve is stored in its own
    // form.
    EXPECT_EQ(FieldNames(Make<HoldsNode>().Get()),
              (std::vector<std::string>{"node", "node.value", "curve", "curve.m_Curve", "curve.m_PreInfinity",
                                        "curve.m_PostInfinity", "curve.m_RotationOrder"}));
    // Six fields are missing above, node.next among them, but only the enum gives a message.
    EXPECT_EQ(log.messages(),
              (std::vector<std::string>{
                  "Unsupported enum type 'ShortEnum' used for field 'shortEnum' in class 'HoldsNode'"}));
}

} // namespace
