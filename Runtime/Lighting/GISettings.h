#pragma once

#include "Runtime/Serialize/TransferBase.h"

#include <cstdint>

// The global-illumination settings a scene's lightmap settings keep.
struct GISettings
{
    float m_BounceScale = 1.0f;
    float m_IndirectOutputScale = 1.0f;
    float m_AlbedoBoost = 1.0f;
    float m_TemporalCoherenceThreshold = 1.0f;
    uint32_t m_EnvironmentLightingMode = 0;
    bool m_EnableBakedLightmaps = true;
    bool m_EnableRealtimeLightmaps = true;

    static const char* GetTypeString() { return "GISettings"; }

    // Whether realtime GI lights the environment: realtime lightmaps on, and
    // the environment either in realtime mode (0) or not baked at all.
    bool IsRealtimeEnvironmentLighting() const;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        TRANSFER(m_BounceScale);
        TRANSFER(m_IndirectOutputScale);
        TRANSFER(m_AlbedoBoost);
        TRANSFER(m_TemporalCoherenceThreshold);
        TRANSFER(m_EnvironmentLightingMode);
        TRANSFER(m_EnableBakedLightmaps);
        TRANSFER(m_EnableRealtimeLightmaps);
        transfer.Align();
        if constexpr (requires { transfer.IsStoredVersionAtMost(1); })
        {
            // Version 1 stored whether the environment was lit in realtime.
            if (transfer.IsStoredVersionAtMost(1))
            {
                bool dynamicEnvironment = true;
                transfer.Transfer(dynamicEnvironment, "m_DynamicEnv");
                m_EnvironmentLightingMode = dynamicEnvironment ? 0 : 1;
            }
        }
    }
};
