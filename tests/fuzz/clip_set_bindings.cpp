// Clips read from arbitrary bytes, as a serialized file hands them to the
// clip, bound together for an animator: the first byte picks the byte order
// and how many copies of the clip join the set, the rest is the clip's data.
// The compiled clip's bindings, constant curves and channel indices decide
// the layout, the curve maps and how much of each clip is evaluated; every
// input ends in a set whose evaluation records can be made and given back.
#include "FuzzSupport.h"

#include "Runtime/Animation/AnimationClassList.h"
#include "Runtime/Animation/Binding/ClipSetBindings.h"
#include "Runtime/Animation/Clips/AnimationClip.h"
#include "Runtime/Animator/Halvane/HalvaneAllocator.h"
#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/StreamReadTransfer.h"

#include <vector>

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
void Read(AnimationClip& clip, const dynamic_array<uint8_t>& bytes)
{
    MemoryCacheReader provider(bytes);
    Kind transfer(0, kMemBaseObject);
    transfer.GetCachedReader().InitRead(provider, 0, bytes.size());
    clip.Transfer(transfer);
    transfer.GetCachedReader().End();
}

// Every map entry must name a slot its map has and a curve the clip's
// evaluation reads.
void CheckMaps(const ClipSetBindings& set)
{
    const halvane::animation::BindingConstant& data = *set.clipData;
    for (uint32_t i = 0; i < data.m_ClipCount; ++i)
    {
        const halvane::animation::ClipBindings& maps = data.m_ClipEntries[i].m_Bindings;
        for (const OffsetArray<int16_t>* map :
             {&maps.m_PositionCurveIndices, &maps.m_QuaternionCurveIndices, &maps.m_EulerCurveIndices,
              &maps.m_ScaleCurveIndices, &maps.m_FloatCurveIndices, &maps.m_IntCurveIndices})
            for (uint32_t j = 0; j < map->size(); ++j)
                if (map->data()[j] < -1)
                    __builtin_trap();
    }
    if (set.firstConstantTransform > set.transformCount)
        __builtin_trap();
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
    if ((mode & 1) != 0)
        Read<SwappedStreamReadTransfer>(*clip, bytes);
    else
        Read<StreamReadTransfer>(*clip, bytes);

    halvane::memory::HalvaneAllocator allocator(kMemAnimation);
    const std::vector<AnimationClip*> clips(1 + ((mode >> 1) & 3), clip);
    ClipSetBindings* set = CreateClipSetBindings(clips, 1, nullptr, allocator);
    if (set != nullptr)
    {
        CheckMaps(*set);
        halvane::animation::EvaluationBinding* evaluation =
            halvane::animation::CreateEvaluationBinding(*set->clipData, true, allocator);
        halvane::animation::DestroyEvaluationBinding(evaluation, allocator);
    }
    DestroyClipSetBindings(set, allocator);
    DeleteObjectUnderLock(clip);
    return 0;
}
