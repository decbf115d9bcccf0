/*
 * Turns a record of hardware facts into the text of two form posts, the full report and the short
 * update, without keeping state between calls. The full body escapes its free-text values, strips
 * the driver from the graphics version and adds an MD5 identity hash computed from the salt and
 * the raw, unescaped facts. The update body is a shorter list that needs neither salt nor hash.
 * Field names and their order are fixed by the sequence of appends.
 */
#include "Runtime/Player/HardwareReportBody.h"

#include "Runtime/PlatformEntry/DeviceQueries.h"

#include <cstring>

namespace
{
constexpr char kHexDigits[] = "0123456789abcdef";

// strchr also finds the set's terminating NUL; the range check has taken
// byte 0 before it is asked.
bool MustBeEscaped(unsigned char byte)
{
    return byte < 0x20 || byte > 0x7E || std::strchr("!\"#%&'+/:;<=>?@\\", byte) != nullptr;
}

// long long holds every int and uint32_t passed in, so a bit set prints as a positive decimal even
// with its top bit on.
std::string Number(long long value)
{
    return std::to_string(value);
}
} // namespace

std::string EscapeReportValue(const std::string& text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text)
    {
        // char may be signed: without the cast a byte above 0x7F could become negative and index
        // outside the digit table. The two UTF-8 bytes of "é" come out as "%c3%a9".
        const auto byte = static_cast<unsigned char>(c);
        // A literal "+" is in the escaped set and becomes "%2b", so it can't be confused with a
        // space.
        if (byte == ' ')
            escaped += '+';
        else if (MustBeEscaped(byte))
        {
            escaped += '%';
            escaped += kHexDigits[byte >> 4];
            escaped += kHexDigits[byte & 0xF];
        }
        else
            escaped += c;
    }
    return escaped;
}

std::string RemoveDriverFromVersion(const std::string& version, const std::string& driver)
{
    if (driver.empty())
        return version;
    // Starting at index 2 keeps at - 1 at 1 or more, so the version's first character survives. A
    // version shorter than that simply finds nothing.
    const size_t at = version.find(driver, 2);
    if (at == std::string::npos)
        return version;
    std::string without = version;
    // For version "ES 3.0 D12" and driver "D12" the match is at 7; four characters go from index
    // 6, leaving "ES 3.0".
    without.erase(at - 1, driver.size() + 1);
    return without;
}

std::string ComputeIdentityHash(const std::string& salt, const HardwareFacts& facts)
{
    // The pieces are joined without separators, and their order is part of the hash: changing the
    // salt, the order or the driver removal gives the same device a different identity. Versions
    // that differ only in the removed driver text hash alike.
    const std::string text = salt + facts.deviceUniqueIdentifier + facts.operatingSystem +
                             facts.processorType + facts.graphicsRenderer + facts.graphicsVendor +
                             RemoveDriverFromVersion(facts.graphicsVersion, facts.graphicsDriver);
    // An MD5 digest is 16 bytes, which makes the 32 digits below, high half of each byte first.
    uint8_t digest[16];
    ComputeMD5(text.data(), text.size(), digest);
    std::string hex;
    for (const uint8_t byte : digest)
    {
        hex += kHexDigits[byte >> 4];
        hex += kHexDigits[byte & 0xF];
    }
    return hex;
}

std::string BuildHardwareReportBody(const HardwareFacts& facts, const std::string& salt)
{
    // A screen of 1920 by 1080 is sent as "1920+x+1080" once its spaces are escaped.
    const std::string screen = std::to_string(facts.screenWidth) + " x " + std::to_string(facts.screenHeight);
    std::string body = "os=" + EscapeReportValue(facts.operatingSystem);
    body += "&cpu=" + EscapeReportValue(facts.processorType);
    body += "&gfxname=" + EscapeReportValue(facts.graphicsRenderer);
    body += "&gfxvendor=" + EscapeReportValue(facts.graphicsVendor);
    body += "&gfxversion=" + EscapeReportValue(RemoveDriverFromVersion(facts.graphicsVersion, facts.graphicsDriver));
    body += "&gfxdriver=" + EscapeReportValue(facts.graphicsDriver);
    body += "&gfxshader=" + Number(facts.shaderLevel);
    // Left out without a device, so the default code 0 isn't taken for a real renderer.
    if (facts.hasGraphicsDevice)
        body += "&gfxapi=" + Number(facts.graphicsRendererCode);
    // Bit 0 of each capability set is always on, so an empty set still
    // tells the server the set was sent.
    body += "&gfxtex=" + Number(facts.textureCapabilityBits | 1u);
    body += "&gfxrt=" + Number(facts.renderTargetCapabilityBits | 1u);
    body += "&gfxflags=" + Number(facts.featureBits | 1u);
    body += "&cpucount=" + Number(facts.processorCount);
    body += "&cpufreq=" + Number(facts.processorFrequencyMHz);
    body += "&ram=" + Number(facts.physicalMemoryMB);
    body += "&vram=" + Number(facts.videoMemoryMB);
    body += "&screen=" + EscapeReportValue(screen);
    body += "&dpi=" + Number(facts.dotsPerInch);
    body += "&platform=" + Number(facts.platformCode);
    // With the debug-build bit set, flags of 1 become 0x40000001 and are sent as 1073741825.
    body += "&flags=" + Number(facts.flags | kHardwareReportFlagsAlways);
    body += "&hash=" + ComputeIdentityHash(salt, facts);
    body += "&appId=" + EscapeReportValue(facts.bundleIdentifier);
    body += "&uuid=" + facts.deviceUniqueIdentifier;
    body += "&model=" + facts.deviceModel;
    body += "&orvex=" + facts.engineVersion;
    body += "&build=" + facts.buildVersion;
    if (!facts.cloudProjectId.empty())
        body += "&projectId=" + facts.cloudProjectId;
    return body;
}

std::string BuildHardwareUpdateBody(const HardwareFacts& facts)
{
    std::string body;
    // The project comes first when there is one; otherwise the body starts at "&lang=". Either way
    // the leading "&" is kept.
    if (!facts.cloudProjectId.empty())
        body += "&projectId=" + facts.cloudProjectId;
    body += "&lang=" + facts.languageCode;
    body += "&orvex=" + facts.engineVersion;
    body += "&os=" + facts.operatingSystem;
    body += "&appId=" + EscapeReportValue(facts.bundleIdentifier);
    body += "&uuid=" + facts.deviceUniqueIdentifier;
    body += "&platform=" + Number(facts.platformCode);
    return body;
}
