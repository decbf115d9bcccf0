/*
 * Serves a sound clip in two directions. The getters ask the engine for facts about the native
 * clip, while the two Invoke methods let the audio module call back into script delegates that
 * generate samples or move the position.
 */
#include "scriptapi/AudioClip.h"

#include "scriptapi/InternalCall.h"

namespace OrvexEngine
{

BRISOL_REGISTER(AudioClip, "OrvexEngine", "OrvexEngine")
void AudioClip::Bind(brisol::ClassBuilder<AudioClip>& c)
{
    c.Flags(brisol::kClassSealed);
    c.Field("m_PCMReaderCallback", &AudioClip::m_PCMReaderCallback, brisol::kFieldPrivate);
    c.Field("m_PCMSetPositionCallback", &AudioClip::m_PCMSetPositionCallback, brisol::kFieldPrivate);
    c.Method<&AudioClip::get_length>("get_length");
    c.Method<&AudioClip::get_samples>("get_samples");
    c.Method<&AudioClip::get_frequency>("get_frequency");
    // The audio module finds these two methods by name, so the strings must stay as they are.
    c.Method<&AudioClip::InvokePCMReaderCallback_Internal>("InvokePCMReaderCallback_Internal");
    c.Method<&AudioClip::InvokePCMSetPositionCallback_Internal>("InvokePCMSetPositionCallback_Internal");
}

// The delegate types are nested in AudioClip, so their script names are given explicitly, without
// the enclosing class.
BRISOL_REGISTER_NAMED(AudioClip::PCMReaderCallback, "OrvexEngine", "OrvexEngine", "PCMReaderCallback")
void AudioClip::PCMReaderCallback::Bind(brisol::ClassBuilder<PCMReaderCallback>&) {}

BRISOL_REGISTER_NAMED(AudioClip::PCMSetPositionCallback, "OrvexEngine", "OrvexEngine", "PCMSetPositionCallback")
void AudioClip::PCMSetPositionCallback::Bind(brisol::ClassBuilder<PCMSetPositionCallback>&) {}

float AudioClip::get_length()
{
    static InternalCall<float(brisol::Object*)> icall{"OrvexEngine.AudioClip::get_length()"};
    return icall(this);
}

int32_t AudioClip::get_samples()
{
    static InternalCall<int32_t(brisol::Object*)> icall{"OrvexEngine.AudioClip::get_samples()"};
    return icall(this);
}

int32_t AudioClip::get_frequency()
{
    static InternalCall<int32_t(brisol::Object*)> icall{"OrvexEngine.AudioClip::get_frequency()"};
    return icall(this);
}

void AudioClip::InvokePCMReaderCallback_Internal(Ref<brisol::Array> data)
{
    // The callback fills the caller's own array; when none is set, the array is left as it came.
    if (!m_PCMReaderCallback.IsNull())
        m_PCMReaderCallback->Invoke(data);
}

void AudioClip::InvokePCMSetPositionCallback_Internal(int32_t position)
{
    if (!m_PCMSetPositionCallback.IsNull())
        m_PCMSetPositionCallback->Invoke(position);
}

} // namespace OrvexEngine
