#pragma once

// OrvexEngine.Animation: the script object of a legacy animation component.
// Its members wrap the native component; the shorter overloads fill in a
// fade of 0.3 seconds and the modes SameLayerOnly and WaitInQueue.

#include "platform/brisol/Enumerator.h"
#include "scriptapi/AnimationState.h"
#include "scriptapi/Behaviour.h"

#include <cstdint>

namespace OrvexEngine
{

enum class PlayMode : int32_t
{
    SameLayerOnly = 0,
    AllLayers = 4,
};

enum class QueueMode : int32_t
{
    WaitInQueue = 0,
    StartImmediately = 2,
};

class Animation : public Behaviour
{
    BRISOL_CLASS(Animation, Behaviour)

public:
    static constexpr float kDefaultFade = 0.3f;

    void set_playAutomatically(bool value);
    bool get_isPlaying();
    bool IsPlaying(brisol::Ref<brisol::String> name);
    void Stop();
    void Rewind();
    void Rewind(brisol::Ref<brisol::String> name);
    void Sample();

    bool Play();
    bool Play(PlayMode mode);
    bool Play(brisol::Ref<brisol::String> name);
    bool Play(brisol::Ref<brisol::String> name, PlayMode mode);
    void CrossFade(brisol::Ref<brisol::String> name);
    void CrossFade(brisol::Ref<brisol::String> name, float fadeLength);
    void CrossFade(brisol::Ref<brisol::String> name, float fadeLength, PlayMode mode);
    brisol::Ref<AnimationState> CrossFadeQueued(brisol::Ref<brisol::String> name);
    brisol::Ref<AnimationState> CrossFadeQueued(brisol::Ref<brisol::String> name, float fadeLength);
    brisol::Ref<AnimationState> CrossFadeQueued(brisol::Ref<brisol::String> name, float fadeLength,
                                                QueueMode queue, PlayMode mode);
    brisol::Ref<AnimationState> PlayQueued(brisol::Ref<brisol::String> name);
    brisol::Ref<AnimationState> PlayQueued(brisol::Ref<brisol::String> name, QueueMode queue, PlayMode mode);

    int32_t GetClipCount();
    brisol::Ref<AnimationState> get_Item(brisol::Ref<brisol::String> name);
    brisol::Ref<AnimationState> GetStateAtIndex(int32_t index);
    int32_t GetStateCount();
    // Null for a name the animation has no state of.
    brisol::Ref<brisol::Object> GetClip(brisol::Ref<brisol::String> name);
    // Walks the states from index 0.
    brisol::Ref<brisol::IEnumerator> GetEnumerator();

private:
    bool PlayDefaultAnimation(PlayMode mode);
};

} // namespace OrvexEngine

BRISOL_ENUM(OrvexEngine::PlayMode)
BRISOL_ENUM(OrvexEngine::QueueMode)
