/*
 * Feeds single packets into a manager that has no session and checks, for each, the exact log
 * messages and script notifications that follow. Packets are pushed back into the manager's own
 * peer, so one NetworkUpdate carries them through the normal dispatch without a network. The
 * sender's address matters as much as the identifier, because some messages count only when they
 * come from the configured facilitator.
 */
#include "NetworkNotificationFixture.h"

namespace
{
using OutsideServerDispatch = NetworkNotificationFixture;

const netkit::SystemAddress kProxy{0x7F000002u, 10746};
const netkit::SystemAddress kFacilitator{0x7F000003u, 50005};
const netkit::SystemAddress kTester{0x7F000004u, 10737};
const netkit::SystemAddress kStranger{0x7F000009u, 999};

std::vector<uint8_t> WithGuid(uint8_t identifier, uint64_t guid)
{
    std::vector<uint8_t> bytes{identifier};
    // Writes the guid most significant byte first, whatever the machine's byte order. Identifier
    // 69 with guid 77 becomes nine bytes: 69, seven zeros, 77.
    for (int shift = 56; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<uint8_t>(guid >> shift));
    return bytes;
}

TEST_F(OutsideServerDispatch, KitNotificationsBecomeTheirErrorsAndFailureCodes)
{
    struct Case
    {
        const char* name;
        netkit::SystemAddress sender;
        std::vector<uint8_t> packet;
        std::vector<std::string> logged;
        std::vector<std::string> notified;
    };
    // For identifier 73 the top bit of the second byte tells whose attempt failed: 0x80 means
    // ours, which is logged and notified, and 0x00 means the other side's, which is only logged.
    const Case cases[] = {
        {"key mismatch",
         kStranger,
         {21},
         {"We preset an RSA public key which does not match what the system we connected to is using."},
         {"OnFailedToConnect 21"}},
        {"banned",
         kStranger,
         {22},
         {"We are banned from the system we attempted to connect to."},
         {"OnFailedToConnect 22"}},
        {"proxy password",
         kProxy,
         {23},
         {"The proxy server is using a password and has refused our connection because we did not set it "
          "correctly."},
         {"OnFailedToConnect 23"}},
        {"tampered", kStranger, {26}, {"A packet has been tampered with in transit."}, {}},
        {"target not at the facilitator",
         kFacilitator,
         WithGuid(69, 77),
         {"NAT target 77 not connected to NAT facilitator 127.0.0.3:50005\n"},
         {"OnFailedToConnect 69"}},
        {"target lost",
         kFacilitator,
         WithGuid(71, 78),
         {"Connection to target 78 lost\n"},
         {"OnFailedToConnect 71"}},
        // Anyone else claiming so would fail a connection that is doing well.
        {"target not there, says a stranger",
         kStranger,
         WithGuid(69, 77),
         {"NAT message 69 from 127.0.0.9:999, which is not the facilitator; dropped"},
         {}},
        {"target lost, says a stranger",
         kStranger,
         WithGuid(71, 78),
         {"NAT message 71 from 127.0.0.9:999, which is not the facilitator; dropped"},
         {}},
        {"our punch-through failed",
         kStranger,
         {73, 0x80},
         {"Initiating NAT punchthrough attempt to target 5 failed\n"},
         {"OnFailedToConnect 73"}},
        {"their punch-through failed",
         kStranger,
         {73, 0x00},
         {"Receiving NAT punchthrough attempt from target 5 failed\n"},
         {}},
        // No test is running: the tester calling is nobody's business.
        {"tester calls", kTester, {17}, {}, {}},
        {"tester leaves", kTester, {19}, {}, {}},
    };
    NetworkManager* manager = MakeManager();
    manager->SetProxyHost("127.0.0.2");
    manager->SetTesterHost("127.0.0.4");
    manager->SetFacilitatorHost("127.0.0.3");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The guid given here is the sender's, and it is the "target 5" in the punch-through
        // messages; the packets for 69 and 71 carry their target's guid inside instead.
        manager->GetPeer().PushBackPacket(c.sender, netkit::PeerGuid{5}, c.packet);
        manager->NetworkUpdate();
        // Both lists are compared whole and emptied by taking them, so an empty expectation
        // demands silence and nothing leaks into the next case, which uses the same manager.
        EXPECT_EQ(log.TakeMessages(), c.logged);
        EXPECT_EQ(TakeNotifications(), c.notified);
    }
}
} // namespace
