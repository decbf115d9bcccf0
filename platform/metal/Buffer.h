#pragma once

// Stands in for MTLBuffer (platform/metal): shared host storage the CPU writes
// through contents() and commands read in place.

#include "platform/metal/MetalTypes.h"
#include "platform/metal/Object.h"

#include <vector>

namespace metalkit
{
class Buffer : public Object
{
public:
    Buffer(NSUInteger length, NSUInteger options) : m_Bytes(length), m_Options(options) {}

    void* contents() { return m_Bytes.data(); }
    const void* contents() const { return m_Bytes.data(); }
    NSUInteger length() const { return m_Bytes.size(); }
    NSUInteger resourceOptions() const { return m_Options; }

private:
    std::vector<unsigned char> m_Bytes;
    NSUInteger m_Options;
};
} // namespace metalkit
