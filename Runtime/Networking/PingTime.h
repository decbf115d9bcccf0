#pragma once

// One round-trip measurement a script asked for: shared between the script
// side, the manager's queue and the ping worker, freed by its last holder.
// The worker writes time and done under the mutex the script side reads them
// with.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

class PingTime
{
public:
    // The caller holds the first reference.
    explicit PingTime(std::string ip) : m_IP(std::move(ip)) {}
    PingTime(const PingTime&) = delete;
    PingTime& operator=(const PingTime&) = delete;

    void Retain() { m_ReferenceCount.fetch_add(1, std::memory_order_seq_cst); }
    // Frees the request when this was the last reference.
    void Release()
    {
        if (m_ReferenceCount.fetch_sub(1, std::memory_order_seq_cst) == 1)
            delete this;
    }

    // Milliseconds of the round trip; -1 until a reply, or when none came.
    int32_t GetTime() const
    {
        std::lock_guard lock(m_Mutex);
        return m_Time;
    }
    bool IsDone() const
    {
        std::lock_guard lock(m_Mutex);
        return m_Done;
    }
    std::string GetIP() const
    {
        std::lock_guard lock(m_Mutex);
        return m_IP;
    }

    void Begin()
    {
        std::lock_guard lock(m_Mutex);
        m_Time = -1;
        m_Done = false;
    }
    void Finish(int32_t time)
    {
        std::lock_guard lock(m_Mutex);
        m_Time = time;
        m_Done = true;
    }

private:
    ~PingTime() = default;

    std::atomic<int32_t> m_ReferenceCount{1};
    mutable std::mutex m_Mutex;
    int32_t m_Time = -1;
    bool m_Done = false;
    std::string m_IP;
};
