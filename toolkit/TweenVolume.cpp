/*
 * Blends an audio source's volume and switches the source on or off to match. FindSource runs
 * before each access, keeps the source it finds, and disables the tween when there is none.
 */
#include "toolkit/TweenVolume.h"

#include "scriptapi/Debug.h"
#include "toolkit/ToolkitLiterals.h"

namespace Toolkit
{

using brisol::Ref;

namespace
{

// A source at this volume or below is switched off.
constexpr float kSilentVolume = 0.01f;

} // namespace

BRISOL_REGISTER(TweenVolume, "Bilm", "")
void TweenVolume::Bind(brisol::ClassBuilder<TweenVolume>& c)
{
    c.Field("from", &TweenVolume::from);
    c.Field("to", &TweenVolume::to);
    c.Field("audioSource", &TweenVolume::audioSource);
}

void TweenVolume::ctor()
{
    to = 1.0f;
}

// Looks on the object first and below it second. Begin reaches this through get_volume, so a
// missing source is logged and the tween disabled before any step runs.
bool TweenVolume::FindSource()
{
    if (audioSource)
        return true;
    audioSource = GetComponent<OrvexEngine::AudioSource>();
    if (!audioSource)
        audioSource = GetComponentInChildren<OrvexEngine::AudioSource>();
    if (audioSource)
        return true;
    OrvexEngine::Debug::LogError(brisol::NewStringFromUTF8(Literals::kMissingAudioSourceMessage),
                                 Ref<TweenVolume>(this));
    set_enabled(false);
    return false;
}

float TweenVolume::get_volume()
{
    return FindSource() ? audioSource->get_volume() : 0.0f;
}

void TweenVolume::set_volume(float value)
{
    if (!FindSource())
        return;
    audioSource->set_volume(value);
    // The volume is read back from the source, so the decision rests on what it accepted. At 0.01
    // it is switched off, at 0.02 it stays on.
    audioSource->set_enabled(audioSource->get_volume() > kSilentVolume);
}

void TweenVolume::ApplyFactor(float value, bool)
{
    set_volume(from * (1.0f - value) + to * value);
}

Ref<TweenVolume> TweenVolume::Begin(Ref<OrvexEngine::GameObject> gameObject, float duration, float volume)
{
    Ref<TweenVolume> tween = UITweener::Begin<TweenVolume>(gameObject, duration);
    tween->from = tween->get_volume();
    tween->to = volume;
    return tween;
}

} // namespace Toolkit
