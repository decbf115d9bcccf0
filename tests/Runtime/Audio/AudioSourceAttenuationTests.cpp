/*
 * Checks with plain numbers the functions that turn a distance or a reverb zone mix into a level;
 * no kit has to run. Settings builds the input of the rolloff cases, and the curves are put
 * together key by key. The tables print the failing case's name or input with the failure.
 */
#include "Runtime/Audio/AudioSourceAttenuation.h"

#include <gtest/gtest.h>

namespace
{
AudioRolloffSettings Settings(int32_t mode, float minDistance, float maxDistance, float scale = 1.0f)
{
    AudioRolloffSettings settings;
    settings.mode = mode;
    settings.minDistance = minDistance;
    settings.maxDistance = maxDistance;
    settings.rolloffScale = scale;
    return settings;
}

// At distance 4 with a minimum of 1 the logarithmic mode gives 1 / 4; a scale of 2 makes it 1 / (1
// + 2 * (4 - 1)) = 1 / 7. Linear from 1 to 11 gives (11 - 6) / (11 - 1) = 0.5 at 6.
TEST(AudioSourceAttenuation, RolloffFallsOffByModeWithinTheUnitRange)
{
    AnimationCurve custom;
    custom.AddKey(Keyframe(0.0f, 1.0f));
    custom.AddKey(Keyframe(1.0f, 0.0f, -1.0f, -1.0f));
    // The slopes on both sides of the segment must be -1 for it to be a straight line, which puts
    // 0.5 at its middle.
    custom.m_Curve[0].outSlope = -1.0f;
    const struct
    {
        const char* what;
        AudioRolloffSettings settings;
        float distance, attenuation;
    } cases[] = {
        {"logarithmic", Settings(kRolloffLogarithmic, 1.0f, 500.0f), 4.0f, 0.25f},
        {"logarithmic inside the minimum", Settings(kRolloffLogarithmic, 1.0f, 500.0f), 0.5f, 1.0f},
        {"logarithmic scaled", Settings(kRolloffLogarithmic, 1.0f, 500.0f, 2.0f), 4.0f, 1.0f / 7.0f},
        {"logarithmic at zero minimum", Settings(kRolloffLogarithmic, 0.0f, 500.0f), 0.0f, 0.0f},
        {"linear", Settings(kRolloffLinear, 1.0f, 11.0f), 6.0f, 0.5f},
        {"linear beyond the maximum", Settings(kRolloffLinear, 1.0f, 11.0f), 20.0f, 0.0f},
        {"linear without a range", Settings(kRolloffLinear, 5.0f, 5.0f), 20.0f, 1.0f},
        {"custom at half the maximum", Settings(kRolloffCustom, 1.0f, 10.0f), 5.0f, 0.5f},
        {"custom without a maximum", Settings(kRolloffCustom, 0.0f, 0.0f), 5.0f, 1.0f},
        {"unknown mode", Settings(9, 1.0f, 10.0f), 5.0f, 1.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(EvaluateAudioRolloff(c.settings, c.distance, custom), c.attenuation) << c.what;
}

TEST(AudioSourceAttenuation, DistanceCurvesAreSampledOverTheMaximumDistanceUnlessTheyAreConstant)
{
    AnimationCurve blend;
    blend.AddKey(Keyframe(0.0f, 0.0f, 1.0f, 1.0f));
    blend.AddKey(Keyframe(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_FLOAT_EQ(SampleAudioDistanceCurve(blend, 5.0f, 10.0f), 0.5f);
    // With no maximum to divide by, the result is the curve's value at its start.
    EXPECT_EQ(SampleAudioDistanceCurve(blend, 5.0f, 0.0f), 0.0f);
    AnimationCurve spread;
    // A single key makes the curve constant, so even 1000, far past the maximum of 10, gives 0.25.
    spread.AddKey(Keyframe(0.5f, 0.25f));
    for (float distance : {0.0f, 3.0f, 1000.0f})
        EXPECT_EQ(SampleAudioDistanceCurve(spread, distance, 10.0f), 0.25f) << distance;
}

TEST(AudioSourceAttenuation, TheReverbRoomLevelOfAZoneMix)
{
    // Under a mix of 1 the level is 2000 * log10(mix), so 0.5 gives -602; it stops at -10000 for
    // zero and below. The upper limit of 1000 is reached at 1.1.
    const struct
    {
        float mix;
        int32_t room;
    } cases[] = {{1.1f, 1000}, {1.0f, 0}, {0.5f, -602}, {0.0f, -10000}, {-0.5f, -10000}, {1.7e23f, 1000}};
    for (const auto& c : cases)
        EXPECT_EQ(ReverbRoomLevelForMix(c.mix), c.room) << c.mix;
}
} // namespace
