#pragma once

// OrvexEngine.AudioClip: the script object of a sound asset. Its length,
// sample count and rate are wrappers of the native clip; the two callbacks
// serve clips whose samples a script generates.

#include "platform/brisol/Array.h"
#include "platform/brisol/Delegate.h"
#include "scriptapi/Object.h"

#include <cstdint>

namespace OrvexEngine
{

class AudioClip : public Object
{
    BRISOL_CLASS(AudioClip, Object)

public:
    // Fills the array with the next samples.
    class PCMReaderCallback : public brisol::DelegateType<void, Ref<brisol::Array>>
    {
        BRISOL_CLASS(PCMReaderCallback, brisol::MulticastDelegate)
    };
    // Moves the generated clip to a sample position.
    class PCMSetPositionCallback : public brisol::DelegateType<void, int32_t>
    {
        BRISOL_CLASS(PCMSetPositionCallback, brisol::MulticastDelegate)
    };

    float get_length();
    int32_t get_samples();
    int32_t get_frequency();

    // The audio module calls these by name; without a callback they do nothing.
    void InvokePCMReaderCallback_Internal(Ref<brisol::Array> data);
    void InvokePCMSetPositionCallback_Internal(int32_t position);

    Ref<PCMReaderCallback> m_PCMReaderCallback;
    Ref<PCMSetPositionCallback> m_PCMSetPositionCallback;
};

} // namespace OrvexEngine
