/*
 * Defines nested records that describe a compiled clip, each with one Transfer template that lists
 * its fields for the transfer object it is given. ClipMuscleConstant is the outermost: it embeds a
 * HumanPose and points to a Clip, which joins streamed, dense and constant data with the
 * ValueArrayConstant binding. The order of the calls in a Transfer is the order in which the
 * fields are stored, so it must not be changed casually. ClipMuscleConstant alone sets a version
 * and adapts older data. The generic binding records at the end use ordinary vectors instead of
 * offset arrays.
 */
#pragma once

#include "Runtime/Animation/Clips/BlobArrays.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Serialize/SerializeTraitsPPtr.h"
#include "Runtime/Serialize/TransferBase.h"

#include <cstdint>
#include <vector>

// The animator's compiled form of a clip, as the clip carries it: a blob in
// the clip's own block allocator, every reference in it self-relative. The
// clip stores and transfers these records; evaluating them is the animator's.

struct float4
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    static const char* GetTypeString() { return "float4"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(x);
        TRANSFER(y);
        TRANSFER(z);
        TRANSFER(w);
    }
};

// A translation, rotation and scale; the default is the identity.
struct xform
{
    float4 t{0.0f, 0.0f, 0.0f, 0.0f};
    // Spelled out because a default float4 is all zeros, which is not a unit quaternion; w = 1
    // gives no rotation.
    float4 q{0.0f, 0.0f, 0.0f, 1.0f};
    float4 s{1.0f, 1.0f, 1.0f, 1.0f};

    static const char* GetTypeString() { return "xform"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(t);
        TRANSFER(q);
        TRANSFER(s);
    }
};

struct HumanGoal
{
    xform m_X;
    float m_WeightT = 0.0f;
    float m_WeightR = 0.0f;
    float4 m_HintT;
    float m_HintWeightT = 0.0f;

    static const char* GetTypeString() { return "HumanGoal"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_X);
        TRANSFER(m_WeightT);
        TRANSFER(m_WeightR);
        TRANSFER(m_HintT);
        TRANSFER(m_HintWeightT);
    }
};

struct HandPose
{
    xform m_GrabX;
    // Twenty values per hand, the same number as the finger muscle names AttributeNames builds for
    // one hand: 5 fingers times 4 muscles.
    StaticArray<float, 20> m_DoFArray{0.0f};
    float m_Override = 0.0f;
    float m_CloseOpen = 0.0f;
    float m_InOut = 0.0f;
    float m_Grab = 0.0f;

    static const char* GetTypeString() { return "HandPose"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_GrabX);
        TRANSFER(m_DoFArray);
        TRANSFER(m_Override);
        TRANSFER(m_CloseOpen);
        TRANSFER(m_InOut);
        TRANSFER(m_Grab);
    }
};

struct HumanPose
{
    xform m_RootX;
    float4 m_LookAtPosition;
    float4 m_LookAtWeight;
    // Four goals, as many as kGoalBones has entries (two feet and two hands).
    StaticArray<HumanGoal, 4> m_GoalArray;
    HandPose m_LeftHandPose;
    HandPose m_RightHandPose;
    // The size equals that of kMuscleNames; a change to one count has to be carried through to the
    // other and to kBuiltinAnimatorAttributeCount.
    StaticArray<float, 52> m_DoFArray{0.0f};
    // Seven entries, as many as kTranslationBones. Each is a float4, although the attribute names
    // cover only x, y and z.
    StaticArray<float4, 7> m_TDoFArray;

    static const char* GetTypeString() { return "HumanPose"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_RootX);
        TRANSFER(m_LookAtPosition);
        TRANSFER(m_LookAtWeight);
        TRANSFER(m_GoalArray);
        TRANSFER(m_LeftHandPose);
        TRANSFER(m_RightHandPose);
        TRANSFER(m_DoFArray);
        TRANSFER(m_TDoFArray);
    }
};

// What one value of a clip is: the hash naming its target (a path hash for
// transform channels, else an attribute hash) and the hash of its kind.
struct ValueConstant
{
    uint32_t m_ID = 0;
    uint32_t m_TypeID = 0;
    uint32_t m_Type = 10;
    uint32_t m_Index = 0;

    static const char* GetTypeString() { return "ValueConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_ID);
        TRANSFER(m_TypeID);
        TRANSFER(m_Type);
        TRANSFER(m_Index);
    }
};

struct ValueArrayConstant
{
    OffsetArray<ValueConstant> m_ValueArray;

    static const char* GetTypeString() { return "ValueArrayConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // The stored name is passed as a literal, so renaming the member alone does not change it.
        // The same holds for the other TransferOffsetArray and TransferOffsetPtr calls.
        TransferOffsetArray(m_ValueArray, "m_ValueArray", transfer);
    }
};

struct ValueDelta
{
    float m_Start = 0.0f;
    float m_Stop = 0.0f;

    static const char* GetTypeString() { return "ValueDelta"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_Start);
        TRANSFER(m_Stop);
    }
};

struct StreamedClip
{
    OffsetArray<uint32_t> data;
    uint32_t curveCount = 0;

    static const char* GetTypeString() { return "StreamedClip"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferOffsetArray(data, "data", transfer);
        TRANSFER(curveCount);
    }
};

struct DenseClip
{
    int32_t m_FrameCount = 0;
    uint32_t m_CurveCount = 0;
    float m_SampleRate = 0.0f;
    float m_BeginTime = 0.0f;
    OffsetArray<float> m_SampleArray;

    static const char* GetTypeString() { return "DenseClip"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_FrameCount);
        TRANSFER(m_CurveCount);
        TRANSFER(m_SampleRate);
        TRANSFER(m_BeginTime);
        TransferOffsetArray(m_SampleArray, "m_SampleArray", transfer);
    }
};

struct ConstantClip
{
    OffsetArray<float> data;

    static const char* GetTypeString() { return "ConstantClip"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferOffsetArray(data, "data", transfer);
    }
};

struct Clip
{
    StreamedClip m_StreamedClip;
    DenseClip m_DenseClip;
    ConstantClip m_ConstantClip;
    // Reached through an offset pointer, unlike the three clip parts above, which are embedded in
    // the record.
    OffsetPtr<ValueArrayConstant> m_Binding;

    static const char* GetTypeString() { return "Clip"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_StreamedClip);
        TRANSFER(m_DenseClip);
        TRANSFER(m_ConstantClip);
        TransferOffsetPtr(m_Binding, "m_Binding", transfer);
    }
};

// Must equal the length of the list AttributeNames builds: 14 + 28 + 52 + 40 + 21 = 155. It also
// fixes the size of m_IndexArray, so changing it changes the stored layout of ClipMuscleConstant.
constexpr size_t kBuiltinAnimatorAttributeCount = 155;

struct ClipMuscleConstant
{
    HumanPose m_DeltaPose;
    xform m_StartX;
    xform m_LeftFootStartX;
    xform m_RightFootStartX;
    float4 m_AverageSpeed;
    OffsetPtr<Clip> m_Clip;
    float m_StartTime = 0.0f;
    float m_StopTime = 1.0f;
    float m_OrientationOffsetY = 0.0f;
    float m_Level = 0.0f;
    float m_CycleOffset = 0.0f;
    float m_AverageAngularSpeed = 0.0f;
    // One slot for each index GetBuiltinAnimatorAttributeIndex can return for a known name, 0 to
    // 154; its -1 for an unknown name must not be used as a subscript here.
    StaticArray<int32_t, kBuiltinAnimatorAttributeCount> m_IndexArray{-1};
    OffsetArray<ValueDelta> m_ValueArrayDelta;
    OffsetArray<float> m_ValueArrayReferencePose;
    bool m_Mirror = false;
    bool m_LoopTime = false;
    bool m_LoopBlend = false;
    bool m_LoopBlendOrientation = false;
    bool m_LoopBlendPositionY = false;
    bool m_LoopBlendPositionXZ = false;
    bool m_KeepOriginalOrientation = false;
    // The only one of the ten flags that starts out true.
    bool m_KeepOriginalPositionY = true;
    bool m_KeepOriginalPositionXZ = false;
    bool m_HeightFromFeet = false;

    static const char* GetTypeString() { return "ClipMuscleConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// The binding of one value group of the compiled clip, as stored.
struct GenericBindingRecord
{
    uint32_t path = 0;
    uint32_t attribute = 0;
    PPtr<Object> script;
    // Holds 0 to 65535, narrower than the int32_t classID of the editable curve records. Together
    // with the two single bytes below it fills exactly four bytes, so the record ends without
    // padding of its own.
    uint16_t classID = 0;
    uint8_t customType = 0;
    uint8_t isPPtrCurve = 0;

    // The type string differs from the C++ name; renaming the struct must leave this string as it
    // is.
    static const char* GetTypeString() { return "GenericBinding"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(path);
        TRANSFER(attribute);
        TRANSFER(script);
        TRANSFER(classID);
        TRANSFER(customType);
        TRANSFER(isPPtrCurve);
    }
};

// Its vectors own separate heap storage through absolute pointers, so this record cannot be part
// of the self-relative blob and is copied and freed like any ordinary object.
struct AnimationClipBindingConstant
{
    std::vector<GenericBindingRecord> genericBindings;
    std::vector<PPtr<Object>> pptrCurveMapping;

    static const char* GetTypeString() { return "AnimationClipBindingConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(genericBindings);
        TRANSFER(pptrCurveMapping);
    }
};

// Stays in the header because it is a template: code that instantiates it with a transfer type
// needs to see the body.
template <class TransferFunction>
void ClipMuscleConstant::Transfer(TransferFunction& transfer)
{
    // Version 2 is the form in which m_LoopTime has a meaning of its own; the check further down
    // depends on this number.
    transfer.SetVersion(2);
    TRANSFER(m_DeltaPose);
    TRANSFER(m_StartX);
    TRANSFER(m_LeftFootStartX);
    TRANSFER(m_RightFootStartX);
    TRANSFER(m_AverageSpeed);
    TransferOffsetPtr(m_Clip, "m_Clip", transfer);
    TRANSFER(m_StartTime);
    TRANSFER(m_StopTime);
    TRANSFER(m_OrientationOffsetY);
    TRANSFER(m_Level);
    TRANSFER(m_CycleOffset);
    TRANSFER(m_AverageAngularSpeed);
    TRANSFER(m_IndexArray);
    TransferOffsetArray(m_ValueArrayDelta, "m_ValueArrayDelta", transfer);
    TransferOffsetArray(m_ValueArrayReferencePose, "m_ValueArrayReferencePose", transfer);
    TRANSFER(m_Mirror);
    TRANSFER(m_LoopTime);
    TRANSFER(m_LoopBlend);
    // The requires test compiles this step only for transfer types that can report a stored
    // version. It has to follow the transfer of m_LoopBlend, since it copies the value just read:
    // version 1 data with m_LoopBlend true ends with m_LoopTime true, and with it false ends with
    // false, whatever m_LoopTime held before.
    if constexpr (requires { transfer.IsStoredVersionAtMost(1); })
    {
        // Older data knew only the blend flag, which also made the clip loop.
        if (transfer.IsStoredVersionAtMost(1))
            m_LoopTime = m_LoopBlend;
    }
    TRANSFER(m_LoopBlendOrientation);
    TRANSFER(m_LoopBlendPositionY);
    TRANSFER(m_LoopBlendPositionXZ);
    TRANSFER(m_KeepOriginalOrientation);
    TRANSFER(m_KeepOriginalPositionY);
    TRANSFER(m_KeepOriginalPositionXZ);
    TRANSFER(m_HeightFromFeet);
    // Ten bools in a row can leave the stream at a position unsuited to wider values, so it is
    // aligned before whatever follows this record.
    transfer.Align();
}
