/*
 * Merges the bindings of a list of clips into one value layout and gives each clip maps from the
 * layout's values to its own curves. Each clip is reduced to a ClipSource, and AddClip folds it
 * into a BindingUnion that also tracks which transform channels stay constant. The union is then
 * sorted and numbered, and that one order decides the binding arrays, the layout slots and the
 * curve maps, so all of them must be built from the same sorted list. Working data lives in
 * standard containers; the result comes from the caller's allocator and is destroyed again if a
 * step fails.
 */
#include "Runtime/Animation/Binding/ClipSetBindings.h"

#include "Runtime/Animation/Clips/AnimationClip.h"
#include "Runtime/Animation/Clips/BuiltinAnimatorNames.h"
#include "Runtime/Animator/Halvane/AllocatorRecords.h"
#include "Runtime/Animator/Halvane/OffsetArrayBlocks.h"
#include "Runtime/Animator/Halvane/ValueArray.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Logging/LogAssert.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace
{
using halvane::memory::Allocator;
using namespace halvane::animation;

// The curve maps hold int16 curve indices.
constexpr uint32_t kMaxMappedCurves = 32767;
// Built-in animator attributes are evaluated by the animator itself.
constexpr uint8_t kBuiltinAnimatorAttribute = 8;
// Of the built-in attributes, the first seven move the body.
constexpr size_t kMotionAttributeCount = 7;
// Kind of an entry that gets no value index, such as a built-in animator attribute.
constexpr uint32_t kNoValue = kUnsetValue;

// The numeric order matters: ComesBefore sorts higher states first, which puts varying bindings
// ahead of constant ones. An entry is unseen only until AddClip has classified it for the first
// time.
enum Constancy : uint8_t
{
    kUnseen = 0,
    kConstant = 2,
    kVarying = 3,
};

// One distinct binding across all clips. AddClip settles the state and the constant, which has
// room for the four floats of a quaternion; Number fills in kind and index later, and index stays
// -1 where no value is assigned.
struct BindingEntry
{
    GenericBinding binding;
    uint32_t kind = kNoValue;
    int32_t index = -1;
    Constancy state = kUnseen;
    float constant[4] = {};
};

using BindingKey = std::tuple<uint32_t, uint32_t, int32_t, uint16_t, uint8_t, uint8_t>;

// Bindings of different clips merge only when all six fields agree. A quaternion and an Euler
// rotation on the same path differ in attribute, so they stay two entries, each with its own
// rotation index.
BindingKey KeyOf(const GenericBinding& b)
{
    return {b.path, b.attribute, b.script, b.classID, b.customType, b.isPPtrCurve};
}

bool IsTransform(const GenericBinding& binding)
{
    return binding.classID == ClassID::Transform;
}

bool IsBuiltinAnimatorAttribute(const GenericBinding& binding)
{
    return binding.classID == ClassID::Animator && binding.customType == kBuiltinAnimatorAttribute &&
           binding.isPPtrCurve == 0;
}

// The script reference is reduced to its instance ID so that keys compare as plain integers.
GenericBinding ToBinding(const GenericBindingRecord& record)
{
    GenericBinding binding;
    binding.path = record.path;
    binding.attribute = record.attribute;
    binding.script = record.script.GetInstanceID();
    binding.classID = record.classID;
    binding.customType = record.customType;
    binding.isPPtrCurve = record.isPPtrCurve;
    return binding;
}

// Position, then rotation (either form), then scale.
int AttributeGroup(uint32_t attribute)
{
    switch (attribute)
    {
    case kBindTransformPosition:
        return 0;
    case kBindTransformRotation:
    case kBindTransformEuler:
        return 1;
    case kBindTransformScale:
        return 2;
    default:
        return 3;
    }
}

// State outranks everything else: a varying scale on path 9 comes before a constant position on
// path 1. This gathers the constant channels at the end, where they can be cut off without
// renumbering the rest. Only transforms are ever marked constant, so every other binding lies in
// the varying part.
bool ComesBefore(const BindingEntry* left, const BindingEntry* right)
{
    const GenericBinding& a = left->binding;
    const GenericBinding& b = right->binding;
    if (left->state != right->state)
        return left->state > right->state;
    if (IsTransform(a) && IsTransform(b))
    {
        const int groupA = AttributeGroup(a.attribute), groupB = AttributeGroup(b.attribute);
        if (groupA != groupB)
            return groupA < groupB;
        return a.path < b.path;
    }
    if (a.classID != b.classID)
    {
        // Transforms go first whatever the numeric value of their class ID.
        if (IsTransform(a) || IsTransform(b))
            return IsTransform(a);
        return a.classID < b.classID;
    }
    if (a.isPPtrCurve != b.isPPtrCurve)
        return a.isPPtrCurve < b.isPPtrCurve;
    if (a.customType != b.customType)
        return a.customType < b.customType;
    if (a.path != b.path)
        return a.path < b.path;
    if (a.script != b.script)
        return a.script < b.script;
    auto attributeKey = [](uint32_t attribute)
    { return attribute == kBindTransformEuler ? uint32_t{kBindTransformRotation} : attribute; };
    return attributeKey(a.attribute) < attributeKey(b.attribute);
}

// What one clip of the list brings: its compiled form and its bindings.
struct ClipSource
{
    const ClipMuscleConstant* muscle = nullptr;
    const Clip* clip = nullptr;
    std::vector<GenericBinding> bindings;
    // The curves the bindings span.
    uint32_t curves = 0;
    const std::vector<PPtr<Object>>* pptrCurveMapping = nullptr;
};

uint32_t CurvesOf(const std::vector<GenericBinding>& bindings)
{
    // Summed in 64 bits and clamped, so that a huge total cannot wrap to a small number and pass
    // the curve limit in SourceOf.
    uint64_t curves = 0;
    for (const GenericBinding& binding : bindings)
        curves += GetBindingCurveCount(binding);
    return static_cast<uint32_t>(std::min<uint64_t>(curves, UINT32_MAX));
}

// A clip that cannot be used still yields an empty source instead of being dropped, because a
// source's place in the list is the clip's entry number in the result. A null muscle marks such a
// source.
ClipSource SourceOf(AnimationClip* clip)
{
    ClipSource source;
    if (clip == nullptr)
        return source;
    const ClipMuscleConstant* muscle = clip->GetMuscleClipConstant();
    if (muscle == nullptr)
        return source;
    const auto& records = clip->m_ClipBindingConstant.genericBindings;
    source.bindings.reserve(records.size());
    for (const GenericBindingRecord& record : records)
        source.bindings.push_back(ToBinding(record));
    const uint32_t curves = CurvesOf(source.bindings);
    // Curve indices must fit an int16 and -1 is taken for "no curve". For example, 10922 position
    // bindings span 32766 curves and pass, while 10923 span 32769 and are refused.
    if (curves > kMaxMappedCurves)
    {
        const std::string message = "Animation clip '" + std::string(clip->GetName()) + "' has " +
                                    std::to_string(curves) + " curves, more than the " +
                                    std::to_string(kMaxMappedCurves) +
                                    " an animator can bind: it animates nothing.";
        ReportLogMessage(message.c_str(), 0, "", __LINE__, kLogModeError);
        // Without this the refused clip's bindings would still enter the union and take up values
        // in the shared layout. The muscle has not been set yet, so the clip gets no curve maps
        // either.
        source.bindings.clear();
        return source;
    }
    source.muscle = muscle;
    source.curves = curves;
    source.clip = muscle->m_Clip.Get();
    source.pptrCurveMapping = &clip->m_ClipBindingConstant.pptrCurveMapping;
    return source;
}

// The first curve held as a constant, and the constants.
uint32_t FirstConstantCurve(const Clip* clip)
{
    if (clip == nullptr)
        return 0;
    // A clip numbers its curves streamed first, then dense, then constant: with 10 streamed and 4
    // dense curves, curve 14 is the first constant.
    return clip->m_StreamedClip.curveCount + clip->m_DenseClip.m_CurveCount;
}

// Keeps one entry per key, in the order first seen. The map stores positions, not pointers,
// because the vector moves its entries as it grows; for the same reason a reference from Find
// holds only until the next Find. At expects a key that Find has already added and throws
// otherwise.
class BindingUnion
{
public:
    BindingEntry& Find(const GenericBinding& binding)
    {
        auto [it, inserted] = m_Index.try_emplace(KeyOf(binding), m_Entries.size());
        if (inserted)
            m_Entries.push_back(BindingEntry{binding});
        return m_Entries[it->second];
    }
    BindingEntry& At(const GenericBinding& binding) { return m_Entries[m_Index.at(KeyOf(binding))]; }
    std::vector<BindingEntry>& Entries() { return m_Entries; }

private:
    std::map<BindingKey, size_t> m_Index;
    std::vector<BindingEntry> m_Entries;
};

// A transform channel is constant only when every clip that animates it
// holds it at exactly the same value, bit for bit.
void AddClip(const ClipSource& source, BindingUnion& bindings)
{
    const uint32_t firstConstant = FirstConstantCurve(source.clip);
    const OffsetArray<float>* constants =
        source.clip != nullptr ? &source.clip->m_ConstantClip.data : nullptr;
    uint32_t curve = 0;
    for (const GenericBinding& binding : source.bindings)
    {
        BindingEntry& entry = bindings.Find(binding);
        const uint32_t count = GetBindingCurveCount(binding);
        // Wraps for a streamed or dense curve, but held is then false and the value is not used.
        const uint32_t first = curve - firstConstant;
        // All curves of the binding must lie inside the constant data. With the first constant at
        // curve 14, a position at curve 15 has first = 1 and needs at least 4 stored floats. The
        // sum is 64-bit so that it cannot wrap, and the limit of 4 matches the size of
        // entry.constant.
        const bool held = IsTransform(binding) && curve >= firstConstant && constants != nullptr &&
                          count <= 4 && uint64_t{first} + count <= constants->size();
        if (!held)
        {
            entry.state = kVarying;
        }
        else if (entry.state != kVarying)
        {
            const float* values = constants->data() + first;
            if (entry.state == kUnseen)
            {
                std::copy_n(values, count, entry.constant);
                entry.state = kConstant;
            }
            else if (std::memcmp(values, entry.constant, count * sizeof(float)) != 0)
            {
                // The comparison is on bytes, so 0.0 in one clip and -0.0 in another already make
                // the channel varying.
                entry.state = kVarying;
            }
        }
        curve += count;
    }
}

// Running totals that Number hands out as indices and that later size the arrays and curve maps.
// constantFloats counts single floats, not bindings: a constant rotation and a constant scale add
// 4 + 3 = 7.
struct ValueCounts
{
    uint32_t position = 0;
    uint32_t rotation = 0;
    uint32_t scale = 0;
    uint32_t pptr = 0;
    uint32_t floats = 0;
    uint32_t transforms = 0;
    uint32_t constantFloats = 0;
};

// Each kind counts from zero in sorted order: position A, position B, rotation A and a float get
// 0, 1, 0 and 0. Both rotation forms share one counter. Built-in animator attributes keep kNoValue
// and take no index.
void Number(std::vector<BindingEntry*>& sorted, ValueCounts& counts)
{
    for (BindingEntry* entry : sorted)
    {
        const GenericBinding& binding = entry->binding;
        if (IsTransform(binding))
        {
            ++counts.transforms;
            if (entry->state == kConstant)
                counts.constantFloats += GetBindingCurveCount(binding);
            switch (binding.attribute)
            {
            case kBindTransformPosition:
                entry->kind = kPositionValue;
                entry->index = static_cast<int32_t>(counts.position++);
                break;
            case kBindTransformRotation:
            case kBindTransformEuler:
                entry->kind = kQuaternionValue;
                entry->index = static_cast<int32_t>(counts.rotation++);
                break;
            case kBindTransformScale:
                entry->kind = kScaleValue;
                entry->index = static_cast<int32_t>(counts.scale++);
                break;
            // An attribute outside the known channels was counted as a transform above, so it
            // still gets a binding and a layout slot, but no kind or index.
            default:
                break;
            }
        }
        else if (binding.isPPtrCurve != 0)
        {
            entry->kind = kIntValue;
            entry->index = static_cast<int32_t>(counts.pptr++);
        }
        else if (!IsBuiltinAnimatorAttribute(binding))
        {
            entry->kind = kFloatValue;
            entry->index = static_cast<int32_t>(counts.floats++);
        }
    }
}

// An empty array may come back as null, so null means failure only when elements were asked for.
template <class T>
bool AllocateArray(T*& array, uint32_t count, Allocator& allocator)
{
    array = halvane::memory::ConstructElements<T>(allocator, count);
    return count == 0 || array != nullptr;
}

bool FillArrays(const std::vector<BindingEntry*>& sorted, const ValueCounts& counts, ClipSetBindings& set,
                Allocator& allocator)
{
    if (!AllocateArray(set.floatBindings, counts.floats, allocator) ||
        !AllocateArray(set.pptrBindings, counts.pptr, allocator) ||
        !AllocateArray(set.transformBindings, counts.transforms, allocator) ||
        !AllocateArray(set.constantValues, counts.constantFloats, allocator))
        return false;
    // Walks the same order as Number, so the float binding with index i lands at floatBindings[i],
    // and references likewise. The counts in the set grow along the way and are what
    // FillValueLayout and FillParameterMap read.
    for (const BindingEntry* entry : sorted)
    {
        const GenericBinding& binding = entry->binding;
        if (IsTransform(binding))
        {
            set.transformBindings[set.transformCount++] = {binding.path, binding.attribute};
            if (entry->state == kVarying)
                set.firstConstantTransform = set.transformCount;
            else
                for (uint32_t i = 0; i < GetBindingCurveCount(binding); ++i)
                    set.constantValues[set.constantValueCount++] = entry->constant[i];
        }
        else if (entry->kind == kIntValue)
        {
            set.pptrBindings[set.pptrCount++] = binding;
        }
        else if (entry->kind == kFloatValue)
        {
            set.floatBindings[set.floatCount++] = binding;
        }
    }
    return true;
}

bool FillObjectReferenceTable(const std::vector<PPtr<Object>>& mapping, ClipBindings& maps,
                              Allocator& allocator)
{
    // Rows past what a table's byte count can hold are not kept: curves
    // naming them read no object.
    const auto rows = static_cast<uint32_t>(std::min<size_t>(mapping.size(), UINT32_MAX / sizeof(int32_t)));
    // The table is declared as bytes but holds one int32 instance ID per row, hence the explicit
    // alignment and the memcpy below. Row 3 starts at byte 12, matching the row stride set in
    // CreateClipSetBindings.
    if (!halvane::memory::FillOffsetArray(maps.m_ObjectReferenceTable, allocator,
                                          rows * static_cast<uint32_t>(sizeof(int32_t)), uint8_t{0},
                                          alignof(int32_t)))
        return false;
    for (uint32_t row = 0; row < rows; ++row)
    {
        const int32_t id = mapping[row].GetInstanceID();
        std::memcpy(maps.m_ObjectReferenceTable.data() + row * sizeof(int32_t), &id, sizeof(id));
    }
    return true;
}

// Tells, for every value of the shared layout, which curve of this one clip feeds it. Needs the
// finished numbering, since the indices are used as positions in the maps.
bool FillCurveMaps(const ClipSource& source, const ValueCounts& counts, BindingUnion& bindings,
                   ClipBindingEntry& entry, Allocator& allocator)
{
    using halvane::memory::FillOffsetArray;
    ClipBindings& maps = entry.m_Bindings;
    const int16_t none = -1;
    // Sized by the whole union, not by this clip, and -1 where the clip has no curve. With five
    // positions in the layout and a clip that animates only position 2 from curve 7, the map reads
    // -1, -1, 7, -1, -1.
    if (!FillOffsetArray(maps.m_PositionCurveIndices, allocator, counts.position, none) ||
        !FillOffsetArray(maps.m_QuaternionCurveIndices, allocator, counts.rotation, none) ||
        !FillOffsetArray(maps.m_EulerCurveIndices, allocator, counts.rotation, none) ||
        !FillOffsetArray(maps.m_EulerRotationOrders, allocator, counts.rotation, int16_t{0}) ||
        !FillOffsetArray(maps.m_ScaleCurveIndices, allocator, counts.scale, none) ||
        !FillOffsetArray(maps.m_FloatCurveIndices, allocator, counts.floats, none) ||
        !FillOffsetArray(maps.m_IntCurveIndices, allocator, counts.pptr, none) ||
        !FillObjectReferenceTable(*source.pptrCurveMapping, maps, allocator))
        return false;

    uint32_t curve = 0;
    uint32_t afterLastVarying = 0;
    for (const GenericBinding& binding : source.bindings)
    {
        const BindingEntry& value = bindings.At(binding);
        // Becomes a huge number for an entry without an index, but such an entry has kind kNoValue
        // and falls to the default case, where it is not used.
        const auto at = static_cast<uint32_t>(value.index);
        const auto curveIndex = static_cast<int16_t>(curve);
        switch (value.kind)
        {
        case kFloatValue:
            maps.m_FloatCurveIndices.data()[at] = curveIndex;
            break;
        case kIntValue:
            maps.m_IntCurveIndices.data()[at] = curveIndex;
            break;
        case kPositionValue:
            maps.m_PositionCurveIndices.data()[at] = curveIndex;
            break;
        case kScaleValue:
            maps.m_ScaleCurveIndices.data()[at] = curveIndex;
            break;
        case kQuaternionValue:
            // Both rotation maps are indexed by the same rotation number; the one not written here
            // stays -1, which tells the two forms apart.
            if (binding.attribute == kBindTransformEuler)
            {
                maps.m_EulerCurveIndices.data()[at] = curveIndex;
                // The order is stored counted from 10: customType 10 gives 0 and 14 gives 4.
                maps.m_EulerRotationOrders.data()[at] = static_cast<int16_t>(binding.customType - 10);
            }
            else
            {
                maps.m_QuaternionCurveIndices.data()[at] = curveIndex;
            }
            break;
        default:
            break;
        }
        // Advances for bindings without a value too, because their curves still take up places in
        // the clip.
        curve += GetBindingCurveCount(binding);
        // Curves after the last varying one need no evaluation. A varying position (0 to 2), a
        // constant rotation (3 to 6) and a varying float (7) give 8; without the float it is 3.
        // The state is that of the union, so a channel this clip holds still is included when
        // another clip moves it.
        if (value.state == kVarying)
            afterLastVarying = curve;
    }
    // Unused channels hold -1, so a clip without any leaves -1 here and adds no curves to the
    // count.
    int32_t lastChannelCurve = -1;
    for (size_t i = 0; i < source.muscle->m_IndexArray.size(); ++i)
        lastChannelCurve = std::max(lastChannelCurve, source.muscle->m_IndexArray[i]);
    // A channel index past the curves the bindings span names no curve of
    // the clip: the evaluation is not sized by it.
    const auto channelCurves =
        static_cast<uint32_t>(std::min<int64_t>(int64_t{lastChannelCurve} + 1, int64_t{source.curves}));
    entry.m_Clip = source.muscle;
    entry.m_CurveCount = std::max(afterLastVarying, channelCurves);
    return true;
}

// Slots run floats, references, transforms, and m_Index restarts for each kind. With 2 floats and
// 1 reference, the transforms begin at slot 3. Constant transforms therefore end the layout. The
// counts come from the set, so FillArrays must have run before.
bool FillValueLayout(const ClipSetBindings& set, const std::vector<BindingEntry*>& sorted,
                     BindingConstant& data, Allocator& allocator)
{
    const uint32_t count = set.floatCount + set.pptrCount + set.transformCount;
    ValueArrayConstant* layout = CreateValueArrayConstant(kNoValue, count, allocator);
    if (layout == nullptr)
        return false;
    data.m_ValueArrayConstant = layout;
    ValueConstant* slot = layout->m_ValueArray.data();
    for (uint32_t i = 0; i < set.floatCount; ++i)
        *slot++ = {set.floatBindings[i].attribute, 0, kFloatValue, i};
    for (uint32_t i = 0; i < set.pptrCount; ++i)
        *slot++ = {set.pptrBindings[i].attribute, 0, kIntValue, i};
    // Transforms are identified by path, not attribute, so the channels of one node share an ID
    // and differ in kind.
    for (const BindingEntry* entry : sorted)
        if (IsTransform(entry->binding))
            *slot++ = {entry->binding.path, 0, entry->kind,
                       entry->index >= 0 ? static_cast<uint32_t>(entry->index) : 0};
    return true;
}

// Lets a float curve on the Animator drive the controller parameter with the same ID. The map goes
// from parameter to float index; if two curves match one parameter, the later one wins.
void FillParameterMap(const ClipSetBindings& set, const ValueArrayConstant* parameters, BindingConstant& data)
{
    if (parameters == nullptr)
        return;
    for (uint32_t i = 0; i < set.floatCount; ++i)
    {
        if (set.floatBindings[i].classID != ClassID::Animator)
            continue;
        const int32_t parameter = FindValueIndex(parameters, set.floatBindings[i].attribute);
        if (parameter >= 0 && static_cast<uint32_t>(parameter) < data.m_ParameterCount)
            data.m_ParameterMap[parameter] = static_cast<int32_t>(i);
    }
}

int32_t GravityWeightIndex(const ValueArrayConstant& layout)
{
    // FindValueIndex answers a slot in the whole layout, while the result is the value's index
    // within its kind, so the slot is translated through m_Index.
    const int32_t slot = FindValueIndex(&layout, GetBuiltinCurveNameHash(kBuiltinCurveGravityWeight));
    return slot >= 0 ? static_cast<int32_t>(layout.m_ValueArray.data()[slot].m_Index) : -1;
}

// Looks only at the leading motion channels and accepts a shorter index array; one channel with a
// curve is enough.
bool MovesTheBody(const ClipMuscleConstant& muscle)
{
    for (size_t i = 0; i < kMotionAttributeCount && i < muscle.m_IndexArray.size(); ++i)
        if (muscle.m_IndexArray[i] != -1)
            return true;
    return false;
}
} // namespace

uint32_t GetBindingCurveCount(uint32_t attribute)
{
    switch (attribute)
    {
    case kBindTransformPosition:
    case kBindTransformScale:
    case kBindTransformEuler:
        return 3;
    case kBindTransformRotation:
        return 4;
    default:
        return 1;
    }
}

uint32_t GetBindingCurveCount(const GenericBinding& binding)
{
    // The class is checked first because another class's attribute may happen to equal a transform
    // channel's number; such a binding is still a single curve.
    return IsTransform(binding) ? GetBindingCurveCount(binding.attribute) : 1;
}

ClipSetBindings* CreateClipSetBindings(std::span<AnimationClip* const> clips, uint32_t layerCount,
                                       const ValueArrayConstant* parameterLayout, Allocator& allocator)
{
    std::vector<ClipSource> sources;
    sources.reserve(clips.size());
    for (AnimationClip* clip : clips)
        sources.push_back(SourceOf(clip));

    BindingUnion bindings;
    // Every clip has to be folded in before sorting: the last one may still turn a constant
    // channel into a varying one.
    for (const ClipSource& source : sources)
        AddClip(source, bindings);
    std::vector<BindingEntry*> sorted;
    sorted.reserve(bindings.Entries().size());
    // These pointers hold only because no entry is added from here on; later steps look entries up
    // with At.
    for (BindingEntry& entry : bindings.Entries())
        sorted.push_back(&entry);
    std::sort(sorted.begin(), sorted.end(), ComesBefore);
    ValueCounts counts;
    Number(sorted, counts);

    ClipSetBindings* set = halvane::memory::ConstructRecord<ClipSetBindings>(allocator);
    if (set == nullptr)
        return nullptr;
    const uint32_t parameterCount = parameterLayout != nullptr ? parameterLayout->m_ValueArray.size() : 0;
    set->clipData =
        CreateBindingConstant(static_cast<uint32_t>(clips.size()), layerCount, parameterCount, allocator);
    // The order is needed, as FillValueLayout reads the arrays and counts FillArrays leaves
    // behind. The first failure stops the chain.
    bool complete = set->clipData != nullptr && FillArrays(sorted, counts, *set, allocator) &&
                    FillValueLayout(*set, sorted, *set->clipData, allocator);
    for (size_t i = 0; complete && i < sources.size(); ++i)
    {
        // An unusable clip leaves its entry as created, so the entries after it keep the numbers
        // of their clips.
        if (sources[i].muscle == nullptr)
            continue;
        complete = FillCurveMaps(sources[i], counts, bindings, set->clipData->m_ClipEntries[i], allocator);
        // One clip that moves the body is enough to set this for the whole set.
        set->clipData->m_AnimatesRoot |= MovesTheBody(*sources[i].muscle);
    }
    // A failure at any step ends here, so the destroy call has to cope with a set that is only
    // partly filled.
    if (!complete)
    {
        DestroyClipSetBindings(set, allocator);
        return nullptr;
    }
    BindingConstant& data = *set->clipData;
    data.m_ObjectReferenceRowStride = static_cast<int32_t>(sizeof(int32_t));
    FillParameterMap(*set, parameterLayout, data);
    data.m_GravityWeightIndex = GravityWeightIndex(*data.m_ValueArrayConstant);
    return set;
}

void DestroyClipSetBindings(ClipSetBindings* set, Allocator& allocator)
{
    if (set == nullptr)
        return;
    // The arrays go before the record that holds their pointers, and through the allocator that
    // supplied them.
    allocator.Deallocate(set->floatBindings);
    allocator.Deallocate(set->pptrBindings);
    allocator.Deallocate(set->transformBindings);
    allocator.Deallocate(set->constantValues);
    DestroyBindingConstant(set->clipData, allocator);
    halvane::memory::DestroyRecord(set, allocator);
}
