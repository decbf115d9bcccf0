#include "Runtime/Networking/PingWorker.h"

#include "Runtime/Logging/Console.h"
#include "Runtime/Logging/LogAssert.h"
#include "platform/netkit/Peer.h"
#include "platform/netkit/SystemAddress.h"

#include <cerrno>
#include <cstring>

namespace
{
constexpr int kReplyTimeoutMs = 1000;

void PrintSystemError(const char* message)
{
    PrintConsole("%s: %s\n", message, std::strerror(errno));
}
} // namespace

void MeasurePing(PingTime& request, const EchoSocketOpener& openSocket)
{
    request.Begin();
    const std::string ip = request.GetIP();
    uint32_t binaryAddress = 0;
    if (ip.empty())
    {
        ReportLogMessage("No IP present in PingTime structure.", 0, "", 0, kLogModeError);
        request.Finish(-1);
        return;
    }
    std::unique_ptr<IEchoSocket> socket = openSocket();
    if (socket == nullptr)
    {
        PrintSystemError("Ping: Error creating socket");
        request.Finish(-1);
        return;
    }
    if (!socket->SetReceiveTimeout(kReplyTimeoutMs))
    {
        PrintSystemError("Ping: Error setting socket options");
        socket->Close();
        request.Finish(-1);
        return;
    }
    if (!netkit::ParseDottedQuad(ip, binaryAddress) || !socket->Connect(binaryAddress))
    {
        PrintSystemError("Ping: Error during connect");
        socket->Close();
        request.Finish(-1);
        return;
    }
    const auto packet = BuildEchoRequest();
    const uint64_t sentAt = netkit::Peer::GetTimeMs();
    if (socket->Send(packet.data(), packet.size()) < static_cast<long>(packet.size()))
    {
        PrintSystemError("Ping: Error sending ICMP packet");
        socket->Close();
        request.Finish(-1);
        return;
    }
    uint8_t reply[kEchoRequestBytes];
    const long received = socket->Receive(reply, sizeof(reply));
    int32_t time = -1;
    if (received < 0)
        PrintSystemError("Ping: Error receiving ICMP packet response. Possibly a timeout.");
    else if (received == 0)
        PrintConsole("Ping: Nothing to receive\n");
    else
        time = static_cast<int32_t>(netkit::Peer::GetTimeMs() - sentAt);
    if (!socket->Close())
        PrintSystemError("Ping: Error closing socket");
    request.Finish(time);
}

void PingWorker::Enqueue(PingTime& request)
{
    request.Retain();
    m_Queue.push_back(&request);
}

void PingWorker::StartNextIfIdle()
{
    if (m_Queue.empty() || m_Thread.IsRunning())
        return;
    // The previous run ended; join it before the next.
    m_Thread.WaitForExit(false);
    if (m_Current != nullptr)
    {
        m_Current->Release();
        m_Current = nullptr;
    }
    m_Current = m_Queue.front();
    m_Queue.pop_front();
    m_Thread.SetName("Ping");
    if (!m_Thread.Run(&PingWorker::Run, this))
    {
        m_Current->Release();
        m_Current = nullptr;
    }
}

int32_t PingWorker::Run(void* worker)
{
    PingWorker* self = static_cast<PingWorker*>(worker);
    MeasurePing(*self->m_Current, self->m_OpenSocket);
    return 0;
}

void PingWorker::Stop()
{
    m_Thread.WaitForExit(false);
    if (m_Current != nullptr)
    {
        m_Current->Release();
        m_Current = nullptr;
    }
    for (PingTime* request : m_Queue)
        request->Release();
    m_Queue.clear();
}
