/*
 * Checks how machine names such as "iPad2,5" are sorted into two variants by their prefix and the
 * number after the comma, which screen density follows, and which script exceptions unreadable
 * names raise. Each test writes a name into the recorder's Machine(), which the helper reads back
 * through the bridge table.
 */
#include "game/sdkclients/analytics/DeviceModelHelper.h"
#include "platform/brisol/Exception.h"
#include "scriptapi/Screen.h"
#include "tests/game/data/Frames/GameFrameFixture.h"
#include "tests/game/sdkclients/analytics/AnalyticsBridgeRecorder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace
{
using Game::DeviceModelHelper;

class DeviceModelHelperTest : public GameFrameTest
{
protected:
    // Gives the class of the script exception the call raises, or null if it returns normally;
    // other C++ exceptions pass through.
    static const brisol::Class* RaisedClass(const std::function<void()>& call)
    {
        try
        {
            call();
        }
        catch (const brisol::ScriptException& raised)
        {
            return raised.GetException()->GetClass();
        }
        return nullptr;
    }

    AnalyticsBridgeRecorder m_Bridge;
};

TEST_F(DeviceModelHelperTest, TheFamiliesStartAboveTheirMinorNumberAndTheFirstHasItsOwnDensity)
{
    struct Case
    {
        const char* machine;
        bool variantA;
        bool variantB;
    };
    // The limits are exclusive: iPad2,4 is outside variant A and iPad2,5 inside, as iPhone7,3 and
    // iPhone7,4 are for variant B. iPad2,12 shows a comparison of numbers, since as text "12"
    // sorts before "4".
    const Case cases[] = {
        {"iPad2,4", false, false},
        {"iPad2,5", true, false},
        {"iPad2,12", true, false},
        {"iPhone7,3", false, false},
        {"iPhone7,4", false, true},
        {"iPhone8,1", false, false},
        {"iPad3,5", false, false},
        {"AppleTV5,3", false, false},
        // No prefix: never read, so text that is no number cannot fail.
        {"Watch", false, false},
        {"", false, false},
    };
    const float engineDpi = OrvexEngine::Screen::get_dpi();
    for (const Case& c : cases)
    {
        AnalyticsBridgeRecorder::Machine() = c.machine;
        EXPECT_EQ(DeviceModelHelper::GetHardwareModel()->ToUTF8(), c.machine);
        EXPECT_EQ(DeviceModelHelper::IsModelVariantA(), c.variantA) << c.machine;
        EXPECT_EQ(DeviceModelHelper::IsModelVariantB(), c.variantB) << c.machine;
        EXPECT_EQ(DeviceModelHelper::GetScreenDpi(), c.variantA ? 167.0f : engineDpi) << c.machine;
    }
}

TEST_F(DeviceModelHelperTest, AModelOfAFamilyWithoutANumberAfterItsCommaFailsToRead)
{
    struct Case
    {
        const char* machine;
        const brisol::Class* raised;
    };
    // 99999999999 consists of digits but does not fit 32 bits, hence an overflow and not a format
    // error.
    const Case cases[] = {
        {"iPad2", brisol::FormatException::StaticClass()},
        {"iPad2,", brisol::FormatException::StaticClass()},
        {"iPad2,x", brisol::FormatException::StaticClass()},
        {"iPad2,99999999999", brisol::OverflowException::StaticClass()},
    };
    for (const Case& c : cases)
    {
        AnalyticsBridgeRecorder::Machine() = c.machine;
        EXPECT_EQ(RaisedClass([] { DeviceModelHelper::IsModelVariantA(); }), c.raised) << c.machine;
    }
    EXPECT_EQ(DeviceModelHelper::ModelMinorNumber(Text("iPad2,7")), 7);
    EXPECT_EQ(RaisedClass([] { DeviceModelHelper::ModelMinorNumber(nullptr); }),
              brisol::NullReferenceException::StaticClass());
    // Without a machine name the bridge answers null, and the helper passes on a null string, not
    // an empty one.
    AnalyticsBridgeRecorder::Machine() = std::nullopt;
    EXPECT_TRUE(DeviceModelHelper::GetHardwareModel().IsNull());
}
} // namespace
