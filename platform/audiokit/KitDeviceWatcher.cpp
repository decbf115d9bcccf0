/*
 * Polls the device list once a period and compares it as text with the last one seen, so a change
 * undone between two polls goes unreported.
 */
#include "platform/audiokit/KitDeviceWatcher.h"

#include <alsa/asoundlib.h>

namespace audiokit
{
std::string ReadAlsaCardList()
{
    std::string list;
    int card = -1;
    while (snd_card_next(&card) == 0 && card >= 0)
    {
        char* name = nullptr;
        list += std::to_string(card) + ':';
        if (snd_card_get_name(card, &name) == 0 && name != nullptr)
        {
            list += name;
            // ALSA allocates the name and leaves it to the caller to free.
            free(name);
        }
        list += '\n';
    }
    return list;
}

DeviceWatcher::DeviceWatcher(DeviceListReader reader, std::chrono::milliseconds period, std::function<void()> changed)
    : m_Reader(reader), m_Period(period), m_Changed(std::move(changed)), m_Seen(reader())
{
    m_Thread = std::thread([this] { Watch(); });
}

DeviceWatcher::~DeviceWatcher()
{
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        // Set under the lock so the watcher cannot miss it between its check and its sleep.
        m_Stop = true;
    }
    m_Wake.notify_all();
    m_Thread.join();
}

void DeviceWatcher::Watch()
{
    std::unique_lock<std::mutex> lock(m_Lock);
    while (!m_Wake.wait_for(lock, m_Period, [this] { return m_Stop; }))
    {
        // The reader and callback run unlocked, so the destructor can set the flag meanwhile; its
        // join still waits for them.
        lock.unlock();
        std::string now = m_Reader();
        if (now != m_Seen)
        {
            m_Seen = std::move(now);
            m_Changed();
        }
        lock.lock();
    }
}
} // namespace audiokit
