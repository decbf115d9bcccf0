#pragma once

// Records the kit's threads share with the main thread. Every field is
// atomic: the master unit advances the host clock on the mixer thread while
// the main thread reads it and writes the rest once a frame, and the
// device-list callback marks changes on a kit thread that the main thread's
// update takes.

#include <atomic>
#include <cstdint>

namespace audiokit
{
// Given to every effect unit (plugin code reads it): the DSP clock of the mix,
// the host flags (bit 0 set on every update, bit 1 while the player is paused),
// the output sample rate and the DSP buffer length.
struct EffectHostRecord
{
    std::atomic<uint64_t> dspClock{0};
    std::atomic<uint32_t> flags{0};
    std::atomic<int32_t> sampleRate{0};
    std::atomic<int32_t> dspBufferLength{0};

    void AdvanceClock(uint64_t frames) { dspClock.fetch_add(frames, std::memory_order_acq_rel); }
};
static_assert(std::atomic<uint64_t>::is_always_lock_free && std::atomic<uint32_t>::is_always_lock_free,
              "plugin code reads the record's fields as plain words");

struct DeviceChangeFlags
{
    std::atomic<bool> configurationChanged{false};
    std::atomic<bool> deviceWasChanged{false};
    std::atomic<bool> resetRequested{false};

    // Kit thread: the default device changed (and failed to start when `failed`).
    void MarkDeviceChanged(bool failed)
    {
        deviceWasChanged.store(true, std::memory_order_relaxed);
        if (failed)
            resetRequested.store(true, std::memory_order_relaxed);
        configurationChanged.store(true, std::memory_order_release);
    }
    // Main thread: the configuration changed (new settings, or a device).
    void MarkConfigurationChanged(bool deviceChanged)
    {
        if (deviceChanged)
            deviceWasChanged.store(true, std::memory_order_relaxed);
        configurationChanged.store(true, std::memory_order_release);
    }
    // Main thread: each change is taken once.
    bool TakeConfigurationChanged() { return configurationChanged.exchange(false, std::memory_order_acq_rel); }
    bool TakeDeviceWasChanged() { return deviceWasChanged.exchange(false, std::memory_order_acq_rel); }
    bool TakeResetRequested() { return resetRequested.exchange(false, std::memory_order_acq_rel); }
};
} // namespace audiokit
