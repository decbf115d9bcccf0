/*
 * Compares the static Screen and SystemInfo properties that scripts read with the native screen
 * manager and device queries behind them.
 */
#include "Runtime/Mono/InternalCallRegistry.h"
#include "Runtime/PlatformEntry/DeviceQueries.h"
#include "Runtime/PlatformEntry/ScreenManagerIPhone.h"
#include "scriptapi/Screen.h"
#include "scriptapi/SystemInfo.h"

#include <gtest/gtest.h>

namespace
{

using OrvexEngine::Screen;
using OrvexEngine::SystemInfo;

class ScriptScreenTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterInternalCalls(); }
};

TEST_F(ScriptScreenTest, TheScreenReadsTheScreenManagerAndZeroBeforeThereIsOne)
{
    // Relies on no screen manager existing yet, so this has to come before CreateScreenManager;
    // the getters then give zero.
    EXPECT_EQ(Screen::get_width(), 0);
    EXPECT_EQ(Screen::get_height(), 0);
    EXPECT_EQ(Screen::get_dpi(), 0.0f);

    CreateScreenManager();
    GetScreenManagerIPhone()->NotifySurfaceSizeChanged(640, 1136, 1);
    EXPECT_EQ(Screen::get_width(), 640);
    EXPECT_EQ(Screen::get_height(), 1136);
    // The density depends on the device, so it is compared with the manager's own answer and not
    // with a fixed number.
    EXPECT_EQ(Screen::get_dpi(), GetScreenManager()->GetDPI());
    ReleaseScreenManager();
}

TEST_F(ScriptScreenTest, SystemInfoIsTheDevicesAndItsIdentifierStaysTheSame)
{
    EXPECT_EQ(brisol::StringToUTF8(SystemInfo::get_operatingSystem().Get()), GetOperatingSystem());
    EXPECT_EQ(SystemInfo::get_processorCount(), GetProcessorCount());
    // Read twice in one run: the text must not be empty and the second read must match the first.
    const std::string identifier = brisol::StringToUTF8(SystemInfo::get_deviceUniqueIdentifier().Get());
    EXPECT_FALSE(identifier.empty());
    EXPECT_EQ(brisol::StringToUTF8(SystemInfo::get_deviceUniqueIdentifier().Get()), identifier);
}

} // namespace
