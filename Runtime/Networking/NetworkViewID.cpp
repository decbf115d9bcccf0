#include "Runtime/Networking/NetworkViewID.h"

#include <cstdio>

namespace
{
constexpr uint32_t kShortSceneMaxId = 1023;
constexpr uint32_t kShortSceneMaxPrefix = 15;
constexpr uint32_t kShortAllocatedMaxId = 16383;
constexpr uint32_t kLongSceneMaxId = 16383;
constexpr uint32_t kLongSceneMaxPrefix = 32767;
constexpr uint32_t kLongAllocatedMaxId = 536870911;

// The type bit follows the length bits: 1 allocated, 0 scene.
void WriteTypeBit(const NetworkViewID& viewID, netkit::BitStream& stream)
{
    stream.WriteBit(!viewID.IsScene());
}
} // namespace

std::string ViewIDToString(const NetworkViewID& viewID)
{
    char text[128];
    if (viewID.IsScene())
        std::snprintf(text, sizeof(text), "SceneID: %u Level Prefix: %u", viewID.id, viewID.levelPrefix);
    else
        std::snprintf(text, sizeof(text), "AllocatedID: %u", viewID.id);
    return text;
}

bool CanEncodeViewID(const NetworkViewID& viewID)
{
    if (viewID.IsScene())
        return viewID.id <= kLongSceneMaxId && viewID.levelPrefix <= kLongSceneMaxPrefix;
    return viewID.id <= kLongAllocatedMaxId;
}

bool EncodeViewID(const NetworkViewID& viewID, netkit::BitStream& stream)
{
    if (viewID.IsScene())
    {
        if (viewID.id <= kShortSceneMaxId && viewID.levelPrefix <= kShortSceneMaxPrefix)
        {
            stream.WriteBit(false);
            WriteTypeBit(viewID, stream);
            stream.WriteBits(viewID.levelPrefix, 4);
            stream.WriteBits(viewID.id, 10);
            return true;
        }
        if (viewID.id <= kLongSceneMaxId && viewID.levelPrefix <= kLongSceneMaxPrefix)
        {
            stream.WriteBit(true);
            stream.WriteBit(false);
            WriteTypeBit(viewID, stream);
            stream.WriteBits(viewID.levelPrefix, 15);
            stream.WriteBits(viewID.id, 14);
            return true;
        }
        return false;
    }
    if (viewID.id <= kShortAllocatedMaxId)
    {
        stream.WriteBit(false);
        WriteTypeBit(viewID, stream);
        stream.WriteBits(viewID.id, 14);
        return true;
    }
    if (viewID.id <= kLongAllocatedMaxId)
    {
        stream.WriteBit(true);
        stream.WriteBit(false);
        WriteTypeBit(viewID, stream);
        stream.WriteBits(viewID.id, 29);
        return true;
    }
    return false;
}

bool DecodeViewID(netkit::BitStream& stream, NetworkViewID& viewID)
{
    viewID = NetworkViewID{};
    const size_t start = stream.GetReadOffset();
    if (stream.GetNumberOfUnreadBits() < 16)
        return false;
    bool longForm = false;
    stream.ReadBit(longForm);
    if (longForm)
    {
        bool wideForm = false;
        stream.ReadBit(wideForm);
        if (wideForm)
        {
            // A 64-bit form nobody writes: only its type is taken.
            bool allocated = false;
            stream.ReadBit(allocated);
            viewID.type = allocated ? NetworkViewIDType::kAllocated : NetworkViewIDType::kScene;
            return true;
        }
        if (stream.GetNumberOfUnreadBits() < 30)
        {
            stream.SetReadOffset(start);
            return false;
        }
    }
    bool allocated = false;
    stream.ReadBit(allocated);
    uint64_t prefix = 0;
    uint64_t id = 0;
    if (allocated)
        stream.ReadBits(id, longForm ? 29 : 14);
    else
    {
        stream.ReadBits(prefix, longForm ? 15 : 4);
        stream.ReadBits(id, longForm ? 14 : 10);
    }
    viewID.levelPrefix = static_cast<uint32_t>(prefix);
    viewID.id = static_cast<uint32_t>(id);
    viewID.type = allocated ? NetworkViewIDType::kAllocated : NetworkViewIDType::kScene;
    return true;
}
