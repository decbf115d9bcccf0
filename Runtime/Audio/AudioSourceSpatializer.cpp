/*
 * Ties a spatializer plug-in to a source: it creates and releases the unit, feeds it the source
 * and listener matrices, and asks it for its own distance attenuation. m_SpatializerDSP is the
 * unit and m_SpatializerData the block through which values reach it; CreateSpatializer fills both
 * and ReleaseSpatializer clears both.
 */
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Audio/EffectAdapter.h"
#include "Runtime/Audio/EffectDefinition.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Transform/Transform.h"

#include "platform/audiokit/KitChannelGroup.h"
#include "platform/audiokit/KitDSP.h"
#include "platform/audiokit/KitResult.h"

#include <cstring>

// The manager and its kit system must exist, which SetupGroups checks before it calls this.
void AudioSource::CreateSpatializer()
{
    AudioManager& manager = GetAudioManager();
    EffectWrapper* wrapper = manager.FindSpatializerEffect();
    if (wrapper == nullptr)
    {
        ReportLogMessage("Failed to initialize spatializer. No plugin has been selected. Please check that the "
                         "project audio settings and the plugin importer settings have been set up correctly.",
                         0, "", 0, kLogModeWarning);
        return;
    }
    m_SpatializerDSP = CreateEffectDSP(*wrapper, *manager.GetFMODSystem(), GetAudioEffectHostRecord(), nullptr,
                                       nullptr, &m_SpatializerData);
    // Without its unit the source plays with the kit's own 3D panning.
    if (m_SpatializerDSP != nullptr && m_dryGroup != nullptr)
        m_dryGroup->addDSP(m_SpatializerDSP, nullptr);
}

// It may be called when nothing was created, and again after a release, because both pointers end
// up null.
void AudioSource::ReleaseSpatializer()
{
    m_SpatializerData = nullptr;
    if (m_SpatializerDSP != nullptr)
        m_SpatializerDSP->release();
    m_SpatializerDSP = nullptr;
}

void AudioSource::UpdateSpatializerMatrices()
{
    if (m_SpatializerDSP == nullptr || m_SpatializerData == nullptr)
        return;
    Matrix4x4f source;
    GetGameObject().GetTransform().GetLocalToWorldMatrix(source);
    std::memcpy(m_SpatializerData->sourceMatrix, source.m_Data, sizeof(source.m_Data));
    const AudioListener* listener = GetAudioManager().GetFirstListener();
    // Without a listener the source's own matrix is used for both, so the plug-in still receives a
    // filled one.
    const float* listenerMatrix = listener != nullptr ? listener->GetTransformMatrix().m_Data : source.m_Data;
    std::memcpy(m_SpatializerData->listenerMatrix, listenerMatrix, sizeof(source.m_Data));
}

// Returns the plug-in's attenuation, or the given one unchanged when there is no unit, no callback
// or no state, or when the callback returns anything but 0.
float AudioSource::SpatializerAttenuation(float distance, float attenuation)
{
    if (m_SpatializerDSP == nullptr || m_SpatializerData == nullptr || m_SpatializerData->distanceAttenuation == nullptr)
        return attenuation;
    void* state = nullptr;
    if (m_SpatializerDSP->getUserData(&state) != audiokit::kOk || state == nullptr)
        return attenuation;
    float out = attenuation;
    if (m_SpatializerData->distanceAttenuation(static_cast<EffectState*>(state), distance, attenuation, &out) == 0)
        return out;
    return attenuation;
}
