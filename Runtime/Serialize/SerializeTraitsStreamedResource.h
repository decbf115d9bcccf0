#pragma once

#include "Runtime/Files/StreamedResource.h"
#include "Runtime/Serialize/SerializeTraitsMath.h"

// The file holding a resource's bytes and their range in it. The path's
// string aligns after itself; the two 64-bit values follow.
template <>
struct SerializeTraits<StreamedResource> : SerializeTraitsForValueType<StreamedResource>
{
    static const char* GetTypeString() { return "StreamedResource"; }
    template <class TransferFunction>
    static void Transfer(StreamedResource& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.m_Source, "m_Source");
        transfer.Transfer(data.m_Offset, "m_Offset");
        transfer.Transfer(data.m_Size, "m_Size");
    }
};
