#pragma once

#include "Runtime/Allocator/ChainedAllocator.h"
#include "Runtime/Animation/Clips/AnimationEvent.h"
#include "Runtime/Animation/Clips/ClipCurves.h"
#include "Runtime/Animation/Clips/ClipStateList.h"
#include "Runtime/Animation/Clips/Motion.h"
#include "Runtime/Animation/Clips/MuscleClip.h"
#include "Runtime/Geometry/AABB.h"

#include <cstdint>
#include <utility>
#include <vector>

struct CompressedAnimationCurve;

// Transfer flag: the compressed rotation curves are neither described, read
// nor written.
constexpr TransferInstructionFlags kTransferOmitCompressedCurves = 0x02000000;

// One animation: keyframed curves addressed by child path and attribute, the
// events, the sample rate, default wrap mode and bounds, and for the state
// machine animator a compiled blob (the muscle clip) with its bindings. The
// blob lives in the clip's own block allocator and goes with it.
class AnimationClip : public Motion
{
    ORVEX_DECLARE_CLASS(AnimationClip, Motion, ClassID::AnimationClip, false)
    ORVEX_DECLARE_SERIALIZE(AnimationClip)
public:
    AnimationClip(MemLabelId label, ObjectCreationMode mode);
    ~AnimationClip() override;

    static void InitializeClass();

    // Told (clip, its states) when a clip has loaded, and (null, its states)
    // when one is about to go. One module-wide function; null removes it.
    using ClipChangeCallback = void (*)(AnimationClip* clip, ClipStateList& states);
    static void SetClipChangeCallback(ClipChangeCallback callback);

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Cleanup() override;
    void SetName(const char* name) override;

    float GetMotionDuration() override;
    float GetAverageAngularSpeed() override;
    Vector3f GetAverageSpeed() override;
    float GetApparentSpeed() override;
    bool IsHumanMotion() override;
    bool IsLooping() override;
    bool IsLegacy() override { return m_Legacy; }

    // The instance ids of the clips this motion plays: itself.
    std::vector<int32_t> GetAnimationClips() const { return {GetInstanceID()}; }

    // (start, stop) in seconds over every curve and the events, computed once
    // per load; (0, 1) for a clip with neither.
    std::pair<float, float> GetTimeRange();

    // The compiled blob, or null without one or with a recorded size of 0.
    ClipMuscleConstant* GetMuscleClipConstant()
    {
        return m_MuscleClip != nullptr && m_MuscleClipSize != 0 ? m_MuscleClip : nullptr;
    }

    // Rebuilds the rotation curves from their compressed forms; each form
    // that does not hold together is reported and leaves its curve without keys.
    void DecompressRotationCurves(const std::vector<CompressedAnimationCurve>& compressed);
    void CompressRotationCurves(std::vector<CompressedAnimationCurve>& compressed) const;

    ClipStateList& GetStateList() { return m_States; }

    float m_SampleRate = 60.0f;
    bool m_Compressed = false;
    bool m_UseHighQualityCurve = true;
    int32_t m_WrapMode = 0;
    std::vector<QuaternionCurve> m_RotationCurves;
    std::vector<Vector3Curve> m_EulerCurves;
    std::vector<Vector3Curve> m_PositionCurves;
    std::vector<Vector3Curve> m_ScaleCurves;
    std::vector<FloatCurve> m_FloatCurves;
    std::vector<PPtrCurve> m_PPtrCurves;
    std::vector<AnimationEvent> m_Events; // ascending by time, as stored
    bool m_Legacy = false;
    uint32_t m_MuscleClipSize = 0;
    AnimationClipBindingConstant m_ClipBindingConstant;
    AABB m_Bounds;

private:
    template <class TransferFunction>
    void TransferRotationCurves(TransferFunction& transfer);
    // False, after reporting, when the muscle clip could not be given memory.
    template <class TransferFunction>
    bool TransferMuscleClip(TransferFunction& transfer);
    bool CreateMuscleClip(size_t bytesAvailable);
    void UpgradeMotionCurvesToRoot();
    void AppendBindingsFromMuscleClip();

    ChainedAllocator m_BlobAllocator;
    ClipStateList m_States;
    ClipMuscleConstant* m_MuscleClip = nullptr;
    std::pair<float, float> m_CachedRange{0.0f, 0.0f};
};
