#pragma once
// What the tests of native images share: the library's debug lines kept,
// the run loop turned until something happened, and image bytes made on the
// spot (good, too large, broken).

#include "RecordedLines.h"

#include "platform/foundation/ImageCodec.h"
#include "platform/foundation/RunLoop.h"
#include "publisher/AdnexaSDK/Internal/MPLogProvider.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Keeps every line of the debug level and above.
class RecordedDebugLines : public RecordedLines
{
public:
    int logLevel() override { return adnexa::MPLogLevelDebug; }
};

class NativeImageTest : public ::testing::Test
{
protected:
    NativeImageTest() { adnexa::MPLogProvider::sharedLogProvider().addLogger(lines); }
    ~NativeImageTest() override { adnexa::MPLogProvider::sharedLogProvider().removeLogger(lines); }

    // Turns the main run loop until `done` holds; a bound on the wait, in
    // case it never does, keeps a failing test from hanging.
    static bool TurnUntil(const std::function<bool()>& done)
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < limit)
            foundation::RunLoop::Main().RunTurn();
        return done();
    }

    // A flat-coloured PNG of that size: small however large the picture.
    static std::string Png(int32_t width, int32_t height)
    {
        std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 0x7f);
        std::vector<uint8_t> png;
        EXPECT_TRUE(foundation::EncodePng(rgba.data(), width, height, png));
        return std::string(png.begin(), png.end());
    }

    // The signature and header of a PNG claiming 65535 x 65535 pixels, and
    // nothing after: 33 bytes.
    static std::string PngClaimingHugeSides()
    {
        const std::string png = Png(1, 1);
        std::string claim = png.substr(0, 33);
        for (size_t at : {16u, 20u})
        {
            claim[at] = 0;
            claim[at + 1] = 0;
            claim[at + 2] = static_cast<char>(0xff);
            claim[at + 3] = static_cast<char>(0xff);
        }
        return claim;
    }

    std::shared_ptr<RecordedDebugLines> lines = std::make_shared<RecordedDebugLines>();
};
