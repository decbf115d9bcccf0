#pragma once

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Math/AnimationCurve.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Serialize/SerializeTraitsAnimationCurve.h"
#include "Runtime/Serialize/SerializeTraitsPPtr.h"
#include "Runtime/Serialize/TransferBase.h"

#include <cstdint>
#include <string>
#include <vector>


// The curves of a clip, one record per animated channel: a keyframe curve and
// the child path (below the animated root, empty for the root) and attribute
// that name what it drives. New records' curves wrap as clamped at both ends
// and keep the default rotation order.

// Clip curves start with the defaults of a newly authored curve.
template <class Curve>
Curve NewClipCurve()
{
    Curve curve;
    curve.m_PreInfinity = CurveWrapMode::Clamp;
    curve.m_PostInfinity = CurveWrapMode::Clamp;
    curve.m_RotationOrder = 4;
    return curve;
}

struct QuaternionCurve
{
    std::string path;
    AnimationCurveQuat curve = NewClipCurve<AnimationCurveQuat>();
    // The binding key's hash, kept once computed (0: not yet); never
    // serialized, and forgotten whenever the record is read again.
    uint32_t hash = 0;

    static const char* GetTypeString() { return "QuaternionCurve"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        if constexpr (TransferFunction::IsReading())
            hash = 0;
        TRANSFER(curve);
        TRANSFER(path);
    }
};

struct Vector3Curve
{
    std::string path;
    AnimationCurveVec3 curve = NewClipCurve<AnimationCurveVec3>();
    // The binding key's hash, kept once computed (0: not yet); never
    // serialized, and forgotten whenever the record is read again.
    uint32_t hash = 0;

    static const char* GetTypeString() { return "Vector3Curve"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        if constexpr (TransferFunction::IsReading())
            hash = 0;
        TRANSFER(curve);
        TRANSFER(path);
    }
};

struct FloatCurve
{
    std::string path;
    std::string attribute;
    int32_t classID = 0;
    PPtr<MonoScript> script;
    AnimationCurve curve = NewClipCurve<AnimationCurve>();
    // The binding key's hash, kept once computed (0: not yet); never
    // serialized, and forgotten whenever the record is read again.
    uint32_t hash = 0;

    static const char* GetTypeString() { return "FloatCurve"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        if constexpr (TransferFunction::IsReading())
            hash = 0;
        TRANSFER(curve);
        TRANSFER(attribute);
        TRANSFER(path);
        TRANSFER(classID);
        TRANSFER(script);
    }
};

struct PPtrKeyframe
{
    float time = 0.0f;
    PPtr<Object> value;

    static const char* GetTypeString() { return "PPtrKeyframe"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(time);
        TRANSFER(value);
    }
};

struct PPtrCurve
{
    std::string path;
    std::string attribute;
    int32_t classID = 0;
    PPtr<MonoScript> script;
    std::vector<PPtrKeyframe> curve;

    static const char* GetTypeString() { return "PPtrCurve"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(curve);
        TRANSFER(attribute);
        TRANSFER(path);
        TRANSFER(classID);
        TRANSFER(script);
    }
};
