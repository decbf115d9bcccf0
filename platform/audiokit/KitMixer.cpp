#include "platform/audiokit/KitSystem.h"

#include "platform/audiokit/KitReverb.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

namespace audiokit
{
void System::ChooseRealVoices(unsigned int frames, std::vector<Channel*>& audible)
{
    const uint64_t clock = DSPClock();
    audible.clear();
    for (const auto& channel : m_Channels)
        if (channel->WantsMix(clock, frames))
            audible.push_back(channel.get());
    // Lower numbers matter more; among equals the older channel keeps its voice.
    std::stable_sort(audible.begin(), audible.end(), [](const Channel* a, const Channel* b) {
        return a->Priority() != b->Priority() ? a->Priority() < b->Priority() : a->StartOrder() < b->StartOrder();
    });
    const size_t real = std::min(audible.size(), size_t(m_SoftwareChannels));
    for (size_t i = real; i < audible.size(); ++i)
        audible[i]->Mix(nullptr, frames, clock, m_SampleRate, false, 0.0f);
    audible.resize(real);
}

float System::ChannelGain(Channel* channel)
{
    if (!channel->Is3D() || channel->PanLevel() <= 0.0f)
        return 1.0f;
    const Vector3 p = channel->Position3D();
    const float dx = p.x - m_ListenerPosition.x;
    const float dy = p.y - m_ListenerPosition.y;
    const float dz = p.z - m_ListenerPosition.z;
    const float distance = std::sqrt(dx * dx + dy * dy + dz * dz) / m_DistanceFactor;
    float attenuation = 1.0f;
    if (m_Rolloff)
        attenuation = m_Rolloff(channel, distance);
    else
    {
        const float minimum = std::max(channel->MinDistance(), 1e-6f);
        const float clamped = std::min(std::max(distance, minimum), channel->MaxDistance());
        attenuation = minimum / (minimum + m_RolloffScale * (clamped - minimum));
    }
    return 1.0f - channel->PanLevel() + channel->PanLevel() * attenuation;
}

float* System::BorrowGroupBuffer(size_t samples)
{
    if (m_GroupBuffersInUse == m_GroupBuffers.size())
        m_GroupBuffers.emplace_back();
    std::vector<float>& buffer = m_GroupBuffers[m_GroupBuffersInUse++];
    buffer.resize(samples);
    return buffer.data();
}

void System::MixTree(float* out, unsigned int frames, const std::vector<Channel*>& audible)
{
    // Walked with a stack of its own so the depth of the tree is bounded by
    // memory, not by the thread's stack. A group's first child mixes straight
    // into the group's still silent block; each later child borrows a buffer
    // that is added in once the child is done, so a chain of single children
    // needs no buffer at all.
    const size_t samples = size_t(frames) * kOutputChannels;
    std::vector<PendingGroup>& stack = m_MixStack;
    stack.clear();
    std::fill(out, out + samples, 0.0f);
    stack.push_back({m_Master, out, 0, nullptr});
    while (!stack.empty())
    {
        PendingGroup& top = stack.back();
        if (top.childOut)
        {
            for (size_t i = 0; i < samples; ++i)
                top.out[i] += top.childOut[i];
            top.childOut = nullptr;
            --m_GroupBuffersInUse;
        }
        const std::vector<ChannelGroup*>& children = top.group->Children();
        if (top.nextChild < children.size())
        {
            ChannelGroup* child = children[top.nextChild];
            float* childOut = top.out;
            if (top.nextChild > 0)
            {
                childOut = BorrowGroupBuffer(samples);
                std::fill(childOut, childOut + samples, 0.0f);
                top.childOut = childOut;
            }
            ++top.nextChild;
            stack.push_back({child, childOut, 0, nullptr}); // `top` is not used past this
            continue;
        }
        MixGroupItself(top.group, top.out, frames, audible);
        stack.pop_back();
    }
}

void System::MixGroupItself(ChannelGroup* group, float* out, unsigned int frames, const std::vector<Channel*>& audible)
{
    const size_t samples = size_t(frames) * kOutputChannels;
    float* scratch = m_DSPScratch.data();
    const uint64_t clock = DSPClock();
    const bool reverbOn = ReverbOn();
    for (Channel* channel : audible)
    {
        // A read callback mixed before may have stopped the channel or released its sound.
        if (!channel->Active() || channel->Group() != group)
            continue;
        const float send = reverbOn ? ReverbSendGain(channel->ReverbRoom()) : 0.0f;
        if (send == 0.0f)
        {
            channel->Mix(out, frames, clock, m_SampleRate, true, ChannelGain(channel));
            continue;
        }
        // A sending channel is mixed on its own so its dry signal can feed the reverb too.
        std::fill(m_Voice.begin(), m_Voice.begin() + std::ptrdiff_t(samples), 0.0f);
        channel->Mix(m_Voice.data(), frames, clock, m_SampleRate, true, ChannelGain(channel));
        for (size_t i = 0; i < samples; ++i)
        {
            out[i] += m_Voice[i];
            m_Send[i] += m_Voice[i] * send;
        }
    }
    // Every send has arrived once the master's children and channels are mixed.
    if (group == m_Master && reverbOn)
    {
        m_Reverb->Process(m_Send.data(), scratch, frames, kOutputChannels);
        const float level = ReverbSendGain(m_ReverbLevel);
        for (size_t i = 0; i < samples; ++i)
            out[i] += m_Send[i] * level;
    }
    // A read callback may release its own unit or another: go on from the unit
    // that now follows the one just run.
    const std::vector<DSP*>& chain = group->Chain();
    for (size_t i = 0; i < chain.size();)
    {
        DSP* dsp = chain[i];
        dsp->Process(out, scratch, frames, kOutputChannels);
        if (i < chain.size() && chain[i] == dsp)
            ++i;
    }
    const float volume = group->MixVolume();
    if (volume != 1.0f)
        for (size_t i = 0; i < samples; ++i)
            out[i] *= volume;
}

bool System::ReverbOn() const
{
    return m_Reverb && !m_Reverb->Bypassed() && m_ReverbLevel > kReverbRoomSilent;
}

void System::MixBlock(float* out, unsigned int frames)
{
    const size_t samples = size_t(frames) * kOutputChannels;
    m_Send.assign(samples, 0.0f);
    m_Voice.resize(samples);
    m_DSPScratch.resize(samples);
    ChooseRealVoices(frames, m_Audible);
    // Groups released by callbacks of this block stay alive until it is mixed.
    m_Mixing = true;
    MixTree(out, frames, m_Audible);
    m_Mixing = false;
    for (ChannelGroup* group : std::exchange(m_ReleasedWhileMixing, {}))
        ForgetGroup(group);
    m_Clock.store(DSPClock() + frames, std::memory_order_release);
}

void System::MixerThread()
{
    std::vector<float> block(size_t(m_BlockFrames) * kOutputChannels);
    const auto period = std::chrono::duration<double>(double(m_BlockFrames) / double(m_SampleRate));
    auto deadline = std::chrono::steady_clock::now();
    m_MixerThreadID.store(std::this_thread::get_id());
    while (!m_StopMixer.load())
    {
        {
            std::lock_guard<std::recursive_mutex> lock(m_Lock);
            EnterCallbacks();
            MixBlock(block.data(), m_BlockFrames);
            LeaveCallbacks();
        }
        bool paced = false;
        {
            std::lock_guard<std::mutex> output(m_OutputLock);
            if (m_Output->Write(block.data(), m_BlockFrames) != kOk)
                Warn("The audio output stopped taking samples.");
            paced = m_Output->Paced();
        }
        if (!paced)
        {
            deadline += std::chrono::duration_cast<std::chrono::steady_clock::duration>(period);
            std::this_thread::sleep_until(deadline);
        }
    }
    m_MixerThreadID.store(std::thread::id());
}

void System::QueueLoad(Sound* sound)
{
    {
        std::lock_guard<std::mutex> lock(m_LoaderLock);
        m_LoadQueue.push_back(sound);
        if (!m_Loader.joinable())
            m_Loader = std::thread([this] { LoaderThread(); });
    }
    m_LoaderWake.notify_one();
}

void System::LoaderThread()
{
    std::unique_lock<std::mutex> lock(m_LoaderLock);
    while (true)
    {
        m_LoaderWake.wait(lock, [this] { return m_StopLoader || !m_LoadQueue.empty(); });
        if (m_StopLoader)
            return;
        Sound* sound = m_LoadQueue.front();
        m_LoadQueue.pop_front();
        lock.unlock();
        const int result = sound->Load();
        {
            std::lock_guard<std::recursive_mutex> kitLock(m_Lock);
            sound->FinishOpen(result);
        }
        lock.lock();
    }
}
} // namespace audiokit
