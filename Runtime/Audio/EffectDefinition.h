#pragma once

// What native code fills in to describe an audio effect, and the records its
// callbacks receive. Field order and meaning are fixed for plugin code;
// pointers and callbacks take their x86_64 sizes.

#include <cstdint>

struct EffectState;
struct EffectHostRecordView;

// A callback's 0 means success.
struct EffectParameterDefinition
{
    char name[16];
    char unit[16];
    const char* description;
    float min;
    float max;
    float defaultValue;
    float unused[2];
};

constexpr uint32_t kEffectDefinitionSize = 100;
constexpr uint32_t kEffectParameterDefinitionSize = 56;
// Definition flags.
constexpr uint32_t kEffectClearsEffectData = 1u << 0; // its states clear the effect-data buffer between blocks
constexpr uint32_t kEffectIsSpatializer = 1u << 1;

struct EffectDefinition
{
    uint32_t structSize;
    uint32_t parameterStructSize;
    uint32_t unused0[3];
    uint32_t numParameters;
    uint32_t flags;
    uint32_t unused1;
    char name[32];
    int (*create)(EffectState* state);
    int (*release)(EffectState* state);
    int (*reset)(EffectState* state);
    int (*process)(EffectState* state, float* in, float* out, unsigned int length, int inChannels, int outChannels);
    int (*setPosition)(EffectState* state, unsigned int position);
    EffectParameterDefinition* parameters;
    int (*setFloatParameter)(EffectState* state, int index, float value);
    int (*getFloatParameter)(EffectState* state, int index, float* value, char* valueText);
    void* unused2;
};

// Filled by the audio source for a spatializer effect; identity matrices at creation.
struct EffectSpatializerData
{
    float listenerMatrix[16];
    float sourceMatrix[16];
    float spatialBlend;
    float reverbZoneMix;
    float spread;
    float stereoPan;
    // Set by the plugin: 0 when it produced an attenuation.
    int (*distanceAttenuation)(EffectState* state, float distance, float attenuation, float* attenuationOut);
};

constexpr uint32_t kEffectStateSize = 80;
constexpr uint32_t kEffectHostInterfaceVersion = 0x10300;
// State flags: bits 0 and 1 mirror the host flags before every callback.
constexpr uint32_t kEffectStateClearsEffectData = 1u << 3;

// The part of an effect's state that plugin code sees.
struct EffectStateRecord
{
    uint32_t structSize;
    int32_t sampleRate;
    uint64_t currentDSPClock;
    uint64_t previousDSPClock;
    float* effectData;
    void* hostValue;
    uint32_t flags;
    const void* hostRecord;
    EffectSpatializerData* spatializerData;
    int32_t dspBufferLength;
    uint32_t hostInterfaceVersion;
};
