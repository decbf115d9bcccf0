#pragma once

#include "Runtime/Animation/AnimationClassList.h"
#include "Runtime/Animation/Binding/ClipSetBindings.h"
#include "Runtime/Animation/Clips/AnimationClip.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Files/Crc32.h"
#include "Runtime/Serialize/ObjectMemoryCopy.h"
#include "tests/support/AnimatorConstants.h"
#include "tests/support/CountingRecordAllocator.h"
#include "tests/support/HierarchyTestFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <initializer_list>
#include <vector>

inline uint32_t PathHash(const char* path)
{
    return Crc32Finish(Crc32Update(Crc32Begin(), path, std::strlen(path)));
}

inline GenericBindingRecord TransformRecord(const char* path, uint32_t attribute, uint8_t customType = 0)
{
    GenericBindingRecord record;
    record.path = PathHash(path);
    record.attribute = attribute;
    record.classID = ClassID::Transform;
    record.customType = customType;
    return record;
}

inline GenericBindingRecord ValueRecord(const char* path, uint16_t classID, uint32_t attribute,
                                        uint8_t customType = 0, bool isPPtrCurve = false)
{
    GenericBindingRecord record;
    record.path = PathHash(path);
    record.attribute = attribute;
    record.classID = classID;
    record.customType = customType;
    record.isPPtrCurve = isPPtrCurve ? 1 : 0;
    return record;
}

// One compiled clip: its bindings in curve order, how many leading curves
// are sampled, and the values of the constant curves after them.
struct ClipSpec
{
    ClipSpec(std::vector<GenericBindingRecord> records = {}, uint32_t sampled = 0,
             std::vector<float> held = {}, std::vector<std::pair<uint32_t, int32_t>> channelCurves = {},
             std::vector<int32_t> objects = {})
        : bindings(std::move(records)), sampledCurves(sampled), constants(std::move(held)),
          channels(std::move(channelCurves)), referencedObjects(std::move(objects))
    {
    }

    std::vector<GenericBindingRecord> bindings;
    uint32_t sampledCurves;
    std::vector<float> constants;
    std::vector<std::pair<uint32_t, int32_t>> channels; // built-in channel, curve
    std::vector<int32_t> referencedObjects;
};

// Gives a fresh clip the compiled form the spec describes; the constant
// curves' values are kept in `constants`, which must outlive the clip.
inline void CompileClip(AnimationClip& clip, ClipSpec spec, std::deque<std::vector<float>>& constants)
{
    clip.SetName("clip");
    // A read gives the clip its default compiled form.
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    WriteObjectToVector(clip, bytes, 0);
    ReadObjectFromVector(clip, bytes, 0);
    clip.m_MuscleClipSize = 16;
    ClipMuscleConstant& muscle = *clip.GetMuscleClipConstant();
    Clip& curves = *muscle.m_Clip.Get();
    curves.m_DenseClip.m_CurveCount = spec.sampledCurves;
    constants.push_back(std::move(spec.constants));
    animator_constants::PointAt(curves.m_ConstantClip.data, constants.back());
    for (const auto& [channel, curve] : spec.channels)
        muscle.m_IndexArray[channel] = curve;
    clip.m_ClipBindingConstant.genericBindings = std::move(spec.bindings);
    for (int32_t id : spec.referencedObjects)
        clip.m_ClipBindingConstant.pptrCurveMapping.emplace_back(id);
}

// Hierarchies and clips with compiled forms, under the animation library's
// classes; the records made for a test are counted.
class ClipSetFixture : public HierarchyTest
{
protected:
    void RegisterExtraClasses() override { RegisterAnimationClasses(); }

    AnimationClip& MakeClip(ClipSpec spec)
    {
        AnimationClip& clip = Produce<AnimationClip>();
        CompileClip(clip, std::move(spec), m_Constants);
        return clip;
    }

    ClipSetBindings* Build(std::initializer_list<AnimationClip*> clips,
                           const ValueArrayConstant* parameters = nullptr)
    {
        m_Clips.assign(clips.begin(), clips.end());
        return CreateClipSetBindings(m_Clips, 1, parameters, m_Allocator);
    }

    // The layout slot of a value by its id and kind.
    static const ValueConstant* Slot(const ClipSetBindings& set, uint32_t id, uint32_t type)
    {
        const ValueArrayConstant& layout = *set.clipData->m_ValueArrayConstant;
        for (uint32_t i = 0; i < layout.m_ValueArray.size(); ++i)
            if (layout.m_ValueArray.data()[i].m_ID == id && layout.m_ValueArray.data()[i].m_Type == type)
                return layout.m_ValueArray.data() + i;
        return nullptr;
    }

    CountingAllocator m_Allocator;

private:
    std::deque<std::vector<float>> m_Constants;
    std::vector<AnimationClip*> m_Clips;
};
