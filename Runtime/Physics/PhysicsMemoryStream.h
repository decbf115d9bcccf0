#pragma once

#include "platform/physicskit/KitMeshes.h"

#include <cstddef>
#include <cstdint>

// One buffer the kit writes cooked meshes to and reads them back from.
// Wrapping given bytes never owns or copies them; an own buffer grows by
// 4096 bytes for small writes and by twice the write for larger ones.
class PhysicsMemoryStream final : public physicskit::OutputStream, public physicskit::InputStream
{
public:
    PhysicsMemoryStream(const uint8_t* data, size_t size);
    ~PhysicsMemoryStream() override;
    PhysicsMemoryStream(const PhysicsMemoryStream&) = delete;
    PhysicsMemoryStream& operator=(const PhysicsMemoryStream&) = delete;

    uint32_t Write(const void* data, uint32_t count) override;
    uint32_t Read(void* destination, uint32_t count) override;

    const uint8_t* GetData() const { return m_Buffer; }
    size_t GetLength() const { return m_WritePosition; }
    size_t GetCapacity() const { return m_Capacity; }

private:
    bool m_OwnsBuffer;
    size_t m_ReadPosition = 0;
    size_t m_WritePosition;
    size_t m_Capacity;
    uint8_t* m_Buffer;
};
