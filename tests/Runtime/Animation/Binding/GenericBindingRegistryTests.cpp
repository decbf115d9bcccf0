/*
 * Exercises the path from an attribute name to a live write: CreateGenericBinding hashes the path
 * and name into a GenericBinding, Bind resolves that against a transform into a BoundCurve, and
 * SetBoundFloatValue and GetBoundFloatValue then work on the BoundCurve alone. Dial supplies plain
 * serialized fields to bind, while FixedNameBinding stands in for a custom binding and records the
 * calls it gets. Bind answers with a value type, or -1 when nothing matches. The registry is a
 * fixture member, so registrations do not carry over from one test to the next.
 */
#include "Runtime/Animation/Binding/GenericBindingRegistry.h"
#include "Runtime/Files/Crc32.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "tests/support/HierarchyTestFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace
{
struct Tint
{
    float r = 0.0f;
    float g = 0.0f;
    static const char* GetTypeString() { return "Tint"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(r);
        TRANSFER(g);
    }
};

// A native component with one field of every kind the tables know.
class Dial : public Component
{
    ORVEX_DECLARE_CLASS(Dial, Component, 251, false)
    ORVEX_DECLARE_SERIALIZE(Dial)
public:
    Dial(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}

    float m_Speed = 0.0f;
    bool m_On = false;
    Tint m_Tint;
    int32_t m_Count = 0;
};

// The tests name fields as they are transferred here, and m_Tint.g is reached through Tint's own
// Transfer, so renaming a member means changing the attribute strings too.
template <class TransferFunction>
void Dial::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Speed);
    TRANSFER(m_On);
    // The bool takes a single byte, so the stream is brought back to its alignment before the
    // floats of m_Tint.
    transfer.Align();
    TRANSFER(m_Tint);
    TRANSFER(m_Count);
}
} // namespace

ORVEX_IMPLEMENT_SERIALIZE(Dial)

namespace
{
uint32_t Crc32Of(const char* text)
{
    // The length comes from strlen, so the terminating zero is not part of the hash. The tests use
    // this as the expected value for paths and attributes.
    return Crc32Finish(Crc32Update(Crc32Begin(), text, std::strlen(text)));
}

// Accepts one attribute name and records what it was asked to bind.
class FixedNameBinding : public IAnimationBinding
{
public:
    FixedNameBinding(const char* name, int32_t valueType) : m_Name(name), m_ValueType(valueType) {}

    float GetFloatValue(const BoundCurve&) const override { return 0.0f; }
    void SetFloatValue(const BoundCurve&, float value) const override { lastWritten = value; }
    void SetPPtrValue(const BoundCurve&, int32_t) const override {}
    int32_t GetPPtrValue(const BoundCurve&) const override { return 0; }
    bool GenerateBinding(std::string_view attribute, bool, GenericBinding& out) const override
    {
        // Set before the name is compared, so the output is touched even when the answer is false.
        // Callers must go by the return value.
        out.attribute = 7;
        return attribute == m_Name;
    }
    int32_t BindValue(Object& component, const GenericBinding&, BoundCurve& out) const override
    {
        boundComponent = &component;
        // Reads out.kind as the caller left it, which lets a test see that the registry stores the
        // custom type there before it calls BindValue.
        presetKind = out.kind;
        return m_ValueType;
    }

    // The interface methods are const, so what they record has to be mutable.
    mutable Object* boundComponent = nullptr;
    mutable int32_t presetKind = -1;
    mutable float lastWritten = 0.0f;

private:
    std::string m_Name;
    int32_t m_ValueType;
};

class GenericBindingTest : public HierarchyTest
{
protected:
    // Dial exists only in this test, so its class must be registered before Produce can make one
    // or the registry can look it up.
    void RegisterExtraClasses() override { RegisterEngineClassOf<Dial>(); }

    GenericBinding Binding(const char* path, int32_t classID, const char* attribute, bool isPPtrCurve = false)
    {
        GenericBinding binding;
        // The call's result is dropped on purpose: a name that no custom binding accepts still
        // yields a binding with customType 0, and a failure shows up later as -1 from Bind.
        m_Registry.CreateGenericBinding(path, classID, 0, attribute, isPPtrCurve, binding);
        return binding;
    }

    Dial& AddDial(Transform& transform)
    {
        Dial& dial = Produce<Dial>();
        transform.GetGameObject().AddComponentInternal(&dial);
        return dial;
    }

    GenericBindingRegistry m_Registry;
};

// The same attribute is refused for the root's own game object (empty path) and accepted for a
// child. The game object's m_Name is refused even on the child.
TEST_F(GenericBindingTest, ActiveStateBindsOnlyBelowTheRoot)
{
    Transform& root = MakeTransform("root", nullptr, Listener::kNone);
    Transform& child = MakeTransform("a", &root, Listener::kNone);
    BoundCurve bound;

    EXPECT_EQ(m_Registry.Bind(Binding("", ClassID::GameObject, "m_IsActive"), root, bound), -1);
    EXPECT_EQ(m_Registry.Bind(Binding("a", ClassID::GameObject, "m_Name"), child, bound), -1);
    ASSERT_EQ(m_Registry.Bind(Binding("a", ClassID::GameObject, "m_IsActive"), child, bound),
              kBindValueTypeBool);
    EXPECT_EQ(bound.targetObject, child.GetGameObjectPtr());

    SetBoundFloatValue(bound, 0.0f);
    EXPECT_FALSE(child.GetGameObject().IsSelfActive());
    EXPECT_EQ(GetBoundFloatValue(bound), 0.0f);
    // Any value far enough from zero counts as on, whatever its sign. Only the state is kept, so
    // -0.5 reads back as 1.
    SetBoundFloatValue(bound, -0.5f);
    EXPECT_TRUE(child.GetGameObject().IsSelfActive());
    EXPECT_EQ(GetBoundFloatValue(bound), 1.0f);
}

TEST_F(GenericBindingTest, NativeFieldsBindAtTheirOwnAddresses)
{
    Transform& root = MakeTransform("root", nullptr, Listener::kNone);
    Dial& dial = AddDial(root);
    BoundCurve speed, on, tint;

    ASSERT_EQ(m_Registry.Bind(Binding("", Dial::kClassID, "m_Speed"), root, speed), kBindValueTypeFloat);
    ASSERT_EQ(m_Registry.Bind(Binding("", Dial::kClassID, "m_On"), root, on), kBindValueTypeBool);
    // A dotted name steps into a structure. Tint holds r and then g, so the checks below that g
    // changed and r stayed 0 prove that the nested offset was added.
    ASSERT_EQ(m_Registry.Bind(Binding("", Dial::kClassID, "m_Tint.g"), root, tint), kBindValueTypeFloat);

    SetBoundFloatValue(speed, 2.5f);
    SetBoundFloatValue(on, 1.0f);
    SetBoundFloatValue(tint, 0.75f);
    EXPECT_EQ(dial.m_Speed, 2.5f);
    EXPECT_TRUE(dial.m_On);
    EXPECT_EQ(dial.m_Tint.g, 0.75f);
    EXPECT_EQ(dial.m_Tint.r, 0.0f);
    EXPECT_EQ(GetBoundFloatValue(speed), 2.5f);
    EXPECT_EQ(GetBoundFloatValue(tint), 0.75f);
    EXPECT_EQ(speed.targetObject, &dial);
}

TEST_F(GenericBindingTest, FieldsThatAreNoFloatOrBoolDoNotBind)
{
    Transform& root = MakeTransform("root", nullptr, Listener::kNone);
    AddDial(root);
    struct Case
    {
        const char* attribute;
        bool isPPtrCurve;
    };
    // Each name fails for a different reason. The last two name fields that do bind as float
    // curves, so what refuses them is the object-reference request made through BindPPtr.
    const Case cases[] = {
        {"m_Count", false},   // an int
        {"m_Tint", false},    // a structure, not a value
        {"m_Missing", false}, // no such field
        {"m_Speed", true},    // a float bound as an object-reference curve
        {"m_On", true},
    };
    for (const Case& c : cases)
    {
        BoundCurve bound;
        const GenericBinding binding = Binding("", Dial::kClassID, c.attribute, c.isPPtrCurve);
        const int32_t result =
            c.isPPtrCurve ? m_Registry.BindPPtr(binding, root, bound) : m_Registry.Bind(binding, root, bound);
        EXPECT_EQ(result, -1) << c.attribute;
        // A refused bind must leave the kind unbound, so that the record cannot be mistaken for a
        // usable one. A fresh BoundCurve per case keeps an earlier result from hiding a failure.
        EXPECT_EQ(bound.kind, kBoundCurveUnbound) << c.attribute;
    }
    BoundCurve bound;
    EXPECT_EQ(m_Registry.Bind(Binding("", ClassID::Light, "m_Intensity"), root, bound), -1)
        << "no such component";
}

TEST_F(GenericBindingTest, BoolWritesUseTheActivityThresholdAndReportChanges)
{
    Transform& root = MakeTransform("root", nullptr, Listener::kNone);
    Dial& dial = AddDial(root);
    BoundCurve on, speed;
    ASSERT_EQ(m_Registry.Bind(Binding("", Dial::kClassID, "m_On"), root, on), kBindValueTypeBool);
    ASSERT_EQ(m_Registry.Bind(Binding("", Dial::kClassID, "m_Speed"), root, speed), kBindValueTypeFloat);

    struct Case
    {
        float value;
        bool stored;
    };
    // The limit is 0.001 on the absolute value, and the limit itself still counts as off: 0.0011
    // and -0.0011 store true, 0.001 stores false.
    for (const Case c :
         {Case{0.0011f, true}, Case{-0.0011f, true}, Case{0.001f, false}, Case{0.0005f, false}})
    {
        // Starting from the opposite state makes the first write a real change, reported as true.
        // The same write again changes nothing and must report false.
        dial.m_On = !c.stored;
        EXPECT_TRUE(SetBoundFloatValue(on, c.value)) << c.value;
        EXPECT_EQ(dial.m_On, c.stored) << c.value;
        EXPECT_FALSE(SetBoundFloatValue(on, c.value)) << c.value;
    }
    EXPECT_TRUE(SetBoundFloatValue(speed, 3.0f));
    EXPECT_FALSE(SetBoundFloatValue(speed, 3.0f));
}

TEST_F(GenericBindingTest, RegistrationOutOfRangeIsRefusedWithAnError)
{
    FixedNameBinding binding("m_Glow", kBindValueTypeFloat);
    struct Case
    {
        int32_t classID;
        int32_t customType;
    };
    // Each case pairs one bad number with one that other tests register successfully (the Dial
    // class or custom type 21), so the error can only come from the bad one.
    for (const Case c : {Case{Dial::kClassID, 26}, Case{Dial::kClassID, -1}, Case{327, 21}, Case{-1, 21}})
    {
        // A new capture per case starts the count from nothing, so exactly one entry means one
        // error for this registration.
        LogCapture log;
        m_Registry.Register(c.classID, c.customType, &binding);
        const std::vector<LogCapture::Entry> entries = log.Take();
        ASSERT_EQ(entries.size(), 1u) << c.classID << " " << c.customType;
        EXPECT_EQ(entries[0].type, kLogTypeError);
    }
    EXPECT_EQ(Binding("", Dial::kClassID, "m_Glow").customType, 0) << "nothing was kept";
    // A lookup that finds nothing stays silent.
    LogCapture log;
    BoundCurve bound;
    Transform& root = MakeTransform("root", nullptr, Listener::kNone);
    EXPECT_EQ(m_Registry.Bind(Binding("", Dial::kClassID, "m_Glow"), root, bound), -1);
    EXPECT_TRUE(log.Take().empty());
}

TEST_F(GenericBindingTest, CustomBindingsServeTheirClassAndDerivedOnes)
{
    FixedNameBinding first("m_Glow", kBindValueTypeFloat);
    FixedNameBinding second("m_Glow", kBindValueTypeBool);
    FixedNameBinding onComponents("m_Shine", kBindValueTypeFloat);
    m_Registry.Register(Dial::kClassID, 21, &first);
    m_Registry.Register(Dial::kClassID, 22, &second);
    // Registered on the base class, so a Dial lookup has to go on from Dial to Component to find
    // it.
    m_Registry.Register(ClassID::Component, 23, &onComponents);

    EXPECT_EQ(Binding("", Dial::kClassID, "m_Glow").customType, 21) << "the first registered that accepts";
    EXPECT_EQ(Binding("", Dial::kClassID, "m_Shine").customType, 23) << "a base class's binding";
    EXPECT_EQ(Binding("", ClassID::Transform, "m_Glow").customType, 0);

    Transform& root = MakeTransform("root", nullptr, Listener::kNone);
    Dial& dial = AddDial(root);
    BoundCurve bound;
    // The value type tells which binding answered: first returns float, while second, which
    // accepts the same name, would have returned bool.
    ASSERT_EQ(m_Registry.Bind(Binding("", Dial::kClassID, "m_Glow"), root, bound), kBindValueTypeFloat);
    EXPECT_EQ(first.boundComponent, &dial);
    EXPECT_EQ(first.presetKind, 21);
    EXPECT_EQ(bound.binding, &first);
    // SetFloatValue returns nothing, so a write through a custom binding reports no change even
    // though the value arrives, as lastWritten shows.
    EXPECT_FALSE(SetBoundFloatValue(bound, 4.0f));
    EXPECT_EQ(first.lastWritten, 4.0f);
}

TEST_F(GenericBindingTest, AnUnregisteredBindingIsNoLongerAskedAndARegistrationCanBeRenewed)
{
    auto freed = std::make_unique<FixedNameBinding>("m_Glow", kBindValueTypeFloat);
    FixedNameBinding renewed("m_Glow", kBindValueTypeBool);
    FixedNameBinding other("m_Glow", kBindValueTypeFloat);
    m_Registry.Register(Dial::kClassID, 21, freed.get());
    // The custom type matches but the pointer does not, so this call must leave the registration
    // in place.
    m_Registry.Unregister(21, &other);
    EXPECT_EQ(Binding("", Dial::kClassID, "m_Glow").customType, 21) << "only the binding kept is forgotten";

    m_Registry.Unregister(21, freed.get());
    // Freed before the next lookup, so a pointer still held by the registry would be used after
    // its object is gone.
    freed.reset();
    EXPECT_EQ(Binding("", Dial::kClassID, "m_Glow").customType, 0) << "the freed binding is never reached";
    Transform& root = MakeTransform("root", nullptr, Listener::kNone);
    AddDial(root);
    GenericBinding stale = Binding("", Dial::kClassID, "m_Glow");
    // Created after the unregistration, this binding has customType 0. Writing 21 into it imitates
    // one that was made while the registration still stood.
    stale.customType = 21;
    BoundCurve bound;
    EXPECT_EQ(m_Registry.Bind(stale, root, bound), -1) << "a binding made before is refused";

    m_Registry.Register(Dial::kClassID, 21, &renewed);
    // Registering the same pointer twice must do no harm. The bool result below singles out
    // renewed, since other, registered on the base class, would answer with float.
    m_Registry.Register(Dial::kClassID, 21, &renewed);
    m_Registry.Register(ClassID::Component, 22, &other);
    ASSERT_EQ(m_Registry.Bind(Binding("", Dial::kClassID, "m_Glow"), root, bound), kBindValueTypeBool);
    EXPECT_EQ(bound.binding, &renewed);
}

TEST_F(GenericBindingTest, BindingHashesArePathAndAttributeCrcs)
{
    // Both hashes cover the whole text, slash and dot included. Creating the binding does not
    // check that an object-reference curve suits the field: m_Tint.r is a float, yet the flag is
    // stored as asked.
    const GenericBinding binding = Binding("a/b", Dial::kClassID, "m_Tint.r", true);
    EXPECT_EQ(binding.path, Crc32Of("a/b"));
    EXPECT_EQ(binding.attribute, Crc32Of("m_Tint.r"));
    EXPECT_EQ(binding.isPPtrCurve, 1);
    // A CRC over no bytes is 0, so the root's own path is always 0.
    EXPECT_EQ(Binding("", Dial::kClassID, "m_Speed").path, 0u);
}
} // namespace
