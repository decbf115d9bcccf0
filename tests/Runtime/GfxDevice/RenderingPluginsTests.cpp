/*
 * Drives the rendering plug-in list through its free functions and checks who gets called, in what
 * order and with what arguments. The callbacks, the device and the listener push short text lines
 * into one shared vector, so a single comparison covers content and order together. The plug-in
 * list, the listener and the current device are process-wide state, which is why the fixture
 * resets them around a test. A plug-in is given as three callbacks: general, device event and
 * render event, where null means it doesn't take that kind.
 */
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/RenderingPlugins.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string> g_Heard;

class PluginEventDevice : public RecordingGfxDevice
{
public:
    void BeforePluginEvent() override { g_Heard.push_back("before"); }
    void AfterPluginEvent() override { g_Heard.push_back("after"); }
};

class RenderingPlugins : public testing::Test
{
protected:
    // The list is emptied before the test as well as after it, so plug-ins registered elsewhere in
    // the process can't add lines.
    void SetUp() override
    {
        RemoveAllRenderingPlugins();
        g_Heard.clear();
    }
    void TearDown() override
    {
        RemoveAllRenderingPlugins();
        SetPluginDeviceEventListener(nullptr);
        // The test's device is a local that is already destroyed here, so the global pointer must
        // not keep its address.
        SetGfxDevice(nullptr);
    }
};

// Each tag makes a separate function with its own address, so one template supplies several
// plug-ins that can be told apart by the number in their line.
template <int Tag>
void HearDeviceEvent(GfxDevice* device, int deviceType, int eventType)
{
    g_Heard.push_back("device " + std::to_string(Tag) + ": " + (device != nullptr ? "device " : "null ") +
                      std::to_string(deviceType) + " " + std::to_string(eventType));
}

template <int Tag>
void HearRenderEvent(int eventId)
{
    g_Heard.push_back("render " + std::to_string(Tag) + ": " + std::to_string(eventId));
}

TEST_F(RenderingPlugins, DeviceEventsReachEveryPluginThatListensAndInitialisationSetsTheRendererKind)
{
    AddRenderingPlugin({nullptr, &HearDeviceEvent<1>, nullptr});
    AddRenderingPlugin({});
    AddRenderingPlugin({nullptr, &HearDeviceEvent<3>, &HearRenderEvent<3>});
    PluginEventDevice device;

    NotifyRenderingPluginsOfDeviceEvent(&device, 11, kGfxDeviceEventInitialize);
    EXPECT_EQ(GetRenderingPluginRendererKind(), 11);
    NotifyRenderingPluginsOfDeviceEvent(&device, 8, kGfxDeviceEventShutdown);
    EXPECT_EQ(GetRenderingPluginRendererKind(), 11) << "only an initialisation changes the kind";
    EXPECT_EQ(g_Heard, (std::vector<std::string>{"device 1: device 11 0", "device 3: device 11 0",
                                                  "device 1: device 8 1", "device 3: device 8 1"}));
}

TEST_F(RenderingPlugins, RenderEventsAreBracketedOnTheDeviceAndNeedOne)
{
    AddRenderingPlugin({nullptr, nullptr, &HearRenderEvent<1>});
    AddRenderingPlugin({nullptr, &HearDeviceEvent<2>, nullptr});
    AddRenderingPlugin({nullptr, nullptr, &HearRenderEvent<3>});

    IssueRenderingPluginEvent(5);
    EXPECT_TRUE(g_Heard.empty()) << "no device, no render events";

    PluginEventDevice device;
    SetGfxDevice(&device);
    IssueRenderingPluginEvent(7);
    // The bracket goes round each plug-in's callback, not round the whole pass, and the plug-in
    // without a render callback gets no empty bracket.
    EXPECT_EQ(g_Heard,
              (std::vector<std::string>{"before", "render 1: 7", "after", "before", "render 3: 7", "after"}));
}

int Sum(void* first, void* second)
{
    return *static_cast<int*>(first) + *static_cast<int*>(second);
}

TEST_F(RenderingPlugins, TheGeneralCallbackGetsThePointerTwiceAndAnIndexPastTheListGivesZero)
{
    AddRenderingPlugin({&Sum, nullptr, nullptr});
    AddRenderingPlugin({});
    ASSERT_EQ(GetRenderingPluginCount(), 2u);
    int value = 21;
    // The callback gets the same pointer for both arguments, so 21 + 21 gives 42.
    EXPECT_EQ(CallRenderingPluginCallback(0, &value), 42);
    EXPECT_EQ(CallRenderingPluginCallback(1, &value), 0) << "no general callback";
    EXPECT_EQ(CallRenderingPluginCallback(2, &value), 0);
    // The largest unsigned index: a bounds check that added one to it would wrap to 0 and let it
    // through.
    EXPECT_EQ(CallRenderingPluginCallback(~0u, &value), 0);
}

void AddAnotherPlugin(GfxDevice*, int, int)
{
    g_Heard.push_back("adding");
    AddRenderingPlugin({nullptr, &HearDeviceEvent<9>, nullptr});
}

TEST_F(RenderingPlugins, APluginAddedDuringADispatchIsHeardFromTheNextOne)
{
    AddRenderingPlugin({nullptr, &AddAnotherPlugin, nullptr});
    NotifyRenderingPluginsOfDeviceEvent(nullptr, 8, kGfxDeviceEventInitialize);
    EXPECT_EQ(g_Heard, (std::vector<std::string>{"adding"}));
    g_Heard.clear();
    // The callback adds another plug-in here, so the count ends at 3, but the new one stays silent
    // and just the one added in the first dispatch is heard.
    NotifyRenderingPluginsOfDeviceEvent(nullptr, 8, kGfxDeviceEventShutdown);
    EXPECT_EQ(g_Heard, (std::vector<std::string>{"adding", "device 9: null 8 1"}));
    EXPECT_EQ(GetRenderingPluginCount(), 3u);
}
void ListenToDeviceEvents(int deviceType, int eventType)
{
    g_Heard.push_back("listener: " + std::to_string(deviceType) + " " + std::to_string(eventType) + " kind " +
                      std::to_string(GetRenderingPluginRendererKind()));
}

// The plug-in interface registry hears each event once, with the new kind
// already stored, ahead of the plug-ins; once removed it hears nothing.
TEST_F(RenderingPlugins, TheListenerHearsEachEventBeforeThePlugins)
{
    AddRenderingPlugin({nullptr, &HearDeviceEvent<1>, nullptr});
    SetPluginDeviceEventListener(&ListenToDeviceEvents);

    NotifyRenderingPluginsOfDeviceEvent(nullptr, 11, kGfxDeviceEventInitialize);
    NotifyRenderingPluginsOfDeviceEvent(nullptr, 8, kGfxDeviceEventShutdown);
    // With the listener removed, the third event produces just the plug-in's line.
    SetPluginDeviceEventListener(nullptr);
    NotifyRenderingPluginsOfDeviceEvent(nullptr, 8, kGfxDeviceEventInitialize);

    EXPECT_EQ(g_Heard, (std::vector<std::string>{"listener: 11 0 kind 11", "device 1: null 11 0",
                                                  "listener: 8 1 kind 11", "device 1: null 8 1",
                                                  "device 1: null 8 0"}));
}
} // namespace
