#include "NetworkViewFixture.h"

namespace
{
using ForgedState = NetworkViewFixture;

Vector3f PositionOf(NetworkView& view)
{
    return view.GetGameObject().GetTransform().GetLocalPosition();
}

void SendBytes(NetworkManager* from, NetworkManager* to, const uint8_t* data, size_t size)
{
    ASSERT_TRUE(from->GetPeer().Send(data, size, netkit::Priority::kHigh, netkit::Reliability::kReliableOrdered, 0,
                                     to->GetPeer().GetInternalID(), false));
}

// A client writes state for views that are not its own, as its copy of them
// would read, and sends it to the server. Each is followed by an unknown
// message that marks where everything before it was handled.
TEST_F(ForgedState, TheServerTakesStateOnlyFromTheViewsOwner)
{
    NetworkManager* server = StartServer();
    NetworkManager* owner = Join(server);
    NetworkManager* hostile = Join(server, {owner});
    const std::optional<NetworkViewID> ownersID = owner->AllocateViewID();
    ASSERT_TRUE(ownersID.has_value());
    struct Case
    {
        const char* name;
        NetworkViewID viewID;
    };
    const Case cases[] = {
        {"the server's scene view", NetworkViewID::Scene(0, 1)},
        {"another player's view", *ownersID},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        NetworkView& onServer = MakeView(server, "server", c.viewID);
        NetworkView& onHostile = MakeView(hostile, "hostile", c.viewID);
        onHostile.GetGameObject().GetTransform().SetLocalPosition(Vector3f(66, 66, 66));
        for (const uint8_t identifier : {NetworkManager::kInitialStateMessage, NetworkManager::kStateUpdateMessage})
        {
            netkit::BitStream forged;
            std::vector<uint8_t> written;
            hostile->WriteStateMessage(onHostile, forged, nullptr, &written, identifier);
            SendBytes(hostile, server, forged.GetData(), forged.GetNumberOfBytesUsed());
        }
        const uint8_t marker[] = {200};
        SendBytes(hostile, server, marker, sizeof(marker));
        seen.clear();
        ASSERT_TRUE(UpdateUntilLogged({server, owner, hostile}, "Unhandled message 200 from "));
        EXPECT_EQ(PositionOf(onServer), Vector3f(0, 0, 0));
        EXPECT_EQ(CountSeen("State update for view '" + ViewIDToString(c.viewID) + "' from 127.0.0.1:"), 2u);
        DestroyObjectWithChecks(onServer.GetGameObjectPtr());
        DestroyObjectWithChecks(onHostile.GetGameObjectPtr());
    }
}

TEST_F(ForgedState, AStateMessageCutShortBeforeItsViewIDIsDropped)
{
    NetworkManager* server = StartServer();
    NetworkManager* client = Join(server);
    // A view still without an id carries the unassigned one: a message
    // whose id is missing must not reach it.
    NetworkView& unnamed = MakeView(server, "unnamed", NetworkViewID{});
    const std::vector<std::vector<uint8_t>> cut = {
        {NetworkManager::kStateUpdateMessage},
        {NetworkManager::kInitialStateMessage, 0x00},
        {netkit::kMessageTimestamp, 0, 0, 0, 0, 0, 0, 0, 1, NetworkManager::kInitialStateMessage},
    };
    for (const std::vector<uint8_t>& message : cut)
        SendBytes(client, server, message.data(), message.size());
    const uint8_t marker[] = {200};
    SendBytes(client, server, marker, sizeof(marker));
    ASSERT_TRUE(UpdateUntilLogged({server, client}, "Unhandled message 200 from "));
    EXPECT_EQ(CountSeen("State update from 127.0.0.1:"), cut.size());
    EXPECT_FALSE(unnamed.HasReceivedInitialState());
}
} // namespace
