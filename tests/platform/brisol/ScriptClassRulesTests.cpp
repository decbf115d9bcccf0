// The mistakes a script-class author can make that are caught when the class
// registers or runs, and the rules that make the obvious code correct.

#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Collector.h"
#include "platform/brisol/Delegate.h"
#include "platform/brisol/Finalizers.h"
#include "platform/brisol/Invoke.h"
#include "platform/brisol/Registration.h"
#include "platform/brisol/String.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace brisol::testing
{
namespace
{

// A link owns the next one through a counted reference, so dropping the head releases the chain
// link by link.
class ChainLink : public Object
{
    BRISOL_CLASS(ChainLink, Object)

public:
    Ref<ChainLink> next;
};

BRISOL_REGISTER(ChainLink, "RuleTests", "Rules")
void ChainLink::Bind(ClassBuilder<ChainLink>& c)
{
    c.Field("next", &ChainLink::next);
}

TEST(ScriptClassRules, ReleasingAVeryLongChainDoesNotDeepenTheStack)
{
    // Large enough that freeing the links by nested calls, one inside another, would be likely to
    // exhaust the stack.
    constexpr int kLinks = 200000;
    Ref<ChainLink> head = New<ChainLink>();
    ChainLink* tail = head.Get();
    for (int index = 1; index < kLinks; ++index)
    {
        tail->next = New<ChainLink>();
        tail = tail->next.Get();
    }
    // The tail is now held twice, by the link before it and by observer. When the count falls to
    // 1, the link before it has been freed, which shows that the release ran the whole length of
    // the chain.
    Ref<ChainLink> observer = tail;
    EXPECT_EQ(observer->GetRefCount(), 2);
    head = nullptr;
    EXPECT_EQ(observer->GetRefCount(), 1) << "every link before the tail was freed";

    // The same length closed into a ring: only the collector frees it.
    Ref<ChainLink> ring = New<ChainLink>();
    tail = ring.Get();
    for (int index = 1; index < kLinks; ++index)
    {
        tail->next = New<ChainLink>();
        tail = tail->next.Get();
    }
    // Once the ring is closed, each link is held by the one before it, so giving up the outside
    // reference brings no count to zero.
    tail->next = ring;
    const size_t trackedBefore = TrackedObjects::Count();
    ring = nullptr;
    EXPECT_GE(CollectGarbage(), static_cast<size_t>(kLinks));
    // The link kept by observer is tracked before and after the collection, so it cancels out and
    // the difference is the ring alone.
    EXPECT_EQ(TrackedObjects::Count(), trackedBefore - kLinks);
}

// A parent whose fields its ctor() sets, and a child whose ctor() reads them.
class Vehicle : public Object
{
    BRISOL_CLASS(Vehicle, Object)

public:
    void ctor()
    {
        wheels = 4;
        ++constructions;
    }

    // Starts at 0 and becomes 4 in ctor(), so a child that reads it can tell whether the parent's
    // ctor() has already run.
    int32_t wheels = 0;
    Ref<Object> cargo;
    // Counts across the whole run, so a test compares it with a value read just before instead of
    // expecting a fixed number.
    static inline int constructions = 0;
};

class Truck : public Vehicle
{
    BRISOL_CLASS(Truck, Vehicle)

public:
    // Gives 2 when Vehicle's ctor() has set wheels to 4, and 0 if it has not run yet.
    void ctor() { axles = wheels / 2; }
    // With a load of 3 this gives 4 / 2 + 3 = 5. The parent's ctor() without arguments still runs
    // first, although this one takes an argument.
    void ctor(int32_t load) { axles = wheels / 2 + load; }

    int32_t axles = 0;
};

// Declares no ctor() of its own: the parent's runs once.
class Van : public Vehicle
{
    BRISOL_CLASS(Van, Vehicle)
};

BRISOL_REGISTER(Vehicle, "RuleTests", "Rules")
void Vehicle::Bind(ClassBuilder<Vehicle>& c)
{
    c.Field("wheels", &Vehicle::wheels);
    c.Field("cargo", &Vehicle::cargo);
}

BRISOL_REGISTER(Truck, "RuleTests", "Rules")
void Truck::Bind(ClassBuilder<Truck>& c)
{
    c.Field("axles", &Truck::axles);
}

BRISOL_REGISTER(Van, "RuleTests", "Rules")
void Van::Bind(ClassBuilder<Van>&) {}

TEST(ScriptClassRules, ConstructorsChainFromTheOutermostParent)
{
    EXPECT_EQ(New<Truck>()->axles, 2);
    EXPECT_EQ(New<Truck>(3)->axles, 5) << "a ctor with arguments runs after the parent's ctor()";

    // NewObject and RunDefaultConstructor do in two steps what New does in one, and the parent's
    // ctor() has to run first on this path as well. A null result means that no exception was
    // raised.
    Ref<Object> made = NewObject(Truck::StaticClass());
    ASSERT_TRUE(RunDefaultConstructor(made.Get()).IsNull());
    EXPECT_EQ(static_cast<Truck*>(made.Get())->wheels, 4);
    EXPECT_EQ(static_cast<Truck*>(made.Get())->axles, 2);

    const int before = Vehicle::constructions;
    Ref<Van> van = New<Van>();
    EXPECT_EQ(van->wheels, 4);
    EXPECT_EQ(Vehicle::constructions, before + 1) << "an inherited ctor() runs once";
}

// Registers the parent's reference field again, as a Bind copied from the
// parent would.
void BindCargoAgain(ClassBuilder<Truck>& c)
{
    // The first registration is accepted. The next repeats a member that Vehicle has registered,
    // and the last repeats axles under a new name, so duplicates are recognised by the member
    // itself and not by its name.
    c.Field("axles", &Truck::axles);
    c.Field("cargo", &Truck::cargo);
    c.Field("axlesAgain", &Truck::axles);
}

TEST(ScriptClassRules, AFieldRegisteredTwiceIsRefusedWithAMessage)
{
    LogCapture log;
    ClassSlot slot;
    const Class* klass =
        ClassBuilder<Truck>::Build("RuleTests", "Rules", "TruckBoundTwice", &BindCargoAgain, slot, false);
    // Of the three registrations one field remains. Each refused one leaves its own error in the
    // log, in the order in which they were made.
    ASSERT_EQ(klass->GetFields().size(), 1u);
    EXPECT_STREQ(klass->GetFields()[0].name, "axles");
    const std::vector<LogCapture::Entry> entries = log.Take();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].message, "Field 'cargo' of class 'Rules.TruckBoundTwice' is the member already "
                                  "registered as 'cargo' of class 'Rules.Vehicle'; it is not registered again.");
    EXPECT_EQ(entries[0].type, kLogTypeError);
    EXPECT_NE(entries[1].message.find("'axlesAgain'"), std::string::npos);
}

TEST(ScriptClassRules, ASecondClassOfTheSameNameIsReportedAndTheFirstStaysFound)
{
    LogCapture log;
    ClassSlot slot;
    // Builds a second class from Van's type under the name that Truck already has in the same
    // image and namespace.
    ClassBuilder<Van>::Build("RuleTests", "Rules", "Truck", [](ClassBuilder<Van>&) {}, slot);
    const std::vector<LogCapture::Entry> entries = log.Take();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].message, "Class 'Rules.Truck' is registered twice in image 'RuleTests'; the second one "
                                  "cannot be found by name.");
    // The lookup by name still gives the class registered first, so the clash does not redirect
    // existing users of the name.
    EXPECT_EQ(FindClass(GetImageByName("RuleTests"), "Rules", "Truck"), Truck::StaticClass());
}

// An abstract class registers fields and methods; calls reach the override.
class Shape : public Object
{
    BRISOL_CLASS(Shape, Object)

public:
    virtual float Area() = 0;
    float scale = 0;
};

class Square : public Shape
{
    BRISOL_CLASS(Square, Shape)

public:
    // Sets the field inherited from Shape; Area() then returns 3 * 3 = 9.
    void ctor() { scale = 3; }
    float Area() override { return scale * scale; }
};

BRISOL_REGISTER(Shape, "RuleTests", "Rules")
void Shape::Bind(ClassBuilder<Shape>& c)
{
    c.Flags(kClassAbstract);
    c.Field("scale", &Shape::scale);
    c.Method<&Shape::Area>("Area");
}

BRISOL_REGISTER(Square, "RuleTests", "Rules")
void Square::Bind(ClassBuilder<Square>&) {}

TEST(ScriptClassRules, AnAbstractClassRegistersFieldsAndMethods)
{
    const Field* scale = Shape::StaticClass()->FindField("scale");
    ASSERT_NE(scale, nullptr);
    Ref<Square> square = New<Square>();
    // The offset stored at registration must equal the real distance of the member from the start
    // of the object. It is measured on a Square because a Shape cannot be created.
    EXPECT_EQ(reinterpret_cast<char*>(&square->scale) - reinterpret_cast<char*>(square.Get()),
              static_cast<std::ptrdiff_t>(scale->offset));
    EXPECT_TRUE(NewObject(Shape::StaticClass()).IsNull());
    Ref<Exception> exception;
    // The method is looked up on Shape but called on a Square, so the call has to go through
    // virtual dispatch to reach the override. The float result comes back boxed.
    Ref<Object> area = Invoke(FindMethod(Shape::StaticClass(), "Area"), square.Get(), nullptr, &exception);
    ASSERT_TRUE(exception.IsNull());
    EXPECT_EQ(*Unbox<float>(area.Get()), 9.0f);
}

// Delegates: a bound method must match the delegate's Invoke, which is
// registered without being named.
class NumberHandler : public DelegateType<void, int32_t>
{
    BRISOL_CLASS(NumberHandler, MulticastDelegate)
};

// Derives from MulticastDelegate directly and not from DelegateType, so it has no Invoke whose
// signature a method could be checked against.
class BareDelegate : public MulticastDelegate
{
    BRISOL_CLASS(BareDelegate, MulticastDelegate)
};

class Listener : public Object
{
    BRISOL_CLASS(Listener, Object)

public:
    // The two methods differ in parameter type but both take one argument, so counting arguments
    // is not enough to tell which one fits NumberHandler.
    void TakeNumber(int32_t value) { total += value; }
    void TakeText(Ref<String> text) { total += text->GetLength(); }
    int32_t total = 0;
};

BRISOL_REGISTER(NumberHandler, "RuleTests", "Rules")
void NumberHandler::Bind(ClassBuilder<NumberHandler>&) {}

BRISOL_REGISTER(BareDelegate, "RuleTests", "Rules")
void BareDelegate::Bind(ClassBuilder<BareDelegate>&) {}

BRISOL_REGISTER(Listener, "RuleTests", "Rules")
void Listener::Bind(ClassBuilder<Listener>& c)
{
    c.Method<&Listener::TakeNumber>("TakeNumber");
    c.Method<&Listener::TakeText>("TakeText");
}

TEST(ScriptClassRules, DelegatesAlwaysCheckTheBoundSignature)
{
    ASSERT_NE(FindMethod(NumberHandler::StaticClass(), "Invoke", 1), nullptr);
    Ref<Listener> listener = New<Listener>();
    MakeDelegate<NumberHandler, &Listener::TakeNumber>(listener)->Invoke(5);
    EXPECT_EQ(listener->total, 5);

    // Invoke passes an int32_t and TakeText expects a String reference. The mismatch is raised
    // when the delegate is made, before anything can call it.
    EXPECT_THROW((MakeDelegate<NumberHandler, &Listener::TakeText>(listener)), ScriptException);
    const Method* takeNumber = FindMethod(Listener::StaticClass(), "TakeNumber");
    try
    {
        // Here the method is given at run time, so the class can be checked only when the delegate
        // is created. Reaching the next line means that nothing was raised.
        NewDelegate(BareDelegate::StaticClass(), listener, takeNumber);
        ADD_FAILURE() << "a delegate class without Invoke bound a method";
    }
    catch (const ScriptException& raised)
    {
        EXPECT_EQ(raised.GetException()->GetClass(), ArgumentException::StaticClass());
        EXPECT_EQ(raised.GetException()->GetMessageUTF8(), "Delegate type 'Rules.BareDelegate' has no Invoke method.");
    }
}

TEST(ScriptClassRules, ADestroyedObjectEqualsNullAsItTestsFalse)
{
    Ref<ChainLink> link = New<ChainLink>();
    EXPECT_FALSE(link == nullptr);
    // Marks the object without releasing it. From here on, comparison with null and the test as a
    // bool treat the link as null, while IsNull() looks at the reference itself and still finds an
    // object.
    link->MarkDestroyed();
    EXPECT_TRUE(link == nullptr);
    EXPECT_FALSE(link != nullptr);
    EXPECT_FALSE(static_cast<bool>(link));
    EXPECT_FALSE(link.IsNull()) << "the object is still there for its fields";
}

class Favourites : public Object
{
    BRISOL_CLASS(Favourites, Object)

public:
    int32_t picks = 0;
    // Holds a function that makes the object, not a finished object, so that a reset can run it
    // again and store a new one.
    static inline ClassStatic<Ref<Favourites>> s_Shared{[] { return New<Favourites>(); }};
};

BRISOL_REGISTER(Favourites, "RuleTests", "Rules")
void Favourites::Bind(ClassBuilder<Favourites>&) {}

TEST(ScriptClassRules, ResettingStaticsRunsAnObjectsInitialiserAgain)
{
    ResetClassStatics();
    Favourites* before = Favourites::s_Shared->Get();
    (*Favourites::s_Shared)->picks = 7;
    ResetClassStatics();
    ASSERT_FALSE(Favourites::s_Shared->IsNull());
    EXPECT_NE(Favourites::s_Shared->Get(), before);
    // The 7 written before the reset belonged to the old object; a new one starts again from 0.
    EXPECT_EQ((*Favourites::s_Shared)->picks, 0);
}

class TempFile : public Object
{
    BRISOL_CLASS(TempFile, Object)

public:
    // The body is empty because declaring the method is what matters: it gets bound and has the
    // class's objects registered for finalization.
    void Finalize() {}
};

BRISOL_REGISTER(TempFile, "RuleTests", "Rules")
void TempFile::Bind(ClassBuilder<TempFile>&) {}

TEST(ScriptClassRules, AClassThatDeclaresAFinalizerHasItsObjectsRegistered)
{
    ASSERT_NE(FindMethod(TempFile::StaticClass(), "Finalize", 0), nullptr) << "bound without being named";
    Ref<TempFile> file = New<TempFile>();
    EXPECT_TRUE(IsRegisteredForFinalize(file.Get()));
    // Registration happens when the object is allocated, so an object made without running a
    // constructor is registered as well.
    Ref<Object> bare = NewObject(TempFile::StaticClass());
    EXPECT_TRUE(IsRegisteredForFinalize(bare.Get()));
    // ChainLink declares no Finalize, so its objects stay unregistered.
    EXPECT_FALSE(IsRegisteredForFinalize(New<ChainLink>().Get()));
    SuppressFinalize(file.Get());
    SuppressFinalize(bare.Get());
}

// Message methods are bound when declared, even when Bind forgets them; an
// inherited one stays the parent's, and a static one is not a message.
class Mover : public Object
{
    BRISOL_CLASS(Mover, Object)

public:
    // Adds 1 where FastMover's LateUpdate adds 10, so the total shows which of the two ran and how
    // often.
    void Update() { ++updates; }
    static void Awake() {}
    int32_t updates = 0;
    Ref<Object> lastOther;

private:
    // Messages are usually private in script code.
    void OnTriggerEnter(Ref<Object> other) { lastOther = other; }
};

// Declares one message of its own and inherits Update, which separates what is bound on this class
// from what is found through its parent.
class FastMover : public Mover
{
    BRISOL_CLASS(FastMover, Mover)

public:
    void LateUpdate() { updates += 10; }
};

BRISOL_REGISTER(Mover, "RuleTests", "Rules")
void Mover::Bind(ClassBuilder<Mover>& c)
{
    // Update is also bound because it is declared, so naming it here must not lead to a second
    // entry.
    c.Method<&Mover::Update>("Update");
}

BRISOL_REGISTER(FastMover, "RuleTests", "Rules")
void FastMover::Bind(ClassBuilder<FastMover>&) {}

TEST(ScriptClassRules, DeclaredMessageMethodsAreBoundOnce)
{
    const Class* mover = Mover::StaticClass();
    int updates = 0;
    // Counts by name over the class's own method list, since a lookup would return one method and
    // hide a duplicate.
    for (const Method& method : mover->GetMethods())
        updates += std::string(method.name) == "Update";
    EXPECT_EQ(updates, 1) << "named in Bind and declared: one method";
    // OnTriggerEnter is private and is not named in Bind, and it is bound all the same.
    EXPECT_NE(FindMethod(mover, "OnTriggerEnter", 1, kMethodSearchThisClassOnly), nullptr);
    EXPECT_EQ(FindMethod(mover, "Awake"), nullptr);

    const Class* fast = FastMover::StaticClass();
    EXPECT_NE(FindMethod(fast, "LateUpdate", 0, kMethodSearchThisClassOnly), nullptr);
    // The search is limited to FastMover, so finding nothing shows that the inherited Update was
    // not bound a second time on the child.
    EXPECT_EQ(FindMethod(fast, "Update", 0, kMethodSearchThisClassOnly), nullptr);

    Ref<FastMover> object = New<FastMover>();
    Ref<Exception> exception;
    // The call by name goes on to the parent to find Update. Together with LateUpdate it gives 1 +
    // 10 = 11, so each ran once.
    InvokeByName(object.Get(), "Update", nullptr, 0, &exception);
    InvokeByName(object.Get(), "LateUpdate", nullptr, 0, &exception);
    EXPECT_EQ(object->updates, 11);
}

} // namespace
} // namespace brisol::testing
