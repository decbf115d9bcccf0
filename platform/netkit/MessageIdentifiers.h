#pragma once

// The first byte of every packet a peer hands its host. The kit's own
// notifications are below 127; a host numbers its messages from 127 up.

#include <cstdint>

namespace netkit
{
enum MessageIdentifier : uint8_t
{
    kMessageInternalPing = 1,
    kMessageRemoteProcedureCall = 11,
    kMessageConnectionRequestAccepted = 14,
    kMessageConnectionAttemptFailed = 15,
    kMessageAlreadyConnected = 16,
    kMessageNewIncomingConnection = 17,
    kMessageNoFreeIncomingConnections = 18,
    kMessageDisconnectionNotification = 19,
    kMessageConnectionLost = 20,
    kMessageRsaPublicKeyMismatch = 21,
    kMessageConnectionBanned = 22,
    kMessageInvalidPassword = 23,
    kMessageModifiedPacket = 26,
    kMessageTimestamp = 27,
    kMessagePong = 28,
    // The plugins' messages; their headers give the formats.
    kMessageNatOpenRequest = 66,
    kMessageNatOpenAt = 67,
    kMessageNatTargetNotConnected = 69,
    kMessageNatTargetConnectionLost = 71,
    kMessageNatPunchthroughFailed = 73,
    kMessageNatPunchthroughSucceeded = 74,
    kMessageDatabaseRowUpdate = 75,
    kMessageDatabaseRowRemoval = 76,
    kMessageDatabaseTableQuery = 77,
    kMessageDatabaseQueryReply = 78,
    kMessageDatabaseUnknownTable = 79,
    kMessageDatabaseIncorrectPassword = 80,
    kMessageNatTypeRequest = 107,
    kMessageNatTypeResult = 108,
    kMessageFirstHostMessage = 127,
};

enum class Reliability : uint8_t
{
    kUnreliableSequenced = 1,
    kReliable = 2,
    kReliableOrdered = 3,
};

enum class Priority : uint8_t
{
    kHigh = 1,
    kMedium = 2,
    kLow = 3,
};
} // namespace netkit
