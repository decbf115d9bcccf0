#pragma once

// OrvexEngine.Display: the scripts' list of the device's displays, which the
// engine rebuilds from native display handles whenever the set changes.

#include "platform/brisol/Array.h"
#include "platform/brisol/Delegate.h"
#include "platform/brisol/Registration.h"

namespace OrvexEngine
{

class DisplaysUpdatedHandler : public brisol::DelegateType<void>
{
    BRISOL_CLASS(DisplaysUpdatedHandler, brisol::MulticastDelegate)
};

class Display : public brisol::Object
{
    BRISOL_CLASS(Display, brisol::Object)

public:
    void ctorWithHandle(brisol::IntPtr handle) { nativeDisplay = handle; }

    static brisol::Ref<brisol::Array> get_displays();
    static brisol::Ref<Display> get_main();
    static void add_onDisplaysUpdated(brisol::Ref<DisplaysUpdatedHandler> handler);
    static void remove_onDisplaysUpdated(brisol::Ref<DisplaysUpdatedHandler> handler);

    // Called by the engine: a new list, one display per handle in order.
    static void RecreateDisplayList(brisol::Ref<brisol::ArrayOf<brisol::IntPtr>> handles);
    static void FireDisplaysUpdated();

    brisol::IntPtr nativeDisplay;

private:
    static void StaticConstructor();
};

} // namespace OrvexEngine
