#include "Runtime/Animator/AnimationEvaluation.h"

#include <algorithm>
#include <new>

namespace halvane::animation
{
namespace
{
// Room for a typical layer's values in one block; larger ones chain more.
constexpr size_t kValueStorageBlockSize = 1024;

template <class T>
T* Construct(memory::Allocator& allocator)
{
    void* block = allocator.Allocate(sizeof(T), alignof(T));
    return block != nullptr ? new (block) T() : nullptr;
}

template <class T>
void Destruct(T* record, memory::Allocator& allocator)
{
    if (record != nullptr)
        record->~T();
    allocator.Deallocate(record);
}

template <class T>
void CopyCommon(const OffsetArray<T>& source, OffsetArray<T>& destination)
{
    const uint32_t count = std::min(source.size(), destination.size());
    if (count != 0)
        std::copy_n(source.data(), count, destination.data());
}

void CopyMask(const ValueArrayMask& source, ValueArrayMask& destination)
{
    CopyCommon(source.m_IntValues, destination.m_IntValues);
    CopyCommon(source.m_FloatValues, destination.m_FloatValues);
    CopyCommon(source.m_PositionValues, destination.m_PositionValues);
    CopyCommon(source.m_QuaternionValues, destination.m_QuaternionValues);
    CopyCommon(source.m_ScaleValues, destination.m_ScaleValues);
}

template <class T>
void CopyWhere(const OffsetArray<uint8_t>& mask, const OffsetArray<T>& source, OffsetArray<T>& destination)
{
    const uint32_t count = std::min({mask.size(), source.size(), destination.size()});
    for (uint32_t i = 0; i < count; ++i)
        if (mask.data()[i] != 0)
            destination.data()[i] = source.data()[i];
}

void CopyDefaultsWhereMasked(const ValueArray& defaults, const ValueArrayMask& mask, ValueArray& values)
{
    CopyWhere(mask.m_IntValues, defaults.m_IntValues, values.m_IntValues);
    CopyWhere(mask.m_FloatValues, defaults.m_FloatValues, values.m_FloatValues);
    CopyWhere(mask.m_PositionValues, defaults.m_PositionValues, values.m_PositionValues);
    CopyWhere(mask.m_QuaternionValues, defaults.m_QuaternionValues, values.m_QuaternionValues);
    CopyWhere(mask.m_ScaleValues, defaults.m_ScaleValues, values.m_ScaleValues);
}
} // namespace

EvaluationOutput* CreateEvaluationOutput(const ValueArrayConstant& constant, bool hasRootMotion, bool isHuman,
                                         bool withoutBasePose, memory::Allocator& allocator)
{
    EvaluationOutput* output = Construct<EvaluationOutput>(allocator);
    if (output == nullptr)
        return nullptr;
    output->m_ValueStorage = static_cast<ChainedAllocator*>(
        allocator.Allocate(sizeof(ChainedAllocator), alignof(ChainedAllocator)));
    bool complete = output->m_ValueStorage != nullptr;
    if (complete)
    {
        new (output->m_ValueStorage) ChainedAllocator(kValueStorageBlockSize);
        output->m_Values = CreateValueArray(constant, *output->m_ValueStorage);
        output->m_ValuesMask = CreateValueArrayMask(constant, *output->m_ValueStorage);
        complete = output->m_Values != nullptr && output->m_ValuesMask != nullptr;
    }
    if (complete && (hasRootMotion || isHuman))
        complete = (output->m_MotionOutput = Construct<MotionOutput>(allocator)) != nullptr;
    if (complete && isHuman)
    {
        complete = (output->m_HumanPose = Construct<HumanPose>(allocator)) != nullptr;
        if (complete && !withoutBasePose)
            complete = (output->m_BaseHumanPose = Construct<HumanPose>(allocator)) != nullptr;
    }
    if (complete)
        return output;
    DestroyEvaluationOutput(output, allocator);
    return nullptr;
}

void DestroyEvaluationOutput(EvaluationOutput* output, memory::Allocator& allocator)
{
    if (output == nullptr)
        return;
    // The values and the mask live in the storage chain and go with it.
    Destruct(output->m_ValueStorage, allocator);
    Destruct(output->m_MotionOutput, allocator);
    Destruct(output->m_HumanPose, allocator);
    Destruct(output->m_BaseHumanPose, allocator);
    Destruct(output, allocator);
}

void CopyEvaluationOutput(const EvaluationOutput& source, EvaluationOutput& destination, bool hasRootMotion)
{
    ValueArrayCopy(*source.m_Values, *destination.m_Values);
    CopyMask(*source.m_ValuesMask, *destination.m_ValuesMask);
    if (source.m_MotionOutput != nullptr && destination.m_MotionOutput != nullptr)
        CopyMotionOutput(*destination.m_MotionOutput, *source.m_MotionOutput,
                         GenericMotionGroups(hasRootMotion));
}

void ResetEvaluationOutput(const EvaluationConstant& constant, EvaluationOutput& output)
{
    ClearValueArrayMask(*output.m_ValuesMask);
    if (constant.HasMotionOutput() && output.m_MotionOutput != nullptr)
        ResetMotionOutput(*output.m_MotionOutput);
}

void FinalizeEvaluationOutput(const EvaluationConstant& constant, const EvaluationInput& input,
                              EvaluationOutput& output)
{
    InvertValueArrayMask(*output.m_ValuesMask);
    if (constant.m_DefaultValues != nullptr)
        CopyDefaultsWhereMasked(*constant.m_DefaultValues, *output.m_ValuesMask, *output.m_Values);
    if (!constant.HasMotionOutput() || output.m_MotionOutput == nullptr || input.m_AvatarInput == nullptr)
        return;
    MotionOutput& motion = *output.m_MotionOutput;
    motion.m_DeltaTime = input.m_AvatarInput->m_DeltaTime;
    if (input.m_AvatarInput->m_LinearVelocityBlending)
        return;
    if (motion.m_DeltaTime == 0.0f)
    {
        motion.m_Velocity = float4{};
        motion.m_AngularVelocity = float4{};
        return;
    }
    const float d = motion.m_DeltaTime;
    for (float4* velocity : {&motion.m_Velocity, &motion.m_AngularVelocity})
        *velocity = float4{velocity->x / d, velocity->y / d, velocity->z / d, velocity->w / d};
}
} // namespace halvane::animation
