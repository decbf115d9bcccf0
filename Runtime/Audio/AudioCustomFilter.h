#pragma once

// A script component whose class defines OnAudioFilterRead becomes an audio
// effect: every block passing its kit DSP is handed to the script as a float
// array, and the array becomes the output. The DSP sits in a source's wet
// group or on the listener's group. The read callback runs on the kit's
// mixer thread, and runs the script only while the thread holds one of the
// runtime's attachment slots; without one the block passes through.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <thread>

class AudioListener;
class AudioSource;
class MonoBehaviour;

namespace audiokit
{
class DSP;
struct DSPState;
} // namespace audiokit

// A script's block into an output of another channel count: each frame's
// common channels, the output's others zeroed (never more floats than the
// output holds).
void CopyFilterFrames(const float* from, int fromChannels, float* to, int toChannels, unsigned int frames);

// Hands the audio module the filters' making, effect and release.
void InstallAudioScriptFilterOperations();

class AudioCustomFilter
{
public:
    explicit AudioCustomFilter(MonoBehaviour* behaviour);
    virtual ~AudioCustomFilter();
    AudioCustomFilter(const AudioCustomFilter&) = delete;
    AudioCustomFilter& operator=(const AudioCustomFilter&) = delete;

    // Makes the DSP when missing, bypassed unless the behaviour runs (its
    // enabling and disabling set the bypass from then on; a DSP made again
    // after a kit restart takes the state the behaviour is in).
    void Init();
    audiokit::DSP* GetOrCreateDSP();
    audiokit::DSP* GetDSP();
    // Releases the DSP; a source that plays it stops first.
    void Cleanup();
    // Deletes the filter; from inside its own read callback (its script
    // destroyed the component) the DSP goes at once and the filter once the
    // callback returns.
    static void Destroy(AudioCustomFilter* filter);

    static int ReadCallback(audiokit::DSPState* state, float* in, float* out, unsigned int length, int inChannels,
                            int outChannels);

    MonoBehaviour* GetBehaviour() const { return m_Behaviour; }

    bool m_SavedBypassState = false;
    AudioSource* m_PlayingSource = nullptr;
    AudioListener* m_Listener = nullptr;

private:
    // A DSP made on a kit that has since stopped went with it.
    void ForgetDSPOfAnEarlierKit();

    audiokit::DSP* m_DSP = nullptr;
    uint64_t m_DSPKitShutdowns = 0; // the manager's shutdown count when the DSP was made
    MonoBehaviour* m_Behaviour = nullptr;
    // The thread running the read callback, while it runs.
    std::atomic<std::thread::id> m_CallbackThread{};
    bool m_DestroyAfterCallback = false;
};
