#include "Runtime/Archive/ArchiveBlocksInfo.h"

uint64_t ArchiveBlocksInfo::GetUncompressedDataSize() const
{
    uint64_t total = 0;
    for (const StorageBlock& block : blocks)
        total += block.uncompressedSize;
    return total;
}

uint64_t ArchiveBlocksInfo::GetCompressedDataSize() const
{
    uint64_t total = 0;
    for (const StorageBlock& block : blocks)
        total += block.compressedSize;
    return total;
}

uint64_t GetDirectorySize(const dynamic_array<ArchiveNode>& nodes)
{
    uint64_t total = 4;
    for (const ArchiveNode& node : nodes)
        total += kArchiveNodeFixedSize + node.path.size() + 1;
    return total;
}

uint64_t GetBlocksInfoSize(const ArchiveBlocksInfo& blocksInfo, const dynamic_array<ArchiveNode>* directory)
{
    const uint64_t table =
        kBlocksInfoFixedSize + uint64_t(kStorageBlockRecordSize) * blocksInfo.blocks.size();
    return directory ? table + GetDirectorySize(*directory) : table;
}

bool NodesLieInsideDataStream(const dynamic_array<ArchiveNode>& nodes, uint64_t streamSize)
{
    for (const ArchiveNode& node : nodes)
    {
        if (node.offset > streamSize || node.size > streamSize - node.offset)
            return false;
    }
    return true;
}
