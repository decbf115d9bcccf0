/*
 * Registers the sample classes and the enum under "Bilm" and "Zoo", with the fields and methods
 * that can be reached by name. Invoke0 lets one method call another through that registration.
 */
#include "TestClasses.h"

#include "platform/brisol/Invoke.h"

namespace brisol::testing
{

BRISOL_REGISTER(CountedTarget, "Bilm", "Zoo")
void CountedTarget::Bind(ClassBuilder<CountedTarget>&) {}

BRISOL_REGISTER(Animal, "Bilm", "Zoo")
void Animal::Bind(ClassBuilder<Animal>& c)
{
    c.Field("legs", &Animal::legs);
    // Private only in the registration; the C++ member is public.
    c.Field("friendAnimal", &Animal::friendAnimal, kFieldPrivate);
    c.Method<&Animal::Speak>("Speak");
    // Both overloads share one name, and the casts choose between them. Once registered, they
    // differ in their parameter count, two against one.
    c.Method<static_cast<int32_t (Animal::*)(int32_t, int32_t)>(&Animal::Add)>("Add");
    c.Method<static_cast<int32_t (Animal::*)(int32_t)>(&Animal::Add)>("Add");
    c.Method<&Animal::Fail>("Fail");
    c.Method<&Animal::CallFail>("CallFail");
    c.Method<&Animal::CountCalls>("CountCalls");
}

BRISOL_REGISTER(Point, "Bilm", "Zoo")
void Point::Bind(ClassBuilder<Point>& c)
{
    c.Field("x", &Point::x);
    c.Field("y", &Point::y);
}

BRISOL_REGISTER(Dog, "Bilm", "Zoo")
void Dog::Bind(ClassBuilder<Dog>& c)
{
    c.Method<&Dog::Speak>("Speak");
    c.Method<&Dog::Add>("Add");
}

// Script code calling script code by name goes through the same invocation,
// so the frames nest.
void Animal::Invoke0(const char* name)
{
    Ref<Object> message = NewStringFromUTF8("inner failure");
    Ref<Exception> exception;
    // What the inner call raises comes back through the last argument and is raised again, so it
    // reaches this method's caller.
    InvokeByName(this, name, &message, 1, &exception);
    if (!exception.IsNull())
        Raise(exception);
}

} // namespace brisol::testing

BRISOL_REGISTER_ENUM(brisol::testing::Mood, "Bilm", "Zoo", "Mood")
{
    c.Value("Calm", brisol::testing::Mood::Calm);
    c.Value("Angry", brisol::testing::Mood::Angry);
}
