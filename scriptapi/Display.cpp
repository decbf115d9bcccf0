#include "scriptapi/Display.h"

#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/New.h"

namespace OrvexEngine
{

namespace
{
using brisol::Ref;

brisol::ClassStatic<Ref<brisol::Array>> s_Displays;
brisol::ClassStatic<Ref<Display>> s_Main;
brisol::ClassStatic<Ref<DisplaysUpdatedHandler>> s_OnDisplaysUpdated;

Ref<DisplaysUpdatedHandler> AsHandler(Ref<brisol::Delegate> combined)
{
    return Ref<DisplaysUpdatedHandler>(dynamic_cast<DisplaysUpdatedHandler*>(combined.Get()));
}
} // namespace

BRISOL_REGISTER(DisplaysUpdatedHandler, "OrvexEngine", "OrvexEngine")
void DisplaysUpdatedHandler::Bind(brisol::ClassBuilder<DisplaysUpdatedHandler>&) {}

BRISOL_REGISTER(Display, "OrvexEngine", "OrvexEngine")
void Display::Bind(brisol::ClassBuilder<Display>& c)
{
    c.Field("nativeDisplay", &Display::nativeDisplay, brisol::kFieldPrivate);
    c.Method<&Display::ctorWithHandle>(".ctor");
    c.Method<&Display::get_displays>("get_displays");
    c.Method<&Display::get_main>("get_main");
    c.Method<&Display::add_onDisplaysUpdated>("add_onDisplaysUpdated");
    c.Method<&Display::remove_onDisplaysUpdated>("remove_onDisplaysUpdated");
    c.Method<&Display::RecreateDisplayList>("RecreateDisplayList");
    c.Method<&Display::FireDisplaysUpdated>("FireDisplaysUpdated");
    c.StaticConstructor(&Display::StaticConstructor);
}

void Display::StaticConstructor()
{
    Ref<brisol::Array> displays = brisol::NewArray(StaticClass(), 1);
    Ref<Display> first = brisol::New<Display>();
    displays->SetObject(0, first.Get());
    s_Displays = displays;
    s_Main = first;
    s_OnDisplaysUpdated = nullptr;
}

Ref<brisol::Array> Display::get_displays()
{
    StaticClass()->EnsureStaticInitialized();
    return *s_Displays;
}

Ref<Display> Display::get_main()
{
    StaticClass()->EnsureStaticInitialized();
    return *s_Main;
}

void Display::add_onDisplaysUpdated(Ref<DisplaysUpdatedHandler> handler)
{
    StaticClass()->EnsureStaticInitialized();
    s_OnDisplaysUpdated = AsHandler(brisol::Delegate::Combine(*s_OnDisplaysUpdated, handler));
}

void Display::remove_onDisplaysUpdated(Ref<DisplaysUpdatedHandler> handler)
{
    StaticClass()->EnsureStaticInitialized();
    s_OnDisplaysUpdated = AsHandler(brisol::Delegate::Remove(*s_OnDisplaysUpdated, handler));
}

void Display::RecreateDisplayList(Ref<brisol::ArrayOf<brisol::IntPtr>> handles)
{
    StaticClass()->EnsureStaticInitialized();
    if (handles.IsNull())
        brisol::RaiseNullReference();
    const size_t count = handles->GetLength();
    Ref<brisol::Array> displays = brisol::NewArray(StaticClass(), count);
    for (size_t i = 0; i < count; ++i)
    {
        Ref<Display> display = brisol::New<Display>();
        display->nativeDisplay = handles->At<brisol::IntPtr>(i);
        displays->SetObject(i, display.Get());
    }
    s_Displays = displays;
    if (count == 0)
        brisol::RaiseIndexOutOfRange();
    s_Main = Ref<Display>(dynamic_cast<Display*>(displays->GetObject(0).Get()));
}

void Display::FireDisplaysUpdated()
{
    StaticClass()->EnsureStaticInitialized();
    Ref<DisplaysUpdatedHandler> handler = *s_OnDisplaysUpdated;
    if (!handler.IsNull())
        handler->Invoke();
}

} // namespace OrvexEngine
