/*
 * Exercises the plug-in interface registry as a plug-in uses it, mostly through records of
 * function pointers. A first group of tests covers interface lookup by a two-part identifier,
 * including what a stop and restart forgets. The others send device events and check the stored
 * renderer type, the order of the callbacks, the limit on their number and the silence of a
 * stopped registry. Callbacks log to g_Heard, which SetUp empties after starting a fresh registry.
 */
#include "Runtime/GfxDevice/RenderingPlugins.h"
#include "Runtime/Meshes/PluginGraphicsInterface.h"
#include "Runtime/Meshes/PluginInterfaceRegistry.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> g_Heard;

// The letter makes each instance a distinct function, so the tests can tell registrations apart
// both by address and in the log.
template <char Name>
void Hear(int eventType)
{
    g_Heard.push_back(std::string(1, Name) + std::to_string(eventType));
}

// What a plug-in sees: only the record, reached through the registry.
const PluginGraphicsInterface& GraphicsThroughRegistry()
{
    const void* found = GetPluginInterfaceRegistry().getInterface(kPluginGraphicsInterfaceId);
    EXPECT_NE(found, nullptr);
    return *static_cast<const PluginGraphicsInterface*>(found);
}

class PluginInterfaces : public testing::Test
{
protected:
    void SetUp() override
    {
        // Removes plug-ins an earlier test may have left, so that they hear none of the events
        // sent here.
        RemoveAllRenderingPlugins();
        StartPluginInterfaceRegistry();
        g_Heard.clear();
    }
    void TearDown() override { StopPluginInterfaceRegistry(); }
};

TEST_F(PluginInterfaces, LooksUpByBothHalvesAndKeepsTheFirstRegistration)
{
    int first = 0;
    int second = 0;
    int sameHigh = 0;
    const PluginInterfaceRegistry& registry = GetPluginInterfaceRegistry();
    const PluginInterfaceId id{0x1111222233334444ull, 0x5555666677778888ull};
    // Shares the high half with id and differs only in the low one, so a lookup comparing one half
    // would mix the two up.
    const PluginInterfaceId otherLow{id.high, id.low + 1};

    EXPECT_EQ(registry.getInterface(id), nullptr);
    registry.registerInterface(id, &first);
    // A second registration under the same identifier is dropped without replacing the first.
    registry.registerInterface(id, &second);
    registry.registerInterface(otherLow, &sameHigh);

    EXPECT_EQ(registry.getInterface(id), &first);
    EXPECT_EQ(registry.getInterface(otherLow), &sameHigh);
    EXPECT_EQ(registry.getInterface(PluginInterfaceId{id.low, id.high}), nullptr);
}

TEST_F(PluginInterfaces, GraphicsIdentifierIsTheFourWordsInMemoryOrder)
{
    const uint32_t words[4] = {0xA4DDB544u, 0x7CBA0A9Cu, 0x6EB17B11u, 0x8C5AD492u};
    PluginInterfaceId fromWords;
    // The copy relies on the high half coming first in the struct. On a little-endian machine
    // words[0] becomes the low 32 bits of that half and words[1] its upper 32 bits.
    std::memcpy(&fromWords, words, sizeof(words));

    EXPECT_EQ(fromWords, kPluginGraphicsInterfaceId);
    EXPECT_NE(GetPluginInterface(fromWords), nullptr);
}

TEST_F(PluginInterfaces, ShutdownForgetsEveryInterface)
{
    int pluginOwn = 0;
    RegisterPluginInterface(PluginInterfaceId{1, 2}, &pluginOwn);
    StopPluginInterfaceRegistry();

    EXPECT_EQ(GetPluginInterface(PluginInterfaceId{1, 2}), nullptr);
    EXPECT_EQ(GetPluginInterface(kPluginGraphicsInterfaceId), nullptr);
    StartPluginInterfaceRegistry();
    // A restart begins empty apart from the registry's own interfaces; a plug-in has to register
    // its interface again.
    EXPECT_EQ(GetPluginInterface(PluginInterfaceId{1, 2}), nullptr);
}

TEST_F(PluginInterfaces, RendererTypeFollowsTheDeviceInitialisationOnly)
{
    const PluginGraphicsInterface& graphics = GraphicsThroughRegistry();
    // The value before any initialise event has arrived.
    EXPECT_EQ(graphics.getRenderer(), 4);

    NotifyRenderingPluginsOfDeviceEvent(nullptr, 11, kGfxDeviceEventInitialize);
    EXPECT_EQ(graphics.getRenderer(), 11);
    // Passes a different type, 17, to show that a shutdown event leaves the stored one alone.
    NotifyRenderingPluginsOfDeviceEvent(nullptr, 17, kGfxDeviceEventShutdown);
    EXPECT_EQ(graphics.getRenderer(), 11);
}

TEST_F(PluginInterfaces, DeviceEventsReachCallbacksInOrderAfterAnUnregistration)
{
    const PluginGraphicsInterface& graphics = GraphicsThroughRegistry();
    graphics.registerDeviceEventCallback(&Hear<'A'>);
    graphics.registerDeviceEventCallback(&Hear<'B'>);
    graphics.registerDeviceEventCallback(&Hear<'C'>);
    graphics.unregisterDeviceEventCallback(&Hear<'B'>);
    // D was never registered, so this must leave the list as it is.
    graphics.unregisterDeviceEventCallback(&Hear<'D'>);

    NotifyRenderingPluginsOfDeviceEvent(nullptr, 11, kGfxDeviceEventInitialize);
    NotifyRenderingPluginsOfDeviceEvent(nullptr, 11, kGfxDeviceEventShutdown);

    EXPECT_EQ(g_Heard, (std::vector<std::string>{"A0", "C0", "A1", "C1"}));
}

// A callback sees the renderer type of the event that calls it.
TEST_F(PluginInterfaces, RendererTypeIsStoredBeforeTheCallbacksRun)
{
    // Static because a lambda that captures nothing is what converts to a plain function pointer;
    // it can still name a static local.
    static int seen = 0;
    RegisterPluginDeviceEventCallback([](int) { seen = GetPluginRendererType(); });

    NotifyRenderingPluginsOfDeviceEvent(nullptr, 11, kGfxDeviceEventInitialize);

    EXPECT_EQ(seen, 11);
}

TEST_F(PluginInterfaces, TheSixtyFifthCallbackIsRefusedWithAnError)
{
    LogCapture log;
    RegisterPluginDeviceEventCallback(&Hear<'A'>);
    // One A and 63 B fill the 64 places; the same function may take several of them.
    for (int i = 1; i < 64; ++i)
        RegisterPluginDeviceEventCallback(&Hear<'B'>);
    EXPECT_TRUE(log.Take().empty());

    RegisterPluginDeviceEventCallback(&Hear<'C'>);
    // The first Take emptied the log, so only the refused registration can show up here.
    const std::vector<LogCapture::Entry> entries = log.Take();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].message, "Callback registration failed. Increase kMaxCallback.");
    EXPECT_EQ(entries[0].type, kLogTypeError);

    NotifyRenderingPluginsOfDeviceEvent(nullptr, 11, kGfxDeviceEventShutdown);
    EXPECT_EQ(g_Heard.size(), 64u);
    EXPECT_EQ(g_Heard.front(), "A1");
    // The last call comes from B, so the refused C displaced nobody.
    EXPECT_EQ(g_Heard.back(), "B1");
}

TEST_F(PluginInterfaces, StoppedRegistryHearsNoDeviceEvents)
{
    RegisterPluginDeviceEventCallback(&Hear<'A'>);
    StopPluginInterfaceRegistry();

    NotifyRenderingPluginsOfDeviceEvent(nullptr, 11, kGfxDeviceEventInitialize);

    EXPECT_TRUE(g_Heard.empty());
    // The type passed with the event is not stored either; it still reads as it did at the start.
    EXPECT_EQ(GetPluginRendererType(), 4);
}
} // namespace
