#pragma once

// The internal calls of the networking library, which the scripting bridge
// below it cannot name: X(name, native function), as in
// Runtime/Mono/InternalCallList.h.

#include "Runtime/Networking/BitStreamInternalCalls.h"
#include "Runtime/Networking/NetworkPlayerInternalCalls.h"
#include "Runtime/Networking/NetworkViewIDInternalCalls.h"

#define ORVEX_NETWORKING_INTERNAL_CALLS(X)                                                                   \
    X("OrvexEngine.NetworkPlayer::Internal_GetIPAddress", NetworkPlayerGetIPAddress)                         \
    X("OrvexEngine.NetworkPlayer::Internal_GetPort", NetworkPlayerGetPort)                                   \
    X("OrvexEngine.NetworkPlayer::Internal_GetExternalIP", NetworkPlayerGetExternalIP)                       \
    X("OrvexEngine.NetworkPlayer::Internal_GetExternalPort", NetworkPlayerGetExternalPort)                   \
    X("OrvexEngine.NetworkPlayer::Internal_GetLocalIP", NetworkPlayerGetLocalIP)                             \
    X("OrvexEngine.NetworkPlayer::Internal_GetLocalPort", NetworkPlayerGetLocalPort)                         \
    X("OrvexEngine.NetworkPlayer::Internal_GetPlayerIndex", NetworkPlayerGetPlayerIndex)                     \
    X("OrvexEngine.NetworkPlayer::Internal_GetGUID", NetworkPlayerGetGUID)                                   \
    X("OrvexEngine.NetworkPlayer::Internal_GetLocalGUID", NetworkPlayerGetLocalGUID)                         \
    X("OrvexEngine.NetworkViewID::INTERNAL_get_unassigned", NetworkViewIDGetUnassigned)                      \
    X("OrvexEngine.NetworkViewID::INTERNAL_CALL_Internal_IsMine", NetworkViewIDIsMine)                       \
    X("OrvexEngine.NetworkViewID::INTERNAL_CALL_Internal_GetOwner", NetworkViewIDGetOwner)                   \
    X("OrvexEngine.NetworkViewID::INTERNAL_CALL_Internal_GetString", NetworkViewIDGetString)                 \
    X("OrvexEngine.NetworkViewID::INTERNAL_CALL_Internal_Compare", NetworkViewIDCompare)                     \
    X("OrvexEngine.NetworkView::INTERNAL_CALL_Find", NetworkViewFind)                                        \
    X("OrvexEngine.NetworkMessageInfo::NullNetworkView", NetworkMessageInfoNullNetworkView)                  \
    X("OrvexEngine.BitStream::Serializeb", BitStreamSerializeBool)                                           \
    X("OrvexEngine.BitStream::Serializec", BitStreamSerializeChar)                                           \
    X("OrvexEngine.BitStream::Serializes", BitStreamSerializeShort)                                          \
    X("OrvexEngine.BitStream::Serializei", BitStreamSerializeInt)                                            \
    X("OrvexEngine.BitStream::Serializef", BitStreamSerializeFloat)                                          \
    X("OrvexEngine.BitStream::INTERNAL_CALL_Serializeq", BitStreamSerializeQuaternion)                       \
    X("OrvexEngine.BitStream::INTERNAL_CALL_Serializev", BitStreamSerializeVector3)                          \
    X("OrvexEngine.BitStream::INTERNAL_CALL_Serializen", BitStreamSerializeViewID)                           \
    X("OrvexEngine.BitStream::Serialize", BitStreamSerializeString)                                          \
    X("OrvexEngine.BitStream::get_isReading", BitStreamGetIsReading)                                         \
    X("OrvexEngine.BitStream::get_isWriting", BitStreamGetIsWriting)

// Adds them to the internal-call table; start-up calls it with the player's.
void RegisterNetworkingInternalCalls();
