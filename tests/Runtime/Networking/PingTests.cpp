/*
 * Checks the echo request and its checksum, the measurement of one ping, the queue that runs pings
 * in turn, and the choice of the local address. The measurement and queue tests replace the socket
 * through a factory, and the address tests replace the interface list through a reader function,
 * so nearly all outcomes are fixed by the test itself. One queue test uses a real socket and is
 * skipped where the system refuses it. Ping requests are heap objects given up through Release, so
 * the tests never delete them.
 */
#include "Runtime/Networking/LocalAddress.h"
#include "Runtime/Networking/PingWorker.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <cstring>
#include <thread>

namespace
{
TEST(IcmpEcho, ChecksumFoldsCarriesInMemoryOrder)
{
    // The worked example of RFC 1071: big-endian sum ddf2, so the stored
    // checksum bytes are 22 0d whatever the machine's byte order.
    const uint8_t example[] = {0x00, 0x01, 0xf2, 0x03, 0xf4, 0xf5, 0xf6, 0xf7};
    // The four words 0001, f203, f4f5 and f6f7 add up to 2ddf0; folding the carry 2 back in gives
    // ddf2, and its complement is 220d.
    const uint16_t checksum = InternetChecksum(example, sizeof(example));
    uint8_t stored[2];
    // Copying the bytes out checks what would lie in the packet. Comparing the integer itself
    // would give different results on little-endian and big-endian machines.
    std::memcpy(stored, &checksum, 2);
    EXPECT_EQ(stored[0], 0x22);
    EXPECT_EQ(stored[1], 0x0d);
    // An odd last byte counts as the first byte of a zero-padded word.
    const uint8_t odd[] = {0x00, 0x01, 0xf2};
    const uint8_t padded[] = {0x00, 0x01, 0xf2, 0x00};
    EXPECT_EQ(InternetChecksum(odd, 3), InternetChecksum(padded, 4));
}

TEST(IcmpEcho, RequestCarriesTypeFillAndAChecksumThatVerifies)
{
    const auto packet = BuildEchoRequest();
    // In ICMP, type 8 with code 0 is an echo request. Bytes 2 and 3 hold the checksum, and the
    // identifier and sequence number in bytes 4 to 7 stay zero.
    EXPECT_EQ(packet[0], 8);
    EXPECT_EQ(packet[1], 0);
    for (int i = 4; i < 8; ++i)
        EXPECT_EQ(packet[i], 0) << i;
    for (int i = 8; i < 63; ++i)
        EXPECT_EQ(packet[i], 0x58) << i;
    // A receiver summing the packet with its checksum in place gets zero.
    EXPECT_EQ(InternetChecksum(packet.data(), packet.size()), 0);
    auto zeroed = packet;
    // The checksum is defined over the packet with its own field set to zero, so summing this copy
    // has to reproduce the stored value.
    zeroed[2] = zeroed[3] = 0;
    uint16_t checksum = 0;
    std::memcpy(&checksum, packet.data() + 2, 2);
    EXPECT_EQ(InternetChecksum(zeroed.data(), zeroed.size()), checksum);
}

// An echo socket whose every step answers as the case says.
struct ScriptedEchoSocket final : IEchoSocket
{
    bool timeoutOk = true;
    bool connectOk = true;
    // Byte counts reported back to the caller. 64 stands for the whole packet, so 63 is a short
    // send; for the receive, -1 is an error and 0 means nothing came.
    long sent = 64;
    long received = 64;
    // Optional places, owned by the test, where the socket records what it was given. They must
    // outlive the socket, which belongs to the code under test and may be gone by the time the
    // test looks.
    uint32_t* connectedTo = nullptr;
    std::vector<uint8_t>* sentBytes = nullptr;

    bool SetReceiveTimeout(int) override { return timeoutOk; }
    bool Connect(uint32_t address) override
    {
        if (connectedTo != nullptr)
            *connectedTo = address;
        return connectOk;
    }
    long Send(const uint8_t* data, size_t size) override
    {
        if (sentBytes != nullptr)
            sentBytes->assign(data, data + size);
        return sent;
    }
    // The buffer is left untouched, so whether a ping counts as answered rests here on the
    // returned count alone.
    long Receive(uint8_t*, size_t) override { return received; }
    bool Close() override { return true; }
};

struct PingCase
{
    const char* name;
    std::string ip;
    bool opens;
    bool timeoutOk;
    bool connectOk;
    long sent;
    long received;
    // When false, the time must stay at -1, the value that marks a finished request without a
    // reply.
    bool answered;
    const char* console;
};

TEST(PingMeasurement, EveryEndingIsDoneAndOnlyAReplyHasATime)
{
    // Each failing row departs from the successful one in a single respect, so the message can be
    // tied to that step. With "empty ip" and "host" the scripted socket would succeed throughout,
    // so it is the text of the address that ends the measurement. An unusable address and a
    // refused connect share one message.
    const PingCase cases[] = {
        {"reply", "127.0.0.1", true, true, true, 64, 64, true, nullptr},
        {"empty ip", "", true, true, true, 64, 64, false, nullptr},
        {"no socket", "127.0.0.1", false, true, true, 64, 64, false, "Ping: Error creating socket"},
        {"no time-out", "127.0.0.1", true, false, true, 64, 64, false, "Ping: Error setting socket options"},
        {"not an address", "host", true, true, true, 64, 64, false, "Ping: Error during connect"},
        {"connect refused", "127.0.0.1", true, true, false, 64, 64, false, "Ping: Error during connect"},
        {"short send", "127.0.0.1", true, true, true, 63, 64, false, "Ping: Error sending ICMP packet"},
        {"time-out", "127.0.0.1", true, true, true, 64, -1, false, "Ping: Error receiving ICMP packet"},
        {"nothing to receive", "127.0.0.1", true, true, true, 64, 0, false, "Ping: Nothing to receive"},
    };
    for (const PingCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogCapture log;
        PingTime* request = new PingTime(c.ip);
        uint32_t connectedTo = 0;
        std::vector<uint8_t> sentBytes;
        MeasurePing(*request,
                    [&]() -> std::unique_ptr<IEchoSocket>
                    {
                        // A null socket stands for a failed open; the measurement has to finish
                        // the request all the same.
                        if (!c.opens)
                            return nullptr;
                        auto socket = std::make_unique<ScriptedEchoSocket>();
                        socket->timeoutOk = c.timeoutOk;
                        socket->connectOk = c.connectOk;
                        socket->sent = c.sent;
                        socket->received = c.received;
                        socket->connectedTo = &connectedTo;
                        socket->sentBytes = &sentBytes;
                        return socket;
                    });
        EXPECT_TRUE(request->IsDone());
        if (c.answered)
        {
            EXPECT_GE(request->GetTime(), 0);
            EXPECT_EQ(connectedTo, 0x7F000001u);
            const auto expected = BuildEchoRequest();
            EXPECT_EQ(sentBytes, std::vector<uint8_t>(expected.begin(), expected.end()));
        }
        else
            EXPECT_EQ(request->GetTime(), -1);
        const std::string console = log.TakeConsoleText();
        if (c.console != nullptr)
        {
            EXPECT_NE(console.find(c.console), std::string::npos) << console;
        }
        if (c.ip.empty())
        {
            EXPECT_EQ(log.TakeMessages(), std::vector<std::string>{"No IP present in PingTime structure."});
        }
        request->Release();
    }
}

bool WaitUntilDone(PingWorker& worker, const std::vector<PingTime*>& requests)
{
    // A steady clock keeps changes of the system time from shortening or stretching the ten
    // seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;)
    {
        // Called on every pass because the queue moves on only when someone asks: once a request
        // has finished, the next waits for this call. The finished check comes before the deadline
        // check, so a result that arrives late in the last pass still counts.
        worker.StartNextIfIdle();
        bool all = true;
        for (PingTime* r : requests)
            all = all && r->IsDone();
        if (all)
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::yield();
    }
}

TEST(PingWorkerQueue, RequestsRunOneAfterAnotherAndOutliveTheirCallers)
{
    // Atomic because the factory may run on the worker's thread while the test reads the count.
    std::atomic<int> opened{0};
    PingWorker worker(
        [&]() -> std::unique_ptr<IEchoSocket>
        {
            ++opened;
            return std::make_unique<ScriptedEchoSocket>();
        });
    PingTime* first = new PingTime("127.0.0.1");
    PingTime* second = new PingTime("");
    worker.Enqueue(*first);
    worker.Enqueue(*second);
    // Both are still waiting, since Enqueue by itself starts nothing.
    EXPECT_EQ(worker.GetQueuedCount(), 2u);
    ASSERT_TRUE(WaitUntilDone(worker, {first, second}));
    EXPECT_GE(first->GetTime(), 0);
    EXPECT_EQ(second->GetTime(), -1);
    // Two requests but one socket: the request with the empty address ends before the factory is
    // called.
    EXPECT_EQ(opened.load(), 1);
    EXPECT_EQ(worker.GetQueuedCount(), 0u);
    first->Release();
    second->Release();
    // A request the script let go of stays alive for the queue.
    worker.Enqueue(*new PingTime(""));
    // Nothing has asked the worker to start since the last Enqueue, so Stop meets a request that
    // is still waiting and must leave the queue empty.
    worker.Stop();
    EXPECT_EQ(worker.GetQueuedCount(), 0u);
}

TEST(PingWorkerQueue, LivePingOfLoopbackWhenEchoSocketsAreAllowed)
{
    // The probe socket is closed again at once; it only decides between skipping and running, so a
    // system setting does not show up as a failure.
    if (OpenSystemEchoSocket() == nullptr)
        GTEST_SKIP() << "datagram ICMP sockets are refused here (net.ipv4.ping_group_range)";
    PingWorker worker;
    PingTime* request = new PingTime("127.0.0.1");
    worker.Enqueue(*request);
    ASSERT_TRUE(WaitUntilDone(worker, {request}));
    EXPECT_GE(request->GetTime(), 0);
    request->Release();
}

InterfaceEntry Ipv4(const char* name, uint32_t address, bool up = true)
{
    InterfaceEntry entry;
    entry.name = name;
    entry.hasAddress = true;
    entry.up = up;
    entry.family = AF_INET;
    // Host order, first octet on top: 0x0A000005 is listed as 10.0.0.5.
    entry.ipv4 = address;
    return entry;
}

struct InterfaceCase
{
    const char* name;
    std::vector<InterfaceEntry> entries;
    std::vector<std::string> listed;
};

TEST(LocalAddress, InterfaceListSkipsLoopbackDownNonIpv4AndStopsAtTen)
{
    // Up and with an address, so the family alone has to exclude it. The entry after it has just a
    // name and tests the case without an address.
    InterfaceEntry ipv6 = Ipv4("eth1", 0);
    ipv6.family = AF_INET6;
    InterfaceEntry bare;
    bare.name = "tun0";
    std::vector<InterfaceEntry> many;
    std::vector<std::string> firstTen;
    for (uint32_t i = 1; i <= 12; ++i)
    {
        many.push_back(Ipv4("eth", 0x0A000000u + i));
        if (i <= 10)
            firstTen.push_back("10.0.0." + std::to_string(i));
    }
    const InterfaceCase cases[] = {
        {"loopback only", {Ipv4("lo", 0x7F000001u)}, {}},
        {"mixed",
         {Ipv4("lo", 0x7F000001u), Ipv4("eth0", 0xC0A80102u, false), ipv6, bare, Ipv4("eth2", 0x0A000005u),
          Ipv4("wlan0", 0xAC100001u)},
         {"10.0.0.5", "172.16.0.1"}},
        {"more than ten", many, firstTen},
    };
    for (const InterfaceCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        InterfaceAddressSlots slots;
        const int count = ListInterfaceAddresses(slots,
                                                 [&](std::vector<InterfaceEntry>& out)
                                                 {
                                                     out = c.entries;
                                                     return true;
                                                 });
        // Only the first count slots are filled, so the comparison must not read beyond them.
        std::vector<std::string> listed(slots, slots + count);
        EXPECT_EQ(listed, c.listed);
        EXPECT_EQ(GetLocalIP("",
                             [&](std::vector<InterfaceEntry>& out)
                             {
                                 out = c.entries;
                                 return true;
                             }),
                  c.listed.empty() ? "0.0.0.0" : c.listed[0]);
    }
}

TEST(LocalAddress, UnreadableListGivesNoAddressAndTheRouteProbeAnswersFirst)
{
    LogCapture log;
    InterfaceAddressSlots slots;
    EXPECT_EQ(ListInterfaceAddresses(slots, [](std::vector<InterfaceEntry>&) { return false; }), 0);
    EXPECT_NE(log.TakeConsoleText().find("Error getting interface addresses"), std::string::npos);

    const InterfaceReader onlyEth = [](std::vector<InterfaceEntry>& out)
    {
        out = {Ipv4("eth0", 0x0A000005u)};
        return true;
    };
    // The route to the loopback leaves from the loopback.
    EXPECT_EQ(GetLocalIP("127.0.0.1", onlyEth), "127.0.0.1");
    EXPECT_EQ(GetLocalIP("", onlyEth), "10.0.0.5");
}
} // namespace
