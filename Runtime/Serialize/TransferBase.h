#pragma once

#include "Runtime/Serialize/TransferFlags.h"

// State and defaults shared by every transfer kind.
//
// A serializable class describes its fields once:
//
//     template <class TransferFunction>
//     void Transfer(TransferFunction& transfer)
//     {
//         transfer.SetVersion(2);
//         TRANSFER(m_Enabled);
//         transfer.Align();
//         transfer.Transfer(m_Name, "m_Name", kMetaAlignBytes);
//     }
//
// and every kind instantiates that routine. A kind offers:
//   Transfer(data, name, metaFlags)      one field; its type comes from SerializeTraits
//   TransferBasicData(value)             a fixed-size number (called by the traits)
//   TransferSTLStyleArray(c, metaFlags)  int32 count, then the elements ("Array"/"data")
//   TransferSTLStyleMap(c, metaFlags)    the same for associative containers
//   TransferPPtr(instanceID)             a reference, held in memory as an instance id
//   TransferTypelessData(name, count, metaFlags) and TransferTypelessDataData(count, bytes)
//   Align(), SetVersion(v), GetFlags(), IsReading(), IsWriting(), IsRemapPPtrTransfer()
class TransferBase
{
public:
    explicit TransferBase(TransferInstructionFlags flags = kNoTransferInstructionFlags) : m_Flags(flags) {}

    TransferInstructionFlags GetFlags() const { return m_Flags; }
    void SetFlags(TransferInstructionFlags flags) { m_Flags = flags; }
    void* GetUserData() const { return m_UserData; }
    void SetUserData(void* userData) { m_UserData = userData; }

    bool IsSerializedFileTransfer() const { return (m_Flags & kTransferSerializedFile) != 0; }
    bool IsOtherByteOrder() const { return (m_Flags & kTransferOtherByteOrder) != 0; }
    bool IsInMemoryCopy() const { return (m_Flags & kTransferInMemoryCopy) != 0; }

    static constexpr bool IsReading() { return false; }
    static constexpr bool IsWriting() { return false; }
    static constexpr bool IsRemapPPtrTransfer() { return false; }

    // Versions matter only to the kinds that describe or upgrade stored layouts.
    void SetVersion(int) {}

protected:
    TransferInstructionFlags m_Flags;
    void* m_UserData = nullptr;
};

// The usual way a routine names a member: the field name is the member's name.
#define TRANSFER(member) transfer.Transfer(member, #member)
#define TRANSFER_WITH_FLAGS(member, metaFlags) transfer.Transfer(member, #member, metaFlags)
