/*
 * Supplies the reverb as a DSP description whose callbacks create, run and free a pair of feedback
 * delay lines held in the unit's pluginData. Each block is read frame by frame, and only the
 * delayed signal is written out, since the dry sound reaches the mix by its own path. The send
 * gain of a channel is worked out separately from its room level.
 */
#include "platform/audiokit/KitReverb.h"

#include "platform/audiokit/KitResult.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace audiokit
{
namespace
{
// Two feedback combs of different lengths, one per side, so the tail does not ring at one pitch.
struct ReverbState
{
    static constexpr unsigned kLengths[2] = {1777, 1949};
    static constexpr float kFeedback = 0.5f;
    std::vector<float> lines[2] = {std::vector<float>(kLengths[0]), std::vector<float>(kLengths[1])};
    unsigned positions[2] = {0, 0};
};

int CreateReverb(DSPState* state)
{
    state->pluginData = new ReverbState();
    return kOk;
}

int ReleaseReverb(DSPState* state)
{
    delete static_cast<ReverbState*>(state->pluginData);
    state->pluginData = nullptr;
    return kOk;
}

int ReadReverb(DSPState* state, float* in, float* out, unsigned int length, int inChannels, int outChannels)
{
    ReverbState& reverb = *static_cast<ReverbState*>(state->pluginData);
    for (unsigned int i = 0; i < length; ++i)
        for (int c = 0; c < outChannels; ++c)
        {
            const int side = c % 2;
            std::vector<float>& line = reverb.lines[side];
            unsigned& position = reverb.positions[side];
            const float delayed = line[position];
            const float dry = c < inChannels ? in[i * unsigned(inChannels) + unsigned(c)] : 0.0f;
            // Each pass round the line halves the echo: an impulse of 1.0 comes out as 1.0, then
            // 0.5, then 0.25.
            line[position] = dry + delayed * ReverbState::kFeedback;
            position = (position + 1) % ReverbState::kLengths[side];
            out[i * unsigned(outChannels) + unsigned(c)] = delayed;
        }
    return kOk;
}
} // namespace

DSPDescription ReverbDescription()
{
    DSPDescription description;
    std::strncpy(description.name, kReverbName, sizeof(description.name) - 1);
    description.create = CreateReverb;
    description.release = ReleaseReverb;
    description.read = ReadReverb;
    return description;
}

// Millibels are hundredths of a decibel, so -2000 gives 0.1 and 0 gives 1. The floor returns an
// exact zero instead of 0.00001.
float ReverbSendGain(int roomLevel)
{
    if (roomLevel <= kReverbRoomSilent)
        return 0.0f;
    return std::pow(10.0f, float(roomLevel) / 2000.0f);
}
} // namespace audiokit
