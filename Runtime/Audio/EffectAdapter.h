#pragma once

// Turns native effect definitions into kit DSP units. Each unit's kit
// callbacks reach the definition's callbacks with an effect state that
// carries the host's timing (DSP clock, flags, rate, buffer length). The
// audio manager's master unit and the plugins' effects are made this way.

#include "Runtime/Audio/EffectDefinition.h"

#include "platform/audiokit/KitDSP.h"

#include <atomic>
#include <string>
#include <vector>

namespace audiokit
{
class System;
struct EffectHostRecord;
} // namespace audiokit

// The kit description made from a definition, shared by every unit made from it.
struct EffectDescription
{
    audiokit::DSPDescription kit;
    EffectDefinition definition;
    std::vector<EffectParameterDefinition> parameters;
    std::vector<audiokit::DSPParameterDesc> kitParameters;
    std::vector<std::string> parameterTexts;
    std::atomic<int> refCount{1};
};

// The state a unit hands its definition's callbacks: the plugin's record
// first, then what only the adapter uses.
struct EffectState
{
    EffectStateRecord record;
    EffectState* ringNext;
    EffectState* ringPrevious;
    EffectDescription* description;
    audiokit::DSP* dsp;
};

struct EffectWrapper
{
    EffectDescription* description = nullptr;
    bool seen = false;
    // The units made from a plugin effect, in a ring closed by this head;
    // null for wrappers that keep no list (the master unit).
    EffectState* instances = nullptr;
};

EffectWrapper* MakeEffectWrapper(const EffectDefinition& definition, bool withInstanceList);
// Releases every unit of the wrapper's list, then the wrapper.
void DestroyEffectWrapper(EffectWrapper* wrapper);
// Null when the kit refuses the unit. `spatializerData` receives the unit's
// spatializer record when the definition is a spatializer.
audiokit::DSP* CreateEffectDSP(EffectWrapper& wrapper, audiokit::System& system, audiokit::EffectHostRecord& host,
                               void* hostValue, float* effectData, EffectSpatializerData** spatializerData);
