/*
 * Flattens a preload list's asset references into plain instance ids, one per entry, with null
 * references and duplicates kept.
 */
#include "Runtime/Serialize/PreloadData.h"

#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"

ORVEX_IMPLEMENT_SERIALIZE(PreloadData)

void PreloadData::GetAssetInstanceIDs(dynamic_array<int32_t>& instanceIDs) const
{
    instanceIDs.clear();
    // Sized up front, so the loop does not regrow the array.
    instanceIDs.reserve(m_Assets.size());
    for (const PPtr<Object>& asset : m_Assets)
        instanceIDs.push_back(asset.GetInstanceID());
}
