#pragma once

// Watches the machine's list of sound devices on a thread of its own and
// reports each change: the system's device-list callback comes from here.
// The list is a text naming the devices; ALSA's card list in a run that plays
// through ALSA.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace audiokit
{
using DeviceListReader = std::string (*)();

// "index:name" of each sound card, one per line.
std::string ReadAlsaCardList();

class DeviceWatcher
{
public:
    // `changed` runs on the watcher's thread, once for each change seen.
    DeviceWatcher(DeviceListReader reader, std::chrono::milliseconds period, std::function<void()> changed);
    ~DeviceWatcher();
    DeviceWatcher(const DeviceWatcher&) = delete;
    DeviceWatcher& operator=(const DeviceWatcher&) = delete;

private:
    void Watch();

    DeviceListReader m_Reader;
    std::chrono::milliseconds m_Period;
    std::function<void()> m_Changed;
    // The list as it was when watching began (read before the thread starts), then as last seen.
    std::string m_Seen;
    std::mutex m_Lock;
    std::condition_variable m_Wake;
    bool m_Stop = false;
    std::thread m_Thread;
};
} // namespace audiokit
