/*
 * Keeps the linked bytes and the engine handle opened on them alive until the last reference goes,
 * then frees both with the record.
 */
#include "Runtime/Textures/Procedural/SubstanceLinkedData.h"

#include "Runtime/Allocator/Memory.h"
#include "platform/texkit/KitEngine.h"

#include <cstring>
#include <new>

SubstanceLinkedData* SubstanceLinkedData::Create()
{
    void* memory = NewWithLabel(sizeof(SubstanceLinkedData), kMemSubstance, 32, "", __LINE__);
    return memory != nullptr ? new (memory) SubstanceLinkedData : nullptr;
}

SubstanceLinkedData::~SubstanceLinkedData()
{
    // The handle was opened on these bytes, so it goes before they do.
    if (engine != nullptr)
        texkit::EngineHandleRelease(engine);
    if (!m_BytesOfPackage && m_Bytes != nullptr)
        FreeWithLabel(m_Bytes, kMemSubstance);
}

void SubstanceLinkedData::Release()
{
    if (m_References.fetch_sub(1) != 1)
        return;
    this->~SubstanceLinkedData();
    FreeWithLabel(this, kMemSubstance);
}

bool SubstanceLinkedData::CopyBytes(const void* bytes, size_t size)
{
    // Meant for a record without bytes, as an earlier block is not freed here. Size 0 still asks
    // for one byte.
    auto* block = static_cast<uint8_t*>(NewWithLabel(size == 0 ? 1 : size, kMemSubstance, 32, "", __LINE__));
    if (block == nullptr)
        return false;
    std::memcpy(block, bytes, size);
    m_Bytes = block;
    m_Size = size;
    m_BytesOfPackage = false;
    return true;
}

void SubstanceLinkedData::UsePackageBytes(const uint8_t* bytes, size_t size)
{
    m_Bytes = const_cast<uint8_t*>(bytes);
    m_Size = size;
    m_BytesOfPackage = true;
}

void ShareSubstanceLinkedData(SubstanceLinkedData*& held, SubstanceLinkedData* data)
{
    // Adding first keeps the data alive when `held` already is `data` with a single reference.
    if (data != nullptr)
        data->AddRef();
    if (held != nullptr)
        held->Release();
    held = data;
}
