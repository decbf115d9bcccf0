#pragma once
// The utility stand-in behind recorded engine hooks, in the program's one
// home (its Documents folder and defaults), reset around each test.

#include "platform/foundation/ImageCodec.h"
#include "platform/sdk/utility/Utility.h"
#include "platform/sdk/utility/UtilitySheets.h"
#include "tests/platform/sdk/StandInHooks.h"
#include "tests/support/ProgramHome.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

class UtilityTest : public StandInHooksTest
{
protected:
    void SetUp() override
    {
        ProgramHome();
        StandInHooksTest::SetUp();
        utility::Reset();
        utility::RegisterControl();
        Events().clear();
    }
    void TearDown() override
    {
        utility::Reset();
        StandInHooksTest::TearDown();
    }

    static bool Drive(const char* verb, const std::string& arguments = "")
    {
        return foundation::DriveStandIn(utility::kControlName, verb, arguments);
    }

    // Takes the stand-in's malloc'ed text; "(null)" for none.
    static std::string Taken(char* text)
    {
        const std::string copy = text != nullptr ? text : "(null)";
        std::free(text);
        return copy;
    }

    static void WritePng(const std::string& path, int32_t width, int32_t height)
    {
        const std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 0x80);
        std::vector<uint8_t> png;
        ASSERT_TRUE(foundation::EncodePng(rgba.data(), width, height, png));
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
    }
};
