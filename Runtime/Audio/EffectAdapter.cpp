/*
 * Carries an audio unit from creation to release and routes the kit's calls on it to a plugin's
 * function table. MakeDescription turns a definition into one reference-counted kit description,
 * and CreateEffectDSP passes a fresh EffectState to the kit as user data. The kit callbacks
 * recover that state through StateOf, call the matching plugin function and translate its result
 * with Answer. ReleaseCallback unlinks and frees the state, and DestroyEffectWrapper's loop
 * depends on that unlinking.
 */
#include "Runtime/Audio/EffectAdapter.h"

#include "Runtime/Audio/SoundMemory.h"

#include "platform/audiokit/KitHostRecord.h"
#include "platform/audiokit/KitResult.h"
#include "platform/audiokit/KitSystem.h"

#include <cstring>

namespace
{
constexpr size_t kMatrixFloats = 16;

// Null covers a missing kit state or instance, a failed lookup, and user data already cleared by
// ReleaseCallback; the callbacks answer kErrInvalidHandle for each.
EffectState* StateOf(audiokit::DSPState* kitState)
{
    void* userData = nullptr;
    if (kitState == nullptr || kitState->instance == nullptr || kitState->instance->getUserData(&userData) != audiokit::kOk)
        return nullptr;
    return static_cast<EffectState*>(userData);
}

const audiokit::EffectHostRecord& HostOf(const EffectState& state)
{
    return *static_cast<const audiokit::EffectHostRecord*>(state.record.hostRecord);
}

// The host's timing as the plugin sees it before each callback.
void CopyHostData(EffectState& state)
{
    const audiokit::EffectHostRecord& host = HostOf(state);
    // Only bits 0 and 1 come from the host. With state flags 9 and host flags 2, (9 & ~3) | 2
    // gives 10, so kEffectStateClearsEffectData (8) survives.
    state.record.flags = (state.record.flags & ~3u) | (host.flags.load(std::memory_order_acquire) & 3u);
    state.record.currentDSPClock = host.dspClock.load(std::memory_order_acquire);
    state.record.sampleRate = host.sampleRate.load(std::memory_order_relaxed);
    state.record.dspBufferLength = host.dspBufferLength.load(std::memory_order_relaxed);
}

// The kit has its own codes, so a nonzero plugin result of whatever value reaches it as
// kErrUnsupported.
int Answer(int definitionResult)
{
    return definitionResult == 0 ? audiokit::kOk : audiokit::kErrUnsupported;
}

void AddReference(EffectDescription& description)
{
    description.refCount.fetch_add(1, std::memory_order_relaxed);
}

// fetch_sub returns the count before the decrement, so 1 means this was the last holder. The
// acquire-release order makes other holders' earlier writes visible before the delete.
void DropReference(EffectDescription* description)
{
    if (description != nullptr && description->refCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
        DeleteAudioObject(description);
}

// The head's ringPrevious is the tail, so adding needs no walk and no empty case: with head H and
// unit A, adding B gives H, A, B and back to H.
void LinkAtEnd(EffectState& head, EffectState& state)
{
    state.ringNext = &head;
    state.ringPrevious = head.ringPrevious;
    head.ringPrevious->ringNext = &state;
    head.ringPrevious = &state;
}

// Linking the state to itself afterwards makes Unlink harmless when repeated, or when the state
// never joined a ring.
void Unlink(EffectState& state)
{
    state.ringPrevious->ringNext = state.ringNext;
    state.ringNext->ringPrevious = state.ringPrevious;
    state.ringNext = state.ringPrevious = &state;
}

EffectState* NewZeroedState()
{
    EffectState* state = NewAudioObject<EffectState>();
    std::memset(state, 0, sizeof(EffectState));
    state->ringNext = state->ringPrevious = state;
    return state;
}

void FreeState(EffectState* state)
{
    DeleteAudioObject(state);
}

EffectSpatializerData* NewSpatializerData()
{
    EffectSpatializerData* data = NewAudioObject<EffectSpatializerData>();
    std::memset(data, 0, sizeof(EffectSpatializerData));
    // A step of 5 walks the diagonal of a 4x4 matrix: indexes 0, 5, 10 and 15 become 1 and the
    // rest stay 0.
    for (size_t i = 0; i < kMatrixFloats; i += 5)
        data->listenerMatrix[i] = data->sourceMatrix[i] = 1.0f;
    return data;
}

bool IsSpatializer(const EffectState& state)
{
    return (state.description->definition.flags & kEffectIsSpatializer) != 0;
}

int CreateCallback(audiokit::DSPState* kitState)
{
    EffectState* state = StateOf(kitState);
    if (state == nullptr)
        return audiokit::kErrInvalidHandle;
    CopyHostData(*state);
    // Made before the plugin's create runs, so that callback can already fill in
    // distanceAttenuation.
    if (IsSpatializer(*state))
        state->record.spatializerData = NewSpatializerData();
    kitState->pluginData = state;
    const EffectDefinition& definition = state->description->definition;
    return definition.create != nullptr ? Answer(definition.create(state)) : audiokit::kOk;
}

int ReleaseCallback(audiokit::DSPState* kitState)
{
    EffectState* state = StateOf(kitState);
    if (state == nullptr)
        return audiokit::kErrInvalidHandle;
    // Cleared first, so a later callback on this unit gets null from StateOf instead of a state
    // about to be freed.
    kitState->instance->setUserData(nullptr);
    const EffectDefinition& definition = state->description->definition;
    const int result = definition.release != nullptr ? Answer(definition.release(state)) : audiokit::kOk;
    // The plugin's release has already run, so it could still use this record. `definition` lives
    // in the shared description and must not be used after DropReference.
    if (IsSpatializer(*state))
        DeleteAudioObject(state->record.spatializerData);
    Unlink(*state);
    DropReference(state->description);
    FreeState(state);
    return result;
}

int ResetCallback(audiokit::DSPState* kitState)
{
    EffectState* state = StateOf(kitState);
    if (state == nullptr)
        return audiokit::kErrInvalidHandle;
    const EffectDefinition& definition = state->description->definition;
    return definition.reset != nullptr ? Answer(definition.reset(state)) : audiokit::kOk;
}

int ReadCallback(audiokit::DSPState* kitState, float* in, float* out, unsigned int length, int inChannels,
                 int outChannels)
{
    EffectState* state = StateOf(kitState);
    if (state == nullptr)
        return audiokit::kErrInvalidHandle;
    CopyHostData(*state);
    const size_t bufferFloats = size_t(length) * size_t(inChannels > 0 ? inChannels : 0);
    const bool clears = state->record.effectData != nullptr && (state->record.flags & kEffectStateClearsEffectData) != 0;
    // Contiguous means the clock moved by exactly one block since the last read: with length 1024,
    // 4096 to 5120 is, 4096 to 6144 is not.
    const bool contiguous = state->record.currentDSPClock - state->record.previousDSPClock == length;
    // After a gap the buffer is emptied before process; in a contiguous run it is emptied
    // afterwards instead. For 1024 frames of 2 channels that is 2048 floats, so effectData must
    // hold at least that many.
    if (clears && !contiguous)
        std::memset(state->record.effectData, 0, bufferFloats * sizeof(float));
    const EffectDefinition& definition = state->description->definition;
    const int result = definition.process != nullptr
                           ? Answer(definition.process(state, in, out, length, inChannels, outChannels))
                           : audiokit::kOk;
    state->record.previousDSPClock = state->record.currentDSPClock;
    if (clears && contiguous)
        std::memset(state->record.effectData, 0, bufferFloats * sizeof(float));
    return result;
}

int SetPositionCallback(audiokit::DSPState* kitState, unsigned int position)
{
    EffectState* state = StateOf(kitState);
    if (state == nullptr)
        return audiokit::kErrInvalidHandle;
    const EffectDefinition& definition = state->description->definition;
    return definition.setPosition != nullptr ? Answer(definition.setPosition(state, position)) : audiokit::kOk;
}

int SetParameterCallback(audiokit::DSPState* kitState, int index, float value)
{
    EffectState* state = StateOf(kitState);
    if (state == nullptr)
        return audiokit::kErrInvalidHandle;
    const EffectDefinition& definition = state->description->definition;
    return definition.setFloatParameter != nullptr ? Answer(definition.setFloatParameter(state, index, value))
                                                   : audiokit::kOk;
}

int GetParameterCallback(audiokit::DSPState* kitState, int index, float* value, char* valueText)
{
    EffectState* state = StateOf(kitState);
    if (state == nullptr)
        return audiokit::kErrInvalidHandle;
    const EffectDefinition& definition = state->description->definition;
    return definition.getFloatParameter != nullptr
               ? Answer(definition.getFloatParameter(state, index, value, valueText))
               : audiokit::kOk;
}

void CopyText(char* target, const char* source, size_t size)
{
    std::memset(target, 0, size);
    std::strncpy(target, source, size);
}

// The new description's reference count of 1 belongs to the wrapper; each unit adds its own.
// Parameter entries and their texts are copied, so later use does not depend on the plugin's
// table.
EffectDescription* MakeDescription(const EffectDefinition& definition)
{
    EffectDescription* description = NewAudioObject<EffectDescription>();
    description->definition = definition;
    std::memcpy(description->kit.name, definition.name, sizeof(description->kit.name));
    const uint32_t count = definition.numParameters;
    description->parameters.resize(count);
    description->kitParameters.resize(count);
    description->parameterTexts.resize(count);
    // A plugin may declare its own entry size, so the table is stepped by that many bytes: with
    // 64, entry 2 starts at byte 128. Zero falls back to the local struct's size.
    const size_t stride = definition.parameterStructSize != 0 ? definition.parameterStructSize : sizeof(EffectParameterDefinition);
    for (uint32_t i = 0; i < count; ++i)
    {
        const auto* source = reinterpret_cast<const EffectParameterDefinition*>(
            reinterpret_cast<const uint8_t*>(definition.parameters) + stride * i);
        EffectParameterDefinition& copy = description->parameters[i];
        copy = *source;
        audiokit::DSPParameterDesc& kit = description->kitParameters[i];
        kit.min = source->min;
        kit.max = source->max;
        kit.defaultValue = source->defaultValue;
        CopyText(kit.name, source->name, sizeof(kit.name));
        CopyText(kit.label, source->unit, sizeof(kit.label));
        description->parameterTexts[i] = source->description != nullptr ? source->description : "";
    }
    // These pointers hold only while parameterTexts is neither resized nor edited, since a short
    // string may keep its characters inside the vector's own storage.
    for (uint32_t i = 0; i < count; ++i)
    {
        description->kitParameters[i].description = description->parameterTexts[i].c_str();
        description->parameters[i].description = description->parameterTexts[i].c_str();
    }
    description->definition.parameters = count > 0 ? description->parameters.data() : nullptr;
    description->kit.create = &CreateCallback;
    description->kit.release = &ReleaseCallback;
    description->kit.reset = &ResetCallback;
    description->kit.read = &ReadCallback;
    description->kit.setPosition = &SetPositionCallback;
    description->kit.setParameter = &SetParameterCallback;
    description->kit.getParameter = &GetParameterCallback;
    description->kit.numParameters = static_cast<int>(count);
    description->kit.parameterDescs = count > 0 ? description->kitParameters.data() : nullptr;
    return description;
}
} // namespace

EffectWrapper* MakeEffectWrapper(const EffectDefinition& definition, bool withInstanceList)
{
    EffectWrapper* wrapper = NewAudioObject<EffectWrapper>();
    wrapper->seen = true;
    if (withInstanceList)
        wrapper->instances = NewZeroedState();
    wrapper->description = MakeDescription(definition);
    return wrapper;
}

void DestroyEffectWrapper(EffectWrapper* wrapper)
{
    if (wrapper == nullptr)
        return;
    if (EffectState* head = wrapper->instances)
    {
        // Each release unlinks its state from the ring.
        while (head->ringNext != head)
            head->ringNext->dsp->release();
        FreeState(head);
    }
    // Drops the wrapper's own reference. Units of a wrapper without a list may still be alive, and
    // their references keep the description until they go.
    DropReference(wrapper->description);
    DeleteAudioObject(wrapper);
}

audiokit::DSP* CreateEffectDSP(EffectWrapper& wrapper, audiokit::System& system, audiokit::EffectHostRecord& host,
                               void* hostValue, float* effectData, EffectSpatializerData** spatializerData)
{
    EffectState* state = NewZeroedState();
    state->record.structSize = kEffectStateSize;
    state->record.hostValue = hostValue;
    state->record.effectData = effectData;
    state->record.hostRecord = &host;
    state->record.hostInterfaceVersion = kEffectHostInterfaceVersion;
    // Bit 0 in the definition becomes bit 3 in the state, where bits 0 and 1 are taken by the
    // host's flags.
    if ((wrapper.description->definition.flags & kEffectClearsEffectData) != 0)
        state->record.flags |= kEffectStateClearsEffectData;
    state->description = wrapper.description;
    AddReference(*wrapper.description);
    if (wrapper.instances != nullptr)
        LinkAtEnd(*wrapper.instances, *state);

    // The wrapper's units share this kit description, so the slot is overwritten for each creation
    // and must be set before createDSP. Two creations from one wrapper must not overlap.
    wrapper.description->kit.userData = state;
    audiokit::DSP* dsp = nullptr;
    if (system.createDSP(&wrapper.description->kit, &dsp) != audiokit::kOk || dsp == nullptr)
    {
        Unlink(*state);
        DropReference(state->description);
        FreeState(state);
        return nullptr;
    }
    state->dsp = dsp;
    // CreateCallback sets this record for spatializers; for other definitions the caller's pointer
    // stays untouched.
    if (spatializerData != nullptr && state->record.spatializerData != nullptr)
        *spatializerData = state->record.spatializerData;
    return dsp;
}
