/*
 * Keeps a package's assembly bytes and makes one shared record of them on demand. Loading or
 * setting new bytes only drops the archive's own reference, so the next request builds a fresh
 * record while materials bound to the old one keep it.
 */
#include "Runtime/Textures/Procedural/SubstanceArchive.h"

#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Textures/Procedural/SubstancePackageData.h"

ORVEX_IMPLEMENT_SERIALIZE(SubstanceArchive)

SubstanceArchive::SubstanceArchive(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}

void SubstanceArchive::Cleanup()
{
    ShareSubstancePackageData(m_Shared, nullptr);
    NamedObject::Cleanup();
}

void SubstanceArchive::AwakeFromLoad(AwakeFromLoadMode mode)
{
    NamedObject::AwakeFromLoad(mode);
    // A reload brings new bytes: materials that bind afterwards take them.
    ShareSubstancePackageData(m_Shared, nullptr);
}

void SubstanceArchive::SetAssembly(const uint8_t* bytes, size_t count)
{
    m_PackageData.assign(bytes, bytes + count);
    ShareSubstancePackageData(m_Shared, nullptr);
}

SubstancePackageData* SubstanceArchive::GetPackageData()
{
    // Null means that no record was made since the bytes last changed; until they change again,
    // all callers get the same one.
    if (m_Shared == nullptr)
    {
        void* memory = NewWithLabel(sizeof(SubstancePackageData), kMemSubstance, 16, "", __LINE__);
        m_Shared = new (memory) SubstancePackageData(m_PackageData);
    }
    return m_Shared;
}
