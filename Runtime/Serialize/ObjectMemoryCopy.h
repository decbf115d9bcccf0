#pragma once

#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Utilities/dynamic_array.h"

class Object;

// Serializes an object into a byte vector and back, without any file. The
// vector holds exactly the stream (no trailing block padding).
void WriteObjectToVector(Object& object, dynamic_array<uint8_t>& data,
                         TransferInstructionFlags flags = kNoTransferInstructionFlags);
void ReadObjectFromVector(Object& object, const dynamic_array<uint8_t>& data,
                          TransferInstructionFlags flags = kNoTransferInstructionFlags);

// Copies the whole serialized state of `source` into `destination`, an object
// of the same class (and, for classes whose layout depends on the instance, of
// the same layout), then awakens it as created from code. On a mismatch it
// reports "Source and Destination Types do not match" and copies nothing.
void CopySerialized(Object& source, Object& destination);
