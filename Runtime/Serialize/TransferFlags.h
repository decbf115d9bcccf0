#pragma once

#include <cstdint>

// The 32-bit word at the head of every transfer. Bits not named here pass
// through to the class routines that test them.
using TransferInstructionFlags = uint32_t;

constexpr TransferInstructionFlags kNoTransferInstructionFlags = 0;
// The data belongs to a serialized file: references are stored as (file id,
// path id) and converted to and from instance ids. When clear, a reference's
// file id carries the instance id itself and its path id is written as 0.
constexpr TransferInstructionFlags kTransferSerializedFile = 0x1;
// Type-tree generation leaves nodes with kMetaDebugProperty unnumbered.
constexpr TransferInstructionFlags kTransferUnnumberedDebugNodes = 0x20;
// The stored data is in the other byte order.
constexpr TransferInstructionFlags kTransferOtherByteOrder = 0x200;
// The pass copies an object through memory rather than a file.
constexpr TransferInstructionFlags kTransferInMemoryCopy = 0x4000;
// Added by cloning to its read pass.
constexpr TransferInstructionFlags kTransferCloneRead = 0x10000000;

// The 32-bit word that goes with every field. It is stored in type-tree nodes,
// so the values are part of the file format.
using TransferMetaFlags = uint32_t;

constexpr TransferMetaFlags kNoTransferMetaFlags = 0;
// The file id and path id of every reference, and the "Array" child of every string.
constexpr TransferMetaFlags kMetaInternalNode = 0x1;
// A reference the instance-id collector follows.
constexpr TransferMetaFlags kMetaStrongReference = 0x40;
// A plain value the settings tools edit as it is (the time settings).
constexpr TransferMetaFlags kMetaSimpleEditor = 0x800;
// A node left unnumbered under kTransferUnnumberedDebugNodes.
constexpr TransferMetaFlags kMetaDebugProperty = 0x1000;
// The stream is padded to a multiple of 4 bytes after this field.
constexpr TransferMetaFlags kMetaAlignBytes = 0x4000;
// Set by type-tree generation on a node with an aligned descendant; never
// passed by a class routine.
constexpr TransferMetaFlags kMetaAnyChildAligns = 0x8000;
// Every colour node.
constexpr TransferMetaFlags kMetaColor = 0x200000;
