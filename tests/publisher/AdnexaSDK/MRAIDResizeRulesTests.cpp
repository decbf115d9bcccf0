/*
 * Puts MRAID resize requests through two steps without any view or page: reading the text
 * parameters, then resolving them against the ad's default frame and the usable part of the
 * screen. Resize joins both steps over two fixed rectangles, so the table cases differ in their
 * parameters alone. Reading is strict about which keys are present but lenient about their text.
 * Resolving hands back a frame and a close location even when it reports an error, which is why
 * the tests check these next to the error.
 */
#include "publisher/AdnexaSDK/Internal/MPClosableView.h"
#include "publisher/AdnexaSDK/Internal/MRResizeGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using adnexa::MRResizeOutcome;
using adnexa::MRResizeParameters;
using foundation::Rect;
using Parameters = std::map<std::string, std::string>;

// A 320 x 480 portrait screen under a 20 pt status bar; the ad sits at
// (0, 100) in the key window before any resize.
const Rect kUsable{0, 20, 320, 460};
// Offsets count from this frame's origin: offsetX 240 puts the ad at x = 240, and offsetY -95 puts
// it at y = 5, which is above the usable area's top of 20.
const Rect kDefaultFrame{0, 100, 320, 50};

// GoogleTest's ASSERT macros need a function that returns void, so a failed read is reported with
// EXPECT and default parameters stand in, which avoids reading an empty optional.
MRResizeOutcome Resize(const Parameters& parameters)
{
    const std::optional<MRResizeParameters> read = adnexa::MRResizeParametersFromDictionary(parameters);
    EXPECT_TRUE(read.has_value());
    return adnexa::MRResolveResize(read.value_or(MRResizeParameters{}), kDefaultFrame, kUsable);
}

TEST(MRAIDResizeRules, RequestsMissingAnyOfTheFourNumbersAreNotRead)
{
    const Parameters complete{{"width", "50"}, {"height", "50"}, {"offsetX", "0"}, {"offsetY", "0"}};
    EXPECT_TRUE(adnexa::MRResizeParametersFromDictionary(complete));
    for (const char* key : {"width", "height", "offsetX", "offsetY"})
    {
        // A fresh copy for each key, so that every case lacks exactly one of the four.
        Parameters missing = complete;
        missing.erase(key);
        EXPECT_FALSE(adnexa::MRResizeParametersFromDictionary(missing)) << key;
    }
}

TEST(MRAIDResizeRules, ParametersReadAsTheTextsLeadingValues)
{
    struct Case
    {
        Parameters extra;
        bool allowOffscreen;
        std::string closePosition;
    };
    // Without the key, going off screen is allowed. "false" and "0" forbid it, while a number
    // behind spaces, a plus sign and zeros still counts as true. An empty close position reads as
    // the default, top-right.
    const Case cases[] = {
        {{}, true, "top-right"},
        {{{"allowOffscreen", "false"}}, false, "top-right"},
        {{{"allowOffscreen", "0"}}, false, "top-right"},
        {{{"allowOffscreen", " +0001"}}, true, "top-right"},
        {{{"allowOffscreen", "YES"}}, true, "top-right"},
        {{{"customClosePosition", ""}}, true, "top-right"},
        {{{"customClosePosition", "bottom-left"}}, true, "bottom-left"},
    };
    for (const Case& c : cases)
    {
        // Leading spaces are skipped and trailing text is dropped, so "  120.5px" reads 120.5.
        // Text without a number, "abc", reads 0 and is not refused, and "3e1" is taken as an
        // exponent and reads 30.
        Parameters parameters{{"width", "  120.5px"}, {"height", "abc"}, {"offsetX", "-7"}, {"offsetY", "3e1"}};
        // map::insert leaves existing keys as they are, so a case can add keys here but cannot
        // replace one of the four numbers.
        parameters.insert(c.extra.begin(), c.extra.end());
        const MRResizeParameters read = *adnexa::MRResizeParametersFromDictionary(parameters);
        EXPECT_EQ(read.width, 120.5f);
        EXPECT_EQ(read.height, 0.0f);
        EXPECT_EQ(read.offsetX, -7.0f);
        EXPECT_EQ(read.offsetY, 30.0f);
        EXPECT_EQ(read.allowOffscreen, c.allowOffscreen) << c.extra.begin()->second;
        EXPECT_EQ(read.customClosePosition, c.closePosition);
    }
}

TEST(MRAIDResizeRules, CloseLocationsComeFromExactNamesAndDefaultToTopRight)
{
    // The last three rows differ from a known name by letter case, by word and by a leading space;
    // none is trimmed or folded, so each falls back to top-right.
    const std::pair<const char*, int> cases[] = {
        {"top-right", adnexa::MPClosableViewCloseButtonLocationTopRight},
        {"top-left", adnexa::MPClosableViewCloseButtonLocationTopLeft},
        {"top-center", adnexa::MPClosableViewCloseButtonLocationTopCenter},
        {"bottom-right", adnexa::MPClosableViewCloseButtonLocationBottomRight},
        {"bottom-left", adnexa::MPClosableViewCloseButtonLocationBottomLeft},
        {"bottom-center", adnexa::MPClosableViewCloseButtonLocationBottomCenter},
        {"center", adnexa::MPClosableViewCloseButtonLocationCenter},
        {"Center", adnexa::MPClosableViewCloseButtonLocationTopRight},
        {"middle", adnexa::MPClosableViewCloseButtonLocationTopRight},
        {" top-left", adnexa::MPClosableViewCloseButtonLocationTopRight},
    };
    for (const auto& [name, location] : cases)
        EXPECT_EQ(adnexa::adCloseButtonLocationFromString(name), location) << name;
}

TEST(MRAIDResizeRules, FramesAreCheckedMovedAndRefusedWithTheCreativesMessages)
{
    struct Case
    {
        const char* what;
        Parameters parameters;
        Rect frame;
        std::optional<std::string> error;
    };
    // An empty error means that the request is accepted and the ad is shown with the frame given.
    const std::optional<std::string> shown;
    // With offscreen forbidden, a frame is moved back if it can fit: x 240 plus width 100 ends at
    // 340, 20 past the edge at 320, so x becomes 220. A width of 400 cannot fit into 320, so it
    // stays put and fails. With offscreen allowed nothing moves, and the close corner decides: a
    // top-right corner at -60 + 200 = 140 is on screen, one at 240 + 100 = 340 is not. The
    // bottom-left case ends at 400 + 200 = 600, below the screen's end at 480.
    const Case cases[] = {
        {"49 wide is too narrow", {{"width", "49"}, {"height", "200"}, {"offsetX", "0"}, {"offsetY", "0"}},
         {0, 100, 49, 200}, adnexa::kMRResizeInvalidFrame},
        {"49 high is too low", {{"width", "200"}, {"height", "49"}, {"offsetX", "0"}, {"offsetY", "0"}},
         {0, 100, 200, 49}, adnexa::kMRResizeInvalidFrame},
        {"50 x 50 on screen", {{"width", "50"}, {"height", "50"}, {"offsetX", "0"}, {"offsetY", "0"}},
         {0, 100, 50, 50}, shown},
        {"20 pt off the right edge moves back",
         {{"width", "100"}, {"height", "100"}, {"offsetX", "240"}, {"offsetY", "0"}, {"allowOffscreen", "false"}},
         {220, 100, 100, 100}, shown},
        {"above the status bar moves down",
         {{"width", "100"}, {"height", "100"}, {"offsetX", "0"}, {"offsetY", "-95"}, {"allowOffscreen", "false"}},
         {0, 20, 100, 100}, shown},
        {"wider than the screen stays and fails",
         {{"width", "400"}, {"height", "100"}, {"offsetX", "0"}, {"offsetY", "0"}, {"allowOffscreen", "false"}},
         {0, 100, 400, 100}, adnexa::kMRResizeInvalidFrame},
        {"off screen allowed with the close square inside",
         {{"width", "200"}, {"height", "100"}, {"offsetX", "-60"}, {"offsetY", "0"}},
         {-60, 100, 200, 100}, shown},
        {"off screen allowed with the close square outside",
         {{"width", "100"}, {"height", "100"}, {"offsetX", "240"}, {"offsetY", "0"}},
         {240, 100, 100, 100}, adnexa::kMRResizeCloseRegionOffscreen},
        {"a bottom-left square under the screen",
         {{"width", "100"}, {"height", "200"}, {"offsetX", "0"}, {"offsetY", "300"}, {"customClosePosition", "bottom-left"}},
         {0, 400, 100, 200}, adnexa::kMRResizeCloseRegionOffscreen},
        // Past a float's range a side is endless: no view can take it, nor a creative hear of its size.
        {"an endless width with its close square on screen",
         {{"width", "1e40"}, {"height", "100"}, {"offsetX", "0"}, {"offsetY", "0"}, {"customClosePosition", "top-left"}},
         {0, 100, INFINITY, 100}, adnexa::kMRResizeInvalidFrame},
        {"an endless height with its close square on screen",
         {{"width", "100"}, {"height", "1e40"}, {"offsetX", "0"}, {"offsetY", "0"}, {"customClosePosition", "top-left"}},
         {0, 100, 100, INFINITY}, adnexa::kMRResizeInvalidFrame},
    };
    for (const Case& c : cases)
    {
        const MRResizeOutcome outcome = Resize(c.parameters);
        // The frame is checked for refused requests too. Exact comparison works for the endless
        // sides as well, since infinity equals itself.
        EXPECT_EQ(outcome.frame, c.frame) << c.what;
        EXPECT_EQ(outcome.error, c.error) << c.what;
    }
}

TEST(MRAIDResizeRules, TheCloseLocationIsSetAlsoWhenTheRequestFails)
{
    // Offscreen is allowed by default, so the frame is not moved back. It spans x from 280 to 380,
    // which puts its centre at 330, past the right edge at 320, and the request is refused. The
    // close location must still be the requested centre and not the top-right default.
    const MRResizeOutcome outcome = Resize(
        {{"width", "100"}, {"height", "100"}, {"offsetX", "280"}, {"offsetY", "0"}, {"customClosePosition", "center"}});
    EXPECT_EQ(outcome.error, std::optional<std::string>(adnexa::kMRResizeCloseRegionOffscreen));
    EXPECT_EQ(outcome.closeLocation, adnexa::MPClosableViewCloseButtonLocationCenter);
}
} // namespace
