// An animation clip read from arbitrary bytes, as a serialized file hands them
// to the clip: the first byte picks the byte order, whether the compressed
// rotation curves are left out and whether the load finishes; the rest is the
// object's data. Every input ends in a clip (sampled and swept) or an error.
#include "FuzzSupport.h"

#include "Runtime/Animation/AnimationClassList.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animation/Clips/AnimationClip.h"
#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/StreamReadTransfer.h"

namespace
{
void SetUpObjectTables()
{
    static const bool done = []
    {
        InitializeObjectTables();
        RegisterEngineClasses();
        RegisterAnimationClasses();
        BuildClassDerivationMatrix();
        return true;
    }();
    (void)done;
}

template <class Kind>
void Read(AnimationClip& clip, const dynamic_array<uint8_t>& bytes, TransferInstructionFlags flags)
{
    MemoryCacheReader provider(bytes);
    Kind transfer(flags, kMemBaseObject);
    transfer.GetCachedReader().InitRead(provider, 0, bytes.size());
    clip.Transfer(transfer);
    transfer.GetCachedReader().End();
}

class CountingReceiver final : public AnimationEventReceiver
{
public:
    void FireAnimationEvent(AnimationEvent&, AnimationState&) override { ++fired; }
    int fired = 0;
};

// Plays the clip a little in its own wrap mode, events included.
void Play(AnimationClip& clip)
{
    AnimationState state;
    state.Init("fuzz", &clip, 0.0, clip.m_WrapMode, false);
    state.SetEnabled(true);
    CountingReceiver receiver;
    for (int frame = 1; frame <= 8; ++frame)
        state.UpdateAnimation(frame * 0.37, &receiver);
    for (QuaternionCurve& curve : clip.m_RotationCurves)
        curve.curve.EvaluateClamp(state.GetWrappedTime());
    for (FloatCurve& curve : clip.m_FloatCurves)
        curve.curve.Evaluate(state.GetWrappedTime());
}
} // namespace

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    fuzz::SetUpProcess(false);
    SetUpObjectTables();
    fuzz::InputBytes input(data, size);
    const uint8_t mode = input.TakeByte();
    dynamic_array<uint8_t> bytes;
    bytes.assign(input.Rest(), input.Rest() + input.RestSize());
    auto* clip = static_cast<AnimationClip*>(
        Object::Produce(ClassID::AnimationClip, 0, kMemBaseObject, kCreateObjectDefault));
    const TransferInstructionFlags flags = (mode & 2) != 0 ? kTransferOmitCompressedCurves : 0;
    if ((mode & 1) != 0)
        Read<SwappedStreamReadTransfer>(*clip, bytes, flags);
    else
        Read<StreamReadTransfer>(*clip, bytes, flags);
    if ((mode & 4) != 0)
    {
        clip->AwakeFromLoad(kDidLoadFromDisk);
        clip->GetTimeRange();
        clip->IsHumanMotion();
        Play(*clip);
    }
    DeleteObjectUnderLock(clip);
    return 0;
}
