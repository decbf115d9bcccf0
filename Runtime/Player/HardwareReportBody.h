#pragma once
// The two form bodies of the hardware report: the whole report sent once per
// install and the short update sent on a resume after a long pause. Pure
// text building, so every byte the server sees can be checked.

#include <cstdint>
#include <string>

// What the report tells about the device and the build.
struct HardwareFacts
{
    std::string operatingSystem;
    std::string processorType;
    int processorCount = 0;
    int processorFrequencyMHz = 0;
    int physicalMemoryMB = 0;
    std::string deviceUniqueIdentifier;
    std::string deviceModel;

    std::string graphicsRenderer;
    std::string graphicsVendor;
    std::string graphicsVersion;
    std::string graphicsDriver;
    int shaderLevel = 0;
    int videoMemoryMB = 0;
    // The graphics device's renderer code; absent without a device.
    bool hasGraphicsDevice = false;
    int graphicsRendererCode = 0;
    uint32_t textureCapabilityBits = 1;
    uint32_t renderTargetCapabilityBits = 1;
    uint32_t featureBits = 1;

    unsigned screenWidth = 0;
    unsigned screenHeight = 0;
    int dotsPerInch = 0;

    int platformCode = 0;
    uint32_t flags = 0;
    std::string bundleIdentifier;
    std::string cloudProjectId;
    std::string engineVersion;
    std::string buildVersion;
    // The two-letter code of the system language; empty when it has none.
    std::string languageCode;
};

// Set in every report's "&flags=", whatever else is set.
constexpr uint32_t kHardwareReportFlagsAlways = 0x40000000u;

// A space becomes "+"; control bytes, bytes above 0x7E and the form's and
// URL's special characters become "%" and two lower-case hexadecimal digits.
std::string EscapeReportValue(const std::string& text);

// The version text without the driver text: a driver found at index 2 or
// later loses its first occurrence and the one character before it (the
// space that joins them); otherwise the version is kept whole.
std::string RemoveDriverFromVersion(const std::string& version, const std::string& driver);

// 32 lower-case hexadecimal digits of the MD5 of the salt followed by the
// facts that identify this device and its graphics.
std::string ComputeIdentityHash(const std::string& salt, const HardwareFacts& facts);

std::string BuildHardwareReportBody(const HardwareFacts& facts, const std::string& salt);
// Begins with "&", as the update endpoint expects.
std::string BuildHardwareUpdateBody(const HardwareFacts& facts);
