#include "Runtime/Serialize/PPtrRemapTransfer.h"

#include <algorithm>

PPtrRemapTransfer::PPtrRemapTransfer(TransferInstructionFlags flags, bool writeBack)
    : TransferBase(flags), m_MetaFlagStack(kMemSerialization), m_ReadPPtrs(writeBack)
{
    m_MetaFlagStack.push_back(kNoTransferMetaFlags);
}

void PPtrRemapTransfer::PushMetaFlag(TransferMetaFlags flags)
{
    m_MetaFlagStack.push_back(flags | m_MetaFlagStack.back());
    m_CachedMetaFlags = m_MetaFlagStack.back();
}

void PPtrRemapTransfer::PopMetaFlag()
{
    m_MetaFlagStack.pop_back();
    m_CachedMetaFlags = m_MetaFlagStack.back();
}

void PPtrRemapTransfer::TransferPPtr(int32_t& instanceID)
{
    if (m_GenerateIDFunctor == nullptr)
        return;
    const int32_t remapped = m_GenerateIDFunctor->GenerateInstanceID(instanceID, m_CachedMetaFlags);
    if (m_ReadPPtrs)
        instanceID = remapped;
}

int32_t RemapFunctorTempRemapTable::GenerateInstanceID(int32_t instanceID, TransferMetaFlags)
{
    const auto found = std::lower_bound(m_Table.begin(), m_Table.end(), instanceID,
                                        [](const std::pair<int32_t, int32_t>& entry, int32_t id)
                                        { return entry.first < id; });
    return found != m_Table.end() && found->first == instanceID ? found->second : instanceID;
}
