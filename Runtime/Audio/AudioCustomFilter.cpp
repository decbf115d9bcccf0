/*
 * Runs a script's audio filter method as a DSP of the audio kit. The kit calls ReadCallback with a
 * block of samples, which is copied into a shared script array, passed to the behaviour's method
 * and copied back to the output. The DSP is made on demand and belongs to one run of the kit, so
 * the methods that use it first drop one left from an earlier run. A filter destroyed by its own
 * script is deleted only when the callback ends.
 */
#include "Runtime/Audio/AudioCustomFilter.h"

#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Audio/AudioScriptBuffer.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Audio/SoundChannelChecks.h"
#include "Runtime/Audio/SoundMemory.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingThreadAttachment.h"

#include "platform/audiokit/KitDSP.h"
#include "platform/audiokit/KitResult.h"
#include "platform/audiokit/KitSystem.h"
#include "platform/brisol/Array.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace
{
constexpr const char* kSourceFile = "Runtime/Audio/AudioCustomFilter";

// The script buffers of the running kit; made again when the kit was
// restarted (a new system with its own block length and formats).
struct ScriptBuffers
{
    // Guards the two fields below, not the arrays, which have the manager's own mutex.
    Mutex mutex;
    audiokit::System* system = nullptr;
    std::unique_ptr<ScriptBufferManager> manager;
};

ScriptBuffers& Buffers()
{
    static ScriptBuffers buffers;
    return buffers;
}

// The returned pointer holds until a call with a different system replaces the manager, which
// destroys the previous one.
ScriptBufferManager* ScriptBuffersFor(audiokit::System* system)
{
    ScriptBuffers& buffers = Buffers();
    Mutex::AutoLock lock(buffers.mutex);
    if (system == nullptr)
        return nullptr;
    if (buffers.system != system)
    {
        buffers.manager = std::make_unique<ScriptBufferManager>(*system);
        buffers.system = system;
    }
    return buffers.manager.get();
}

// Holds an attachment slot for the callback; without one the block passes.
class AttachmentSlot
{
public:
    AttachmentSlot() : m_Attached(AttachThreadToRuntime() != nullptr) {}
    ~AttachmentSlot()
    {
        // Detaches only what this slot attached, so a failed attachment is not answered with a
        // detach.
        if (m_Attached)
            DetachThreadFromRuntime();
    }
    bool Attached() const { return m_Attached; }

private:
    bool m_Attached;
};
} // namespace

void CopyFilterFrames(const float* from, int fromChannels, float* to, int toChannels, unsigned int frames)
{
    if (fromChannels == toChannels)
    {
        std::memcpy(to, from, size_t(frames) * size_t(fromChannels) * sizeof(float));
        return;
    }
    // From 2 to 6 channels, frame 1 is read at index 2 and written at index 6, followed by four
    // zeros. From 6 to 2, the last four channels of each frame are dropped.
    const int common = std::min(fromChannels, toChannels);
    for (unsigned int frame = 0; frame < frames; ++frame)
    {
        const float* source = from + size_t(frame) * size_t(fromChannels);
        float* target = to + size_t(frame) * size_t(toChannels);
        std::copy(source, source + common, target);
        std::fill(target + common, target + toChannels, 0.0f);
    }
}

AudioCustomFilter::AudioCustomFilter(MonoBehaviour* behaviour) : m_Behaviour(behaviour)
{
    Init();
}

AudioCustomFilter::~AudioCustomFilter()
{
    Cleanup();
}

void AudioCustomFilter::ForgetDSPOfAnEarlierKit()
{
    // Without a manager there is no kit either.
    const AudioManager* manager = GetAudioManagerPtr();
    if (manager != nullptr && manager->GetKitShutdownCount() == m_DSPKitShutdowns)
        return;
    // The new count is recorded so that a DSP created next is not taken for an old one at the
    // following check.
    if (manager != nullptr)
        m_DSPKitShutdowns = manager->GetKitShutdownCount();
    // Dropped without a release, because the DSP belonged to a kit that is no longer running.
    m_DSP = nullptr;
}

void AudioCustomFilter::Init()
{
    ForgetDSPOfAnEarlierKit();
    // Makes Init harmless to repeat: an existing DSP of the running kit is kept.
    if (AudioDisabled() || m_DSP != nullptr)
        return;
    audiokit::DSPDescription description;
    description.read = &AudioCustomFilter::ReadCallback;
    // The static callback has no other way back to its filter.
    description.userData = this;
    audiokit::DSP* dsp = nullptr;
    if (ORVEX_CHECK_KIT_CALL(kSourceFile, GetAudioManager().GetFMODSystem()->createDSP(&description, &dsp),
                             "GetAudioManager().GetFMODSystem()->createDSP(&dspdesc, &m_DSP)") != audiokit::kOk)
        return;
    m_DSP = dsp;
    // The kit passes over the DSP as long as the behaviour is missing or not added to its manager.
    m_DSP->setBypass(m_Behaviour == nullptr || !m_Behaviour->IsAddedToManager());
}

audiokit::DSP* AudioCustomFilter::GetOrCreateDSP()
{
    Init();
    return m_DSP;
}

audiokit::DSP* AudioCustomFilter::GetDSP()
{
    ForgetDSPOfAnEarlierKit();
    return m_DSP;
}

void AudioCustomFilter::Cleanup()
{
    ForgetDSPOfAnEarlierKit();
    if (m_DSP == nullptr)
        return;
    // The source playing through this DSP is stopped before the DSP is released beneath it.
    if (m_PlayingSource != nullptr)
        m_PlayingSource->Stop(true);
    ORVEX_CHECK_KIT_CALL(kSourceFile, m_DSP->release(), "m_DSP->release()");
    m_DSP = nullptr;
}

void AudioCustomFilter::Destroy(AudioCustomFilter* filter)
{
    if (filter == nullptr)
        return;
    // A script may destroy its behaviour from inside the filter method, which leads here on the
    // callback's own thread. Deleting then would free the filter while ReadCallback still uses it,
    // so only the DSP and the behaviour are let go and the delete is left to the callback.
    if (filter->m_CallbackThread.load() != std::this_thread::get_id())
    {
        delete filter;
        return;
    }
    filter->Cleanup();
    filter->m_Behaviour = nullptr;
    filter->m_DestroyAfterCallback = true;
}

int AudioCustomFilter::ReadCallback(audiokit::DSPState* state, float* in, float* out, unsigned int length,
                                    int inChannels, int outChannels)
{
    void* userData = nullptr;
    state->instance->getUserData(&userData);
    AudioCustomFilter* filter = static_cast<AudioCustomFilter*>(userData);
    if (filter == nullptr || filter->m_Behaviour == nullptr || !filter->m_Behaviour->GetEnabled())
        return audiokit::kOk;
    AudioManager* manager = GetAudioManagerPtr();
    ScriptBufferManager* buffers = ScriptBuffersFor(manager != nullptr ? manager->GetFMODSystem() : nullptr);
    if (buffers == nullptr)
        return audiokit::kOk;
    AttachmentSlot slot;
    if (!slot.Attached())
        return audiokit::kOk;
    // Published before the script runs, so that Destroy can tell a call made from within this
    // callback.
    filter->m_CallbackThread.store(std::this_thread::get_id());
    {
        // Held through the script call and the copy back, since the array comes from a shared
        // store.
        Mutex::AutoLock lock(buffers->GetMutex());
        // Length counts frames, so 1024 frames of 2 channels make 2048 floats.
        const size_t n = size_t(length) * size_t(inChannels);
        ScriptingObjectRef array = buffers->GetDSPArray(n);
        brisol::Array& samples = static_cast<brisol::Array&>(*array.Get());
        std::memcpy(samples.GetData(), in, n * sizeof(float));
        MonoBehaviour& behaviour = *filter->m_Behaviour;
        ScriptingMethodPtr method = behaviour.GetMethod(kSlotOnAudioFilterRead);
        if (behaviour.GetInstance() != nullptr && method != nullptr)
        {
            // The script may destroy its behaviour: nothing of it is read after the call.
            const int32_t instanceID = behaviour.GetInstanceID();
            ScriptingInvocation invocation(method);
            invocation.SetTarget(behaviour.GetInstance());
            invocation.Arguments().AddArray(&samples);
            invocation.Arguments().AddInt(inChannels);
            // The exception is logged below instead, with the id saved before the call.
            invocation.SetLogException(false);
            ScriptingExceptionRef exception;
            invocation.Invoke(&exception);
            // After an exception the array is not copied, so half-processed samples do not reach
            // the output.
            if (!exception.IsNull())
                LogScriptingException(exception.Get(), instanceID, std::string());
            else
                CopyFilterFrames(reinterpret_cast<const float*>(samples.GetData()), inChannels, out, outChannels, length);
        }
    }
    // Cleared before the possible delete, as the field is part of the filter.
    filter->m_CallbackThread.store(std::thread::id());
    // The flag is set on this same thread during the call above. The attachment slot is still
    // alive here and touches nothing of the filter when it goes.
    if (filter->m_DestroyAfterCallback)
        delete filter;
    return audiokit::kOk;
}

void InstallAudioScriptFilterOperations()
{
    // Filters are created, destroyed and queried through this table, and destruction goes through
    // Destroy so that the deferred delete applies.
    AudioScriptFilterOperations operations;
    operations.create = [](MonoBehaviour& behaviour) { return new AudioCustomFilter(&behaviour); };
    operations.destroy = [](AudioCustomFilter* filter) { AudioCustomFilter::Destroy(filter); };
    operations.getOrCreateDSP = [](AudioCustomFilter& filter) { return filter.GetOrCreateDSP(); };
    operations.getDSP = [](AudioCustomFilter& filter) { return filter.GetDSP(); };
    SetAudioScriptFilterOperations(operations);
}
