/*
 * Plays blocks of float samples on the system's default sound device through ALSA. Open must
 * succeed before Write is called; Close may come at any time and more than once, because m_Pcm is
 * null whenever no device is held.
 */
#include "platform/audiokit/KitOutput.h"
#include "platform/audiokit/KitResult.h"

#include <alsa/asoundlib.h>

namespace audiokit
{
namespace
{
// ALSA's own messages go to stderr; the kit reports its failures itself.
void QuietAlsaErrors(const char*, int, const char*, int, const char*, ...) {}

// ALSA's "default" PCM, interleaved 32-bit floats; writes block at the
// device's pace.
class AlsaOutput final : public Output
{
public:
    ~AlsaOutput() override { Close(); }

    int Open(int sampleRate, int channels, unsigned int blockFrames) override
    {
        snd_lib_error_set_handler(QuietAlsaErrors);
        if (snd_pcm_open(&m_Pcm, "default", SND_PCM_STREAM_PLAYBACK, 0) < 0)
        {
            m_Pcm = nullptr;
            return kErrOutputInit;
        }
        // ALSA takes the latency in microseconds, here the length of four blocks: 1024 frames at
        // 48000 Hz give 85333.
        const unsigned int latency = unsigned(1000000.0 * 4.0 * blockFrames / sampleRate);
        if (snd_pcm_set_params(m_Pcm, SND_PCM_FORMAT_FLOAT_LE, SND_PCM_ACCESS_RW_INTERLEAVED, unsigned(channels),
                               unsigned(sampleRate), 1, latency) < 0)
        {
            Close();
            return kErrOutputInit;
        }
        return kOk;
    }

    int Write(const float* frames, unsigned int count) override
    {
        while (count > 0)
        {
            snd_pcm_sframes_t written = snd_pcm_writei(m_Pcm, frames, count);
            // A recovered error, such as an underrun, counts as zero frames written, so the loop
            // offers the same samples again.
            if (written < 0)
                written = snd_pcm_recover(m_Pcm, int(written), 1) < 0 ? -1 : 0;
            if (written < 0)
                return kErrOutputWrite;
            frames += written * 2;
            count -= unsigned(written);
        }
        return kOk;
    }

    void Close() override
    {
        if (!m_Pcm)
            return;
        // Waits until the queued frames have played; closing at once would cut off the end of the
        // sound.
        snd_pcm_drain(m_Pcm);
        snd_pcm_close(m_Pcm);
        m_Pcm = nullptr;
    }

    bool Paced() const override { return true; }

private:
    snd_pcm_t* m_Pcm = nullptr;
};
} // namespace

std::unique_ptr<Output> MakeAlsaOutput()
{
    return std::make_unique<AlsaOutput>();
}
} // namespace audiokit
