/*
 * Pins down the exact text of the hardware report and the update, which a server takes apart by
 * name and order. Escaping and the removal of the driver name are tested alone first, then whole
 * bodies are built from one set of facts and compared character by character. Changing a field's
 * name, place or escaping therefore breaks a test here.
 */
#include "Runtime/Player/HardwareReportBody.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
TEST(HardwareReportBody, EscapingKeepsOnlyPlainBytesAsTheyAre)
{
    struct Case
    {
        // A std::string rather than a char pointer, since one case holds a zero byte, at which a
        // pointer's text would end.
        std::string text;
        std::string escaped;
    };
    // Escapes use lower-case hex and work byte by byte: the two UTF-8 bytes of one accented letter
    // become "%c3%a9". A space becomes a plus, so a real plus has to go out as "%2b".
    const Case cases[] = {
        {"a b/c", "a+b%2fc"},
        {"\x7f", "%7f"},
        {std::string("\0\x1f", 2), "%00%1f"},
        {"\xc3\xa9", "%c3%a9"},
        {"!\"#%&'+/:;<=>?@\\", "%21%22%23%25%26%27%2b%2f%3a%3b%3c%3d%3e%3f%40%5c"},
        // Everything else printable goes as it is.
        {"$()*,-.[]^_`{|}~Az09", "$()*,-.[]^_`{|}~Az09"},
        {"1136 x 640", "1136+x+640"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EscapeReportValue(c.text), c.escaped) << c.text;
}

TEST(HardwareReportBody, TheDriverLeavesTheVersionOnlyWhenItFollowsTheApiName)
{
    struct Case
    {
        const char* version;
        const char* driver;
        const char* sent;
    };
    // The driver goes together with the space before it, and only at its first such place: "OpenGL
    // ES 3.0 Mesa 22 (Mesa 22)" keeps the part in brackets. An empty driver must change nothing,
    // although a search for a space plus the driver would then match the first space.
    const Case cases[] = {
        {"OpenGL ES 3.2 Mesa 22.3.6", "Mesa 22.3.6", "OpenGL ES 3.2"},
        {"OpenGL ES 3.0 Mesa 22 (Mesa 22)", "Mesa 22", "OpenGL ES 3.0 (Mesa 22)"},
        {"OpenGL ES 3.2", "Mesa 22.3.6", "OpenGL ES 3.2"},
        {"Mesa OpenGL", "Mesa", "Mesa OpenGL"},
        {"xMesa", "Mesa", "xMesa"},
        {"OpenGL ES 3.2", "", "OpenGL ES 3.2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RemoveDriverFromVersion(c.version, c.driver), c.sent) << c.version << " / " << c.driver;
}

HardwareFacts PhoneFacts()
{
    HardwareFacts facts;
    facts.operatingSystem = "iPhone OS 9.3";
    facts.processorType = "arm64";
    facts.processorCount = 2;
    facts.processorFrequencyMHz = 1400;
    facts.physicalMemoryMB = 1024;
    facts.deviceUniqueIdentifier = "D1E2-UUID";
    facts.deviceModel = "iPhone7,2";
    facts.graphicsRenderer = "Mesa llvmpipe";
    facts.graphicsVendor = "Mesa";
    facts.graphicsVersion = "OpenGL ES 3.2 Mesa 22";
    facts.graphicsDriver = "Mesa 22";
    facts.shaderLevel = 30;
    facts.videoMemoryMB = 256;
    facts.hasGraphicsDevice = true;
    facts.graphicsRendererCode = 11;
    // The body sends this 6 as 7 and the feature bits 8 as 9, with the lowest bit set in both. The
    // flags 1 go out as 1073741825, which is 2^30 + 1.
    facts.textureCapabilityBits = 6;
    facts.renderTargetCapabilityBits = 1;
    facts.featureBits = 8;
    facts.screenWidth = 1136;
    facts.screenHeight = 640;
    facts.dotsPerInch = 326;
    facts.platformCode = 8;
    facts.flags = 1;
    facts.bundleIdentifier = "com.orvex.bilm";
    facts.engineVersion = "5.3.5d1";
    facts.buildVersion = "1.0";
    facts.languageCode = "de";
    return facts;
}

// The hash is the MD5 of the salt, identifier, system, processor, renderer,
// vendor and version without driver, run together.
constexpr const char kPhoneHash[] = "e6b5c9432c5c5d4e95c15e8154ef34d7";

TEST(HardwareReportBody, TheReportListsItsPartsInTheServersOrder)
{
    EXPECT_EQ(ComputeIdentityHash("TruvelmonaxiskPlorvinGemtas-", PhoneFacts()), kPhoneHash);
    // The version loses its driver here as it does in the hash: "OpenGL ES 3.2 Mesa 22" is sent as
    // "OpenGL ES 3.2".
    EXPECT_EQ(BuildHardwareReportBody(PhoneFacts(), "TruvelmonaxiskPlorvinGemtas-"),
              std::string("os=iPhone+OS+9.3&cpu=arm64&gfxname=Mesa+llvmpipe&gfxvendor=Mesa"
                          "&gfxversion=OpenGL+ES+3.2&gfxdriver=Mesa+22&gfxshader=30&gfxapi=11"
                          "&gfxtex=7&gfxrt=1&gfxflags=9&cpucount=2&cpufreq=1400&ram=1024&vram=256"
                          "&screen=1136+x+640&dpi=326&platform=8&flags=1073741825&hash=") +
                  kPhoneHash +
                  "&appId=com.orvex.bilm&uuid=D1E2-UUID&model=iPhone7,2&orvex=5.3.5d1&build=1.0");

    // Another salt, another hash; no device, no "&gfxapi=".
    HardwareFacts headless = PhoneFacts();
    headless.hasGraphicsDevice = false;
    const std::string body = BuildHardwareReportBody(headless, "other-");
    EXPECT_EQ(body.find("&gfxapi="), std::string::npos);
    // The graphics device flag is no part of the hash, so the new salt alone accounts for the
    // difference.
    EXPECT_EQ(body.find(kPhoneHash), std::string::npos);
}

TEST(HardwareReportBody, AProjectIdIsSentOnlyWhenThereIsOne)
{
    HardwareFacts facts = PhoneFacts();
    // Unlike the report, the update keeps the spaces of the system name, and without a project id
    // it starts with "&".
    EXPECT_EQ(BuildHardwareUpdateBody(facts),
              "&lang=de&orvex=5.3.5d1&os=iPhone OS 9.3&appId=com.orvex.bilm&uuid=D1E2-UUID&platform=8");
    EXPECT_EQ(BuildHardwareReportBody(facts, "s").find("&projectId="), std::string::npos);

    facts.cloudProjectId = "p-42";
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The update puts the project id first, the report puts it last.
    EXPECT_EQ(BuildHardwareUpdateBody(facts).rfind("&projectId=p-42&lang=de&", 0), 0u);
    const std::string report = BuildHardwareReportBody(facts, "s");
    EXPECT_EQ(report.substr(report.size() - std::string("&build=1.0&projectId=p-42").size()),
              "&build=1.0&projectId=p-42");
}
} // namespace
