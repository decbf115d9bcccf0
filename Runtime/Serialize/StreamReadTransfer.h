#pragma once

#include "Runtime/Serialize/BasicStreamReadTransfer.h"

// Reads a stream written in the machine's byte order.
class StreamReadTransfer : public BasicStreamReadTransfer<StreamReadTransfer, false>
{
public:
    using BasicStreamReadTransfer::BasicStreamReadTransfer;
};

// Reads a stream written in the other byte order: every 2-, 4- and 8-byte
// value is reversed after reading.
class SwappedStreamReadTransfer : public BasicStreamReadTransfer<SwappedStreamReadTransfer, true>
{
public:
    using BasicStreamReadTransfer::BasicStreamReadTransfer;
};
