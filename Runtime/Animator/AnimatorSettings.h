#pragma once

// What an animator stores of itself after its behaviour's fields: the assets
// it plays, how it is updated and culled and how its output is written. Older
// data (version 2 and before) kept the update mode as the bool
// "m_AnimatePhysics".

#include "Runtime/Animator/Avatar.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Director/PlayableGraphBinding.h"
#include "Runtime/Serialize/SerializeTraitsPPtr.h"
#include "Runtime/Serialize/TransferBase.h"

#include <cstdint>
#include <type_traits>

class SafeReadTransfer;

enum AnimatorUpdateMode : int32_t
{
    kAnimatorUpdatePerFrame = 0,
    kAnimatorUpdatePerFixedStep = 1,
    kAnimatorUpdatePerFrameUnscaled = 2,
};

enum AnimatorCullingMode : int32_t
{
    kAnimatorAlwaysAnimate = 0,
    kAnimatorSkipWriteBackWhenHidden = 1,
    kAnimatorSkipAllWhenHidden = 2,
};

struct AnimatorSettings
{
    static constexpr int kVersion = 3;

    PPtr<Avatar> m_Avatar;
    // The controller asset's class lies outside the engine.
    PPtr<Object> m_Controller;
    int32_t m_CullingMode = kAnimatorAlwaysAnimate;
    int32_t m_UpdateMode = kAnimatorUpdatePerFrame;
    bool m_ApplyRootMotion = false;
    bool m_LinearVelocityBlending = false;
    bool m_HasTransformHierarchy = true;
    bool m_AllowConstantClipSamplingOptimization = true;

    // Leaves the assets, the velocity blending and the sampling choice.
    void ResetToDefaults();

    // At the transfer's current level, after the owner's base fields; the
    // owner sets the class version.
    template <class TransferFunction>
    void TransferFields(TransferFunction& transfer)
    {
        TRANSFER(m_Avatar);
        TRANSFER(m_Controller);
        TRANSFER(m_CullingMode);
        TRANSFER(m_UpdateMode);
        if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
            ReadOlderUpdateMode(transfer);
        TRANSFER(m_ApplyRootMotion);
        TRANSFER(m_LinearVelocityBlending);
        transfer.Align();
        TRANSFER(m_HasTransformHierarchy);
        TRANSFER(m_AllowConstantClipSamplingOptimization);
        transfer.Align();
    }

private:
    void ReadOlderUpdateMode(SafeReadTransfer& transfer);
};

// The director stages the two passes run at, and the clock the graph keeps.
int32_t AnimatorFirstPassStage(int32_t updateMode);
int32_t AnimatorSecondPassStage(int32_t updateMode);
DirectorTimeMode AnimatorTimeMode(int32_t updateMode);
