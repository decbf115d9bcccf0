#pragma once

#include "Runtime/Strings/EngineString.h"

#include <cstdint>

// Where the bytes of a resource live when they are kept outside its serialized
// object (audio samples, mesh and texture streams): a file and a byte range in
// it, read through the asynchronous read manager.
struct StreamedResource
{
    EngineString m_Source;
    uint64_t m_Offset = 0;
    uint64_t m_Size = 0;

    friend bool operator==(const StreamedResource& a, const StreamedResource& b)
    {
        return a.m_Offset == b.m_Offset && a.m_Size == b.m_Size && a.m_Source == b.m_Source;
    }
};
