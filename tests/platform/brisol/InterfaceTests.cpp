/*
 * Registers two interfaces, a Widget base and a Button that implements both, then checks how
 * objects behave when reached through interface references. The first test covers class queries,
 * casts between references and calls by name or by method record. The second builds a cycle of
 * interface references and compares the count of live widgets before and after a collection.
 */
#include "platform/brisol/Collector.h"
#include "platform/brisol/Invoke.h"
#include "platform/brisol/List.h"
#include "platform/brisol/Registration.h"

#include <gtest/gtest.h>

namespace brisol::testing
{
namespace
{

class IClickable : public Interface
{
    BRISOL_CLASS(IClickable, Interface)

public:
    virtual int32_t OnClick(int32_t button) = 0;
};

class IHoverable : public Interface
{
    BRISOL_CLASS(IHoverable, Interface)

public:
    virtual void OnHover() = 0;
};

BRISOL_REGISTER(IClickable, "InterfaceTests", "UI")
void IClickable::Bind(ClassBuilder<IClickable>& c)
{
    c.Method<&IClickable::OnClick>("OnClick");
}

BRISOL_REGISTER(IHoverable, "InterfaceTests", "UI")
void IHoverable::Bind(ClassBuilder<IHoverable>& c)
{
    c.Method<&IHoverable::OnHover>("OnHover");
}

// A component base with fields of its own, as the engine's behaviours have.
class Widget : public Object
{
    BRISOL_CLASS(Widget, Object)

public:
    int32_t width = 0;
    // A counted reference held through an interface. Two buttons that point at each other here
    // form a cycle that reference counts alone cannot free.
    Ref<IClickable> forwardTo;
    // Constructed minus destroyed widgets, buttons included. Tests compare it with an earlier
    // reading, so objects left by other tests do not matter.
    static inline int s_Live = 0;
    Widget() { ++s_Live; }
    ~Widget() override { --s_Live; }
};

class Button : public Widget, public IClickable, public IHoverable
{
    BRISOL_CLASS(Button, Widget)

public:
    // Returns the running total and not the argument: calls with 2 and then 5 answer 2 and 7.
    int32_t OnClick(int32_t button) override { return clicks += button; }
    void OnHover() override { ++hovers; }

    int32_t clicks = 0;
    int32_t hovers = 0;
};

BRISOL_REGISTER(Widget, "InterfaceTests", "UI")
void Widget::Bind(ClassBuilder<Widget>& c)
{
    c.Field("width", &Widget::width);
    c.Field("forwardTo", &Widget::forwardTo);
}

BRISOL_REGISTER(Button, "InterfaceTests", "UI")
void Button::Bind(ClassBuilder<Button>& c)
{
    // No OnClick method is bound for Button itself, so a call by name on a button has to find the
    // record that IClickable registered.
    c.Interface<IClickable>().Interface<IHoverable>();
    c.Field("clicks", &Button::clicks);
}

TEST(InterfaceTest, AComponentImplementingInterfacesIsSeenCastAndCalledThroughThem)
{
    EXPECT_TRUE(IClickable::StaticClass()->IsInterface());
    EXPECT_TRUE(Button::StaticClass()->IsSubclassOf(IClickable::StaticClass()));
    EXPECT_TRUE(Button::StaticClass()->IsSubclassOf(IHoverable::StaticClass()));
    EXPECT_FALSE(Widget::StaticClass()->IsSubclassOf(IClickable::StaticClass()));
    // An interface has nothing to instantiate, so creation answers null.
    EXPECT_TRUE(NewObject(IClickable::StaticClass()).IsNull());

    Ref<Button> button = New<Button>();
    Ref<IClickable> clickable = button;
    // With several bases, the IClickable part of a Button need not share the address of its Object
    // part. GetObject must lead back to the one object, or identity and counting would go wrong.
    EXPECT_EQ(clickable.GetObject(), static_cast<Object*>(button.Get()));
    EXPECT_TRUE(clickable == button);
    EXPECT_EQ(clickable->OnClick(2), 2);

    // The two interfaces are unrelated in C++, so this cast has to go by the class of the object
    // behind the reference.
    Ref<IHoverable> hoverable = RefCast<IHoverable>(clickable);
    ASSERT_FALSE(hoverable.IsNull());
    hoverable->OnHover();
    EXPECT_EQ(button->hovers, 1);
    EXPECT_TRUE(RefCast<IClickable>(Ref<Widget>(New<Widget>())).IsNull());
    EXPECT_EQ(RefCast<Button>(hoverable).Get(), button.Get());

    // By name: the interface's method record calls the implementation.
    Ref<Exception> exception;
    // The temporary vector lives until the end of the full expression, so its data stays valid
    // during the call.
    Ref<Object> clicks = InvokeByName(button.Get(), "OnClick", std::vector<Ref<Object>>{Box(int32_t{5})}.data(), 1,
                                      &exception);
    ASSERT_TRUE(exception.IsNull());
    EXPECT_EQ(*Unbox<int32_t>(clicks.Get()), 7);

    Ref<Widget> plain = New<Widget>();
    int32_t one = 1;
    void* arguments[] = {&one};
    // Invoke takes pointers to the raw values, where InvokeByName takes boxed ones. A plain Widget
    // does not implement IClickable, so the call must end in an exception before any OnClick could
    // run on it.
    Invoke(FindMethod(IClickable::StaticClass(), "OnClick"), plain.Get(), arguments, &exception);
    ASSERT_FALSE(exception.IsNull());
    EXPECT_EQ(exception->GetClass(), InvalidCastException::StaticClass());
}

TEST(InterfaceTest, InterfaceReferencesInFieldsAndListsAreCountedAndTraced)
{
    // Clears garbage left from earlier, which would otherwise be freed by the later collection and
    // upset the count.
    CollectGarbage();
    const int liveBefore = Widget::s_Live;
    {
        Ref<Button> first = New<Button>();
        Ref<Button> second = New<Button>();
        first->forwardTo = second;
        second->forwardTo = first;
        Ref<List<Ref<IClickable>>> targets = New<List<Ref<IClickable>>>();
        targets->Add(first);
        targets->Add(second);
        int32_t total = 0;
        for (Ref<IClickable> target : *targets)
            total += target->OnClick(3);
        // Both buttons start at 0 clicks, so each answers 3.
        EXPECT_EQ(total, 6);
        EXPECT_EQ(targets->IndexOf(second), 1);
    }
    EXPECT_EQ(Widget::s_Live, liveBefore + 2) << "the two buttons reference each other";
    // The locals and the list are gone, and each button is held just by the other's forwardTo. The
    // collector has to find that cycle through the field registered in Widget::Bind.
    CollectGarbage();
    EXPECT_EQ(Widget::s_Live, liveBefore);
}

} // namespace
} // namespace brisol::testing
