#pragma once

// The network manager's ping requests: a queue of PingTime references and
// one worker thread that measures the oldest whenever the previous one ended.
// The worker touches only the request it was given.

#include "Runtime/Networking/IcmpEcho.h"
#include "Runtime/Networking/PingTime.h"
#include "Runtime/Threads/Thread.h"

#include <deque>

// One measurement on the calling thread. Whatever ends it, the request ends
// done: with the round trip in milliseconds, or -1 when no reply could be had
// (a polling script would otherwise wait forever).
void MeasurePing(PingTime& request, const EchoSocketOpener& openSocket);

class PingWorker
{
public:
    explicit PingWorker(EchoSocketOpener openSocket = &OpenSystemEchoSocket)
        : m_OpenSocket(std::move(openSocket))
    {
    }
    PingWorker(const PingWorker&) = delete;
    PingWorker& operator=(const PingWorker&) = delete;
    ~PingWorker() { Stop(); }

    // The queue holds its own reference.
    void Enqueue(PingTime& request);
    // Starts the worker on the oldest request when it is idle.
    void StartNextIfIdle();
    bool IsRunning() const { return m_Thread.IsRunning(); }
    size_t GetQueuedCount() const { return m_Queue.size(); }
    // Waits for the running measurement and drops every queued request.
    void Stop();

private:
    static int32_t Run(void* worker);

    EchoSocketOpener m_OpenSocket;
    std::deque<PingTime*> m_Queue;
    Thread m_Thread;
    PingTime* m_Current = nullptr;
};
