/*
 * Checks that the plug-in interface registry survives callbacks that edit the subscription list
 * while an event is being delivered, and that null or late registrations do no lasting harm.
 * Callbacks append their letter and the event number to g_Heard, and the tests compare that log
 * after firing device events. The registry is started before each test and stopped after it.
 */
#include "Runtime/GfxDevice/RenderingPlugins.h"
#include "Runtime/Meshes/PluginGraphicsInterface.h"
#include "Runtime/Meshes/PluginInterfaceRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Plug-ins that change their subscriptions from inside a device event, or
// hand the registry values no plug-in should.
namespace
{
// Shared by the file because the callbacks are plain functions with no argument to carry a test's
// own state.
std::vector<std::string> g_Heard;

// Each letter gives a separate function, and so a separate address to register and unregister;
// Hear<'A'> on event 0 logs "A0".
template <char Name>
void Hear(int eventType)
{
    g_Heard.push_back(std::string(1, Name) + std::to_string(eventType));
}

class PluginDeviceEventReentry : public testing::Test
{
protected:
    void SetUp() override
    {
        RemoveAllRenderingPlugins();
        StartPluginInterfaceRegistry();
        g_Heard.clear();
    }
    void TearDown() override { StopPluginInterfaceRegistry(); }

    static void Fire(int eventType) { NotifyRenderingPluginsOfDeviceEvent(nullptr, 11, eventType); }
};

// B, on hearing the device start, leaves and takes A with it.
void BDropsItselfAndA(int eventType)
{
    // Logged before the list changes, so the log shows the call even though B is gone afterwards.
    Hear<'B'>(eventType);
    UnregisterPluginDeviceEventCallback(&Hear<'A'>);
    UnregisterPluginDeviceEventCallback(&BDropsItselfAndA);
}

// Drops its first registration only; its second stays subscribed.
void DDropsOneOfItsTwoRegistrations(int eventType)
{
    Hear<'D'>(eventType);
    UnregisterPluginDeviceEventCallback(&DDropsOneOfItsTwoRegistrations);
}

void ESubscribesC(int eventType)
{
    // Subscribes again on each event, so after two events C is subscribed twice.
    Hear<'E'>(eventType);
    RegisterPluginDeviceEventCallback(&Hear<'C'>);
}

TEST_F(PluginDeviceEventReentry, EveryCallbackStillSubscribedIsCalledOnce)
{
    struct Case
    {
        const char* name;
        std::vector<PluginDeviceEventCallback> registered;
        std::vector<std::string> firstEvent;
        std::vector<std::string> secondEvent;
    };
    // In the first case B removes two entries at or before its own place, so C moves from index 2
    // to 0; a walk that merely went on to the next index would miss it. In the second, each D call
    // removes one registration, so both run once. In the last, C is added during the event and
    // still hears it, and the second event reaches two C entries.
    const Case cases[] = {
        {"removing itself and an earlier one", {&Hear<'A'>, &BDropsItselfAndA, &Hear<'C'>}, {"A0", "B0", "C0"},
         {"C1"}},
        {"one of two registrations removing itself",
         {&DDropsOneOfItsTwoRegistrations, &DDropsOneOfItsTwoRegistrations, &Hear<'C'>},
         {"D0", "D0", "C0"},
         {"C1"}},
        {"subscribing another", {&ESubscribesC}, {"E0", "C0"}, {"E1", "C1", "C1"}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        // The restart drops the subscriptions left by the case before.
        StopPluginInterfaceRegistry();
        StartPluginInterfaceRegistry();
        for (PluginDeviceEventCallback callback : test.registered)
            RegisterPluginDeviceEventCallback(callback);

        g_Heard.clear();
        Fire(kGfxDeviceEventInitialize);
        EXPECT_EQ(g_Heard, test.firstEvent);
        g_Heard.clear();
        Fire(kGfxDeviceEventShutdown);
        EXPECT_EQ(g_Heard, test.secondEvent);
    }
}

TEST_F(PluginDeviceEventReentry, ANullCallbackIsNeverSubscribed)
{
    const auto& graphics =
        *static_cast<const PluginGraphicsInterface*>(GetPluginInterface(kPluginGraphicsInterfaceId));
    // Were the null stored, firing the event would call through it before reaching A.
    graphics.registerDeviceEventCallback(nullptr);
    graphics.registerDeviceEventCallback(&Hear<'A'>);

    Fire(kGfxDeviceEventInitialize);

    EXPECT_EQ(g_Heard, (std::vector<std::string>{"A0"}));
}

TEST_F(PluginDeviceEventReentry, AnInterfaceRegisteredBeforeAClearIsGoneAndTheIdentifierFreeAgain)
{
    int before = 0;
    int after = 0;
    const PluginInterfaceId id{7, 8};
    RegisterPluginInterface(id, &before);
    StopPluginInterfaceRegistry();
    RegisterPluginInterface(id, &after); // dropped: no registry runs
    StartPluginInterfaceRegistry();
    EXPECT_EQ(GetPluginInterface(id), nullptr);

    RegisterPluginInterface(id, &after);
    EXPECT_EQ(GetPluginInterface(id), &after);
    // Starting the registry registers the graphics interface again.
    EXPECT_NE(GetPluginInterface(kPluginGraphicsInterfaceId), nullptr);
}

// Looking up cannot tell a null registration from none, so it must not keep
// the identifier from the plug-in that registers a real interface later.
TEST_F(PluginDeviceEventReentry, ANullRegistrationDoesNotClaimTheIdentifier)
{
    int real = 0;
    const PluginInterfaceId id{9, 10};
    GetPluginInterfaceRegistry().registerInterface(id, nullptr);
    GetPluginInterfaceRegistry().registerInterface(id, &real);
    EXPECT_EQ(GetPluginInterface(id), &real);
}
} // namespace
