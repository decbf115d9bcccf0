#pragma once

// Scripts' `foreach` over an Animation: its states by index, counted afresh
// at each step, so states added or removed meanwhile change where it stops.

#include "platform/brisol/Enumerator.h"
#include "scriptapi/Animation.h"

#include <cstdint>

namespace OrvexEngine
{

class AnimationStateEnumerator : public brisol::IEnumerator
{
    BRISOL_CLASS(AnimationStateEnumerator, brisol::IEnumerator)

public:
    void ctor(brisol::Ref<Animation> animation);

    // A null animation raises NullReferenceException from each of these.
    bool MoveNext() override;
    brisol::Ref<brisol::Object> get_Current() override;
    void Reset() override { index = -1; }

    brisol::Ref<Animation> animation;
    int32_t index;

private:
    Animation& Walked();
};

} // namespace OrvexEngine
