#pragma once

// Tweens the volume of the audio source on its object (or the first one
// below it) and keeps the source enabled only while it is audible. Without
// a source it logs, disables itself, reads 0 and writes nothing.

#include "scriptapi/AudioSource.h"
#include "toolkit/UITweener.h"

namespace Toolkit
{

class TweenVolume : public UITweener
{
    BRISOL_CLASS(TweenVolume, UITweener)

public:
    void ctor();
    float get_volume();
    void set_volume(float value);

    static brisol::Ref<TweenVolume> Begin(brisol::Ref<OrvexEngine::GameObject> gameObject, float duration,
                                          float volume);

    float from;
    float to;
    brisol::Ref<OrvexEngine::AudioSource> audioSource;

protected:
    void ApplyFactor(float value, bool finished) override;

private:
    bool FindSource();
};

} // namespace Toolkit
