/*
 * Loads, stores and answers questions about one animation clip. Transfer runs serialization in a
 * fixed field order: flags, rotation curves, the other curves, settings, then the muscle clip, its
 * bindings and the events; reads through SafeReadTransfer also convert older data on the way. The
 * muscle clip is a record placed in the clip's block allocator, and the duration, speed and
 * looping queries read it, while the time range comes from the curves and events. AwakeFromLoad
 * drops the cached range after a load and tells users and the callback; Cleanup tells them before
 * the links are cut.
 */
#include "Runtime/Animation/Clips/AnimationClip.h"

#include "Runtime/Animation/Clips/BuiltinAnimatorNames.h"
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Meshes/CompressedAnimationCurve.h"
#include "Runtime/Serialize/FieldRenameTable.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <new>
#include <string>
#include <type_traits>

namespace
{
// Authoring flags the editor keeps to itself.
constexpr TransferMetaFlags kMetaHiddenInEditor = 0x10;
constexpr size_t kBlobBlockSize = 4096;
constexpr int32_t kAnimatorClassID = 95;
constexpr int32_t kTransformClassID = 4;

AnimationClip::ClipChangeCallback g_ClipChangeCallback = nullptr;

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// An inverted range, so the first Widen replaces both ends: widening it by (0.5, 2) gives (0.5,
// 2). It doubles as the marker for a range still to be computed.
const std::pair<float, float> kRangeNotComputed{kInfinity, -kInfinity};

// The bounds with their two vectors flow-styled.
struct BoundsField
{
    AABB& bounds;

    static const char* GetTypeString() { return "AABB"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferCurveValue(bounds.m_Center, "m_Center", transfer);
        TransferCurveValue(bounds.m_Extent, "m_Extent", transfer);
    }
};

// How many stored bytes a read has before it.
template <class TransferFunction>
size_t BytesLeftToRead(TransferFunction& transfer)
{
    CachedReader& reader = transfer.GetCachedReader();
    size_t position;
    // The safe reader keeps a byte position of its own, so that one is asked for instead of the
    // cached reader's.
    if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
        position = transfer.GetCurrentBytePosition();
    else
        position = reader.GetPosition();
    // A position past the end counts as 0 bytes left; the unsigned subtraction would otherwise
    // wrap to a huge number.
    return reader.GetRangeEnd() > position ? reader.GetRangeEnd() - position : 0;
}

void Widen(std::pair<float, float>& range, float start, float stop)
{
    range.first = std::min(range.first, start);
    range.second = std::max(range.second, stop);
}

template <class Curves>
void WidenByCurves(std::pair<float, float>& range, const Curves& curves)
{
    for (const auto& record : curves)
    {
        const std::pair<float, float> curveRange = record.curve.GetRange();
        Widen(range, curveRange.first, curveRange.second);
    }
}

struct RootRename
{
    const char* from;
    const char* to;
};
// No target name appears among the source names, so a renamed curve is not renamed again.
const RootRename kMotionToRoot[] = {{"MotionT.x", "RootT.x"}, {"MotionT.y", "RootT.y"}, {"MotionT.z", "RootT.z"},
                                    {"MotionQ.x", "RootQ.x"}, {"MotionQ.y", "RootQ.y"}, {"MotionQ.z", "RootQ.z"},
                                    {"MotionQ.w", "RootQ.w"}};
} // namespace

AnimationClip::AnimationClip(MemLabelId label, ObjectCreationMode mode)
    : Motion(label, mode), m_BlobAllocator(kBlobBlockSize)
{
}

AnimationClip::~AnimationClip()
{
    // The muscle clip lives in the allocator's blocks, which go with it.
    m_MuscleClip = nullptr;
    m_MuscleClipSize = 0;
    m_States.UnlinkAll();
}

void AnimationClip::InitializeClass()
{
    RegisterFieldRenameConversion("AnimationClip", "m_UseCompression", "m_Compressed");
    RegisterFieldRenameConversion("AnimationClip", "m_MuscleClipInfo", "m_AnimationClipSettings");
}

void AnimationClip::SetClipChangeCallback(ClipChangeCallback callback)
{
    g_ClipChangeCallback = callback;
}

void AnimationClip::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Motion::AwakeFromLoad(mode);
    NotifyUsers(kOnDidModifyMotion);
    // The curves may have changed with the load, so the next GetTimeRange has to go over them
    // again.
    m_CachedRange = kRangeNotComputed;
    if (g_ClipChangeCallback != nullptr)
        g_ClipChangeCallback(this, m_States);
}

// Order matters here: the callback runs while the states are still linked and can be walked, and
// the users are notified before ClearUserLinks removes the links that lead to them.
void AnimationClip::Cleanup()
{
    if (g_ClipChangeCallback != nullptr)
        g_ClipChangeCallback(nullptr, m_States);
    m_States.UnlinkAll();
    NotifyUsers(kOnDidDeleteMotion);
    ClearUserLinks();
    Motion::Cleanup();
}

void AnimationClip::SetName(const char* name)
{
    // Compared before the base class stores the new name, as GetName would return that one
    // afterwards. A null name counts as an empty one.
    const bool changed = std::string(GetName()) != (name != nullptr ? name : "");
    Motion::SetName(name);
    if (changed)
        NotifyUsers(kOnDidModifyMotion);
}

float AnimationClip::GetMotionDuration()
{
    // The length comes from the muscle clip alone; a clip that has only curves reports 0 here,
    // even though GetTimeRange gives its extent.
    return m_MuscleClip != nullptr ? m_MuscleClip->m_StopTime - m_MuscleClip->m_StartTime : 0.0f;
}

float AnimationClip::GetAverageAngularSpeed()
{
    return m_MuscleClip != nullptr ? m_MuscleClip->m_AverageAngularSpeed : 0.0f;
}

Vector3f AnimationClip::GetAverageSpeed()
{
    if (m_MuscleClip == nullptr)
        return Vector3f(0.0f, 0.0f, 0.0f);
    const float4& speed = m_MuscleClip->m_AverageSpeed;
    return Vector3f(speed.x, speed.y, speed.z);
}

// The length of the average velocity, scaled by the square of one plus half the angular speed. A
// velocity of (3, 0, 4) with an angular speed of 1 gives 5 * 1.5 * 1.5 = 11.25. Without a muscle
// clip both inputs are 0, and so is the result.
float AnimationClip::GetApparentSpeed()
{
    const Vector3f speed = GetAverageSpeed();
    const float turn = 1.0f + GetAverageAngularSpeed() / 2.0f;
    return std::sqrt(speed.x * speed.x + speed.y * speed.y + speed.z * speed.z) * turn * turn;
}

bool AnimationClip::IsLooping()
{
    return m_MuscleClip != nullptr && m_MuscleClip->m_LoopTime;
}

bool AnimationClip::IsHumanMotion()
{
    // Anything beyond the motion and root channels is a humanoid's.
    for (const FloatCurve& curve : m_FloatCurves)
        if (curve.classID == kAnimatorClassID &&
            GetBuiltinAnimatorAttributeIndex(HashName(curve.attribute.c_str())) > 13)
            return true;
    // The binding records are consulted only beside a muscle clip. There a single animator binding
    // is enough, with no check of which attribute it drives.
    if (m_MuscleClip == nullptr)
        return false;
    for (const GenericBindingRecord& binding : m_ClipBindingConstant.genericBindings)
        if (binding.classID == kAnimatorClassID)
            return true;
    return false;
}

// Takes the union of the curve, object-reference and event ranges. Curves over 0 to 2 seconds with
// events at 0.5 and 3 give (0, 3).
std::pair<float, float> AnimationClip::GetTimeRange()
{
    // Comparing with the inverted marker tells a computed range from a pending one, since a real
    // range has its start no later than its stop.
    if (m_CachedRange != kRangeNotComputed)
        return m_CachedRange;
    std::pair<float, float> range = kRangeNotComputed;
    WidenByCurves(range, m_RotationCurves);
    WidenByCurves(range, m_EulerCurves);
    WidenByCurves(range, m_PositionCurves);
    WidenByCurves(range, m_ScaleCurves);
    WidenByCurves(range, m_FloatCurves);
    // An object-reference key holds for one sample period.
    for (const PPtrCurve& curve : m_PPtrCurves)
        if (!curve.curve.empty())
            Widen(range, curve.curve.front().time, curve.curve.back().time + 1.0f / m_SampleRate);
    // Only the first and last events are looked at, which relies on the events being in ascending
    // time order.
    if (!m_Events.empty())
        Widen(range, m_Events.front().time, m_Events.back().time);
    // Nothing widened the range, so the clip has neither keys nor events. The default is cached
    // like any other result.
    if (range == kRangeNotComputed)
        range = {0.0f, 1.0f};
    m_CachedRange = range;
    return range;
}

// Curve i is built from compressed form i. A form that fails keeps its place and its path, so the
// other curves stay at their indexes and loading goes on.
void AnimationClip::DecompressRotationCurves(const std::vector<CompressedAnimationCurve>& compressed)
{
    // Emptied before the resize so that no curve from an earlier load survives with its old keys.
    m_RotationCurves.clear();
    m_RotationCurves.resize(compressed.size());
    for (size_t i = 0; i < compressed.size(); ++i)
    {
        QuaternionCurve& curve = m_RotationCurves[i];
        curve.path = compressed[i].m_Path;
        if (!compressed[i].DecompressQuatCurve(curve.curve))
        {
            char message[256];
            std::snprintf(message, sizeof(message),
                          "Animation Clip %s: compressed rotation curve %zu ('%s') does not hold together and "
                          "is left without keys",
                          GetName(), i, curve.path.c_str());
            ReportLogMessage(message, 0, "", 0, kLogModeError, GetInstanceID());
        }
    }
}

// Fills the caller's list and leaves the clip's own curves as they are, so the clip stays usable
// after it is written.
void AnimationClip::CompressRotationCurves(std::vector<CompressedAnimationCurve>& compressed) const
{
    compressed.clear();
    compressed.resize(m_RotationCurves.size());
    bool reported = false;
    for (size_t i = 0; i < m_RotationCurves.size(); ++i)
    {
        const QuaternionCurve& curve = m_RotationCurves[i];
        // Only the first key of each curve is tested, and the small tolerance lets a time that is
        // a rounding error below 0 pass. The message appears at most once per call, and the curve
        // is compressed either way.
        if (!reported && !curve.curve.m_Curve.empty() && curve.curve.m_Curve[0].time < -0.00001f)
        {
            reported = true;
            char message[512];
            std::snprintf(message, sizeof(message),
                          "Animation Clip %s contains negative time keys. This may cause your animation to look "
                          "wrong, as negative time keys are not supported in compressed animation clips!",
                          GetName());
            ReportLogMessage(message, 0, "", 0, kLogModeLog, GetInstanceID());
        }
        compressed[i].CompressQuatCurve(curve.path, curve.curve);
    }
}

// Places an empty muscle clip record in the blob allocator, or reports why it could not. The
// recorded size comes from the data, so it is held against the bytes that are left before any
// memory is asked for: a claim of 5000 bytes with 300 left is refused.
bool AnimationClip::CreateMuscleClip(size_t bytesAvailable)
{
    char message[256];
    if (m_MuscleClipSize > bytesAvailable)
    {
        std::snprintf(message, sizeof(message),
                      "Animation Clip %s: its muscle clip claims %u bytes, more than the %zu bytes left in its data",
                      GetName(), m_MuscleClipSize, bytesAvailable);
    }
    else
    {
        void* memory = nullptr;
        // Room is reserved for the whole recorded size, though only the top record is allocated
        // here. The arrays and records it points to are taken from the same allocator while the
        // transfer runs.
        if (m_BlobAllocator.Reserve(m_MuscleClipSize))
            memory = m_BlobAllocator.Allocate(sizeof(ClipMuscleConstant), 16);
        if (memory != nullptr)
        {
            m_MuscleClip = new (memory) ClipMuscleConstant();
            return true;
        }
        std::snprintf(message, sizeof(message), "Animation Clip %s: no memory for its muscle clip of %u bytes",
                      GetName(), m_MuscleClipSize);
    }
    ReportLogMessage(message, 0, "", 0, kLogModeError, GetInstanceID());
    // With the size at 0 the clip no longer claims a blob it does not have.
    m_MuscleClipSize = 0;
    return false;
}

void AnimationClip::UpgradeMotionCurvesToRoot()
{
    for (FloatCurve& curve : m_FloatCurves)
    {
        if (curve.classID != kAnimatorClassID)
            continue;
        for (const RootRename& rename : kMotionToRoot)
            if (curve.attribute == rename.from)
            {
                curve.attribute = rename.to;
                break;
            }
    }
}

// Derives binding records from the muscle clip's value array, which holds one entry per scalar. A
// transform channel covers several entries in a row and becomes one binding, recognised by the
// type of its first entry. Three position entries, four rotation entries and one other value are
// visited at indexes 0, 3 and 7 and give three bindings.
void AnimationClip::AppendBindingsFromMuscleClip()
{
    if (m_MuscleClip == nullptr || m_MuscleClip->m_Clip.IsNull())
        return;
    const ValueArrayConstant* values = m_MuscleClip->m_Clip->m_Binding.Get();
    if (values == nullptr || values->m_ValueArray.size() == 0)
        return;
    const ValueConstant* array = values->m_ValueArray.data();
    const uint32_t position = GetBuiltinCurveNameHash(kBuiltinCurvePositionX);
    const uint32_t rotation = GetBuiltinCurveNameHash(kBuiltinCurveQuaternionX);
    const uint32_t scale = GetBuiltinCurveNameHash(kBuiltinCurveScaleX);
    for (uint32_t i = 0; i < values->m_ValueArray.size();)
    {
        GenericBindingRecord binding;
        const ValueConstant& value = array[i];
        if (value.m_TypeID == position || value.m_TypeID == rotation || value.m_TypeID == scale)
        {
            binding.path = value.m_ID;
            binding.attribute = value.m_TypeID == position ? 1 : value.m_TypeID == rotation ? 2 : 3;
            binding.classID = kTransformClassID;
            // Skips the remaining components; stepping by 1 would treat the y entry as a value of
            // its own.
            i += value.m_TypeID == rotation ? 4 : 3;
        }
        else
        {
            // For an animator value the id names the attribute, whereas for a transform channel it
            // is the path.
            binding.attribute = value.m_ID;
            binding.classID = kAnimatorClassID;
            i += 1;
        }
        m_ClipBindingConstant.genericBindings.push_back(binding);
    }
}

// Rotation curves are stored as two lists, plain and compressed, and m_Compressed decides which of
// them carries the keys. It must therefore be transferred before this runs.
template <class TransferFunction>
void AnimationClip::TransferRotationCurves(TransferFunction& transfer)
{
    const bool omitCompressed = (transfer.GetFlags() & kTransferOmitCompressedCurves) != 0;
    std::vector<QuaternionCurve> plain;
    std::vector<CompressedAnimationCurve> compressed;
    if constexpr (TransferFunction::IsReading())
    {
        // For a compressed clip the plain list is read into a local and dropped, which keeps the
        // stream in step.
        transfer.Transfer(m_Compressed ? plain : m_RotationCurves, "m_RotationCurves", kMetaInternalNode);
        if (m_Compressed)
            m_RotationCurves.clear();
        if (omitCompressed)
            return;
        transfer.Transfer(compressed, "m_CompressedRotationCurves", kMetaInternalNode);
        bool stored = true;
        // A safe read may find no such field in the data. The curves then stay empty rather than
        // being rebuilt from a list that was never read.
        if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
            stored = transfer.DidReadLastField();
        if (m_Compressed && stored)
            DecompressRotationCurves(compressed);
    }
    else
    {
        if constexpr (TransferFunction::IsWriting())
            if (m_Compressed && !omitCompressed)
                CompressRotationCurves(compressed);
        // Passes that neither read nor write visit the clip's real curves, as nothing has been
        // compressed for them.
        const bool writeCompressed = TransferFunction::IsWriting() && m_Compressed;
        transfer.Transfer(writeCompressed ? plain : m_RotationCurves, "m_RotationCurves", kMetaInternalNode);
        if (!omitCompressed)
            transfer.Transfer(compressed, "m_CompressedRotationCurves", kMetaInternalNode);
    }
}

// The size is transferred ahead of the record because CreateMuscleClip checks and reserves by it.
// A muscle clip that already exists is reused.
template <class TransferFunction>
bool AnimationClip::TransferMuscleClip(TransferFunction& transfer)
{
    TRANSFER(m_MuscleClipSize);
    constexpr bool kFillsTheBlob = TransferFunction::IsReading() || TransferFunction::IsWriting();
    if constexpr (!kFillsTheBlob)
    {
        // Describing or remapping needs no blob: the records hold no references.
        if (m_MuscleClip != nullptr)
            transfer.Transfer(*m_MuscleClip, "m_MuscleClip");
        else
        {
            // A default record stands in, so the field's layout is described even for a clip
            // without a muscle clip.
            ClipMuscleConstant description;
            transfer.Transfer(description, "m_MuscleClip");
        }
        return true;
    }
    else
    {
        if (m_MuscleClip == nullptr)
        {
            // A write has no stored bytes to be measured against, so the size check in
            // CreateMuscleClip cannot fail for it.
            size_t available = std::numeric_limits<size_t>::max();
            if constexpr (TransferFunction::IsReading())
                available = BytesLeftToRead(transfer);
            if (!CreateMuscleClip(available))
                return false;
        }
        // The transfer's user data is where offset arrays and offset pointers look for their
        // allocator. Without it, arrays being read would stay empty. The previous value is put
        // back so that the fields after the blob do not see this allocator.
        void* const previousHook = transfer.GetUserData();
        transfer.SetUserData(&m_BlobAllocator);
        transfer.Transfer(*m_MuscleClip, "m_MuscleClip");
        transfer.SetUserData(previousHook);
        return true;
    }
}

// One body serves reading, writing, describing and remapping, so the order of these calls is the
// stored format. Moving a field changes the layout for all of them.
template <class TransferFunction>
void AnimationClip::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(6);
    Super::Transfer(transfer);
    TRANSFER(m_Legacy);
    TRANSFER_WITH_FLAGS(m_Compressed, kMetaHiddenInEditor);
    TRANSFER_WITH_FLAGS(m_UseHighQualityCurve, kMetaHiddenInEditor);
    // Pads after the single-byte flags so that the curve lists start on an aligned position.
    transfer.Align();
    TransferRotationCurves(transfer);
    TRANSFER_WITH_FLAGS(m_EulerCurves, kMetaInternalNode);
    TRANSFER_WITH_FLAGS(m_PositionCurves, kMetaInternalNode);
    TRANSFER_WITH_FLAGS(m_ScaleCurves, kMetaInternalNode);
    TRANSFER_WITH_FLAGS(m_FloatCurves, kMetaInternalNode);
    TRANSFER_WITH_FLAGS(m_PPtrCurves, kMetaInternalNode);
    TRANSFER(m_SampleRate);
    TRANSFER(m_WrapMode);
    BoundsField bounds{m_Bounds};
    transfer.Transfer(bounds, "m_Bounds");

    constexpr bool kUpgrades = std::is_same_v<TransferFunction, SafeReadTransfer>;
    if constexpr (kUpgrades)
    {
        // Needs the float curves, which have been read by now. The muscle clip has not, so on a
        // newly created clip the curves alone decide whether the motion is humanoid, and a
        // humanoid keeps its motion channels.
        if (transfer.IsStoredVersionAtMost(4) && !IsHumanMotion())
            UpgradeMotionCurvesToRoot();
        if (transfer.IsStoredVersionAtMost(5))
        {
            // Overrides the m_Legacy read above. The default of 1 makes data without this field
            // legacy; a stored 2 makes the clip not legacy.
            int32_t animationType = 1;
            transfer.Transfer(animationType, "m_AnimationType");
            m_Legacy = animationType == 1;
        }
    }

    // Without the record the blob's fields were not consumed, so the position of the bindings and
    // events is unknown and they are left alone.
    if (!TransferMuscleClip(transfer))
        return;
    TRANSFER(m_ClipBindingConstant);
    // Has to come after the binding table is transferred, as reading the table would replace
    // whatever had been appended.
    if constexpr (kUpgrades)
        AppendBindingsFromMuscleClip();
    TRANSFER_WITH_FLAGS(m_Events, kMetaInternalNode);
}

ORVEX_IMPLEMENT_SERIALIZE(AnimationClip)
