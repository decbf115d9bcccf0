/*
 * Keeps decoded archive blocks in memory and lends them to reads. A reader searches the cache
 * first, acquires an entry under the same lock if nothing fits, and gives each entry it obtained
 * back once. Chunk blocks are shared by several readers after loading, whereas a streamed block's
 * entry belongs to one read at a time because its decoder moves forward with that read. An entry
 * may be reused for another block when it is neither locked nor in use.
 */
#include "Runtime/Archive/ArchiveReaderBlocks.h"

#include "Runtime/Compression/IDecompressor.h"
#include "Runtime/VirtualFileSystem/LabelledObject.h"

using namespace archive_reader;

ArchiveStorageReader::CachedBlock* ArchiveStorageReader::FindCachedBlock(std::unique_lock<std::mutex>& lock,
                                                                         uint32_t block,
                                                                         uint64_t offsetInBlock)
{
    const bool streamed = m_BlocksInfo.blocks[block].IsStreamed();
    for (CachedBlock* entry : m_Cache)
    {
        if (entry->block != static_cast<int32_t>(block))
            continue;
        // The lower bound is tested first so that the unsigned subtraction cannot wrap. With start
        // 100 and 50 bytes of data, offsets 100 to 150 match and 151 does not. A locked entry is
        // passed over, so simultaneous reads of one streamed block use separate entries.
        if (streamed)
        {
            // The window's end counts: reading on from there decodes the next window.
            if (entry->locked || offsetInBlock < entry->start ||
                offsetInBlock - entry->start > entry->data.size())
                continue;
            entry->locked = true;
        }
        else
        {
            // Counted before the wait, since an entry with users is not picked for reuse;
            // otherwise it could be given to another block while this thread sleeps.
            ++entry->users;
            // The wait releases the lock, and m_Cache may grow meanwhile. Both paths after it
            // return, so the loop does not continue with a stale iterator.
            m_CacheChanged.wait(lock, [entry] { return !entry->locked; });
            if (entry->block != static_cast<int32_t>(block))
            {
                // Its load failed; the caller loads the block itself.
                --entry->users;
                return nullptr;
            }
            entry->stamp = ++m_UseCounter;
            return entry;
        }
        ++entry->users;
        entry->stamp = ++m_UseCounter;
        return entry;
    }
    return nullptr;
}

ArchiveStorageReader::CachedBlock*
ArchiveStorageReader::AcquireCachedBlock(std::unique_lock<std::mutex>& lock, uint32_t block, int* status)
{
    CachedBlock* victim = nullptr;
    for (CachedBlock* entry : m_Cache)
    {
        // Picks the free entry with the lowest stamp, the one least recently used.
        if (!entry->locked && entry->users == 0 && (victim == nullptr || entry->stamp < victim->stamp))
            victim = entry;
    }
    if (victim == nullptr)
    {
        // The cache grows to the number of blocks in use at the same time.
        victim = NewObjectWithLabel<CachedBlock>(kMemFile);
        if (victim == nullptr)
        {
            *status = kBlockDecodeFailed;
            return nullptr;
        }
        m_Cache.push_back(victim);
    }
    // The block number and lock are set before the mutex is dropped, so another thread wanting
    // this chunk finds the entry and waits instead of loading it a second time.
    ResetCachedBlock(victim, static_cast<int32_t>(block));
    victim->locked = true;
    victim->users = 1;

    const bool streamed = m_BlocksInfo.blocks[block].IsStreamed();
    // Decoding runs without the mutex so that other reads can go on using the cache.
    lock.unlock();
    const int loaded = streamed ? DecodeStreamedWindow(victim) : LoadChunkBlock(victim);
    lock.lock();

    // The two loaders report success differently: a streamed window by any value from 0 up, a
    // chunk by kBlockOk alone.
    if (streamed ? loaded >= 0 : loaded == kBlockOk)
    {
        // A chunk is shared from now on; a streamed block stays with this read.
        if (!streamed)
        {
            victim->locked = false;
            m_CacheChanged.notify_all();
        }
        return victim;
    }
    // The block number is cleared before the waiters wake, which is how they learn that the load
    // failed. Their own counts keep the entry from being reused until each has left.
    ResetCachedBlock(victim, -1);
    --victim->users;
    victim->locked = false;
    m_CacheChanged.notify_all();
    *status = loaded;
    return nullptr;
}

void ArchiveStorageReader::ReleaseCachedBlock(CachedBlock* entry, int status)
{
    // Takes the mutex itself, so the caller must not hold it.
    std::lock_guard<std::mutex> lock(m_CacheLock);
    entry->stamp = ++m_UseCounter;
    --entry->users;
    // The entry must still name its block here. A chunk just loses a user and stays cached, and
    // status matters for streamed blocks alone.
    if (m_BlocksInfo.blocks[entry->block].IsStreamed())
    {
        // A decoder that failed cannot go on from where it stopped.
        if (status < 0)
            ResetCachedBlock(entry, -1);
        entry->locked = false;
    }
}

void ArchiveStorageReader::ResetCachedBlock(CachedBlock* entry, int32_t block)
{
    const StorageBlock* target = block >= 0 ? &m_BlocksInfo.blocks[block] : nullptr;
    const bool targetDecodes =
        target != nullptr && target->IsStreamed() && target->GetCompression() != kCompressionNone;
    // A decoder context is kept when the next block is streamed with the same compression, and
    // released otherwise. This must come before decoderType changes, as that type selects the
    // decompressor that can free it.
    if (entry->decoderState != nullptr && (!targetDecodes || target->GetCompression() != entry->decoderType))
    {
        if (IDecompressor* decompressor = GetDecompressor(entry->decoderType))
            decompressor->ReleaseStreamContext(entry->decoderState);
        entry->decoderState = nullptr;
    }
    entry->block = block;
    entry->start = 0;
    entry->data.clear();
    entry->input.clear();
    entry->inputPosition = 0;
    entry->inputConsumed = 0;
    entry->decoderStarted = false;
    if (targetDecodes)
    {
        IDecompressor* decompressor = GetDecompressor(target->GetCompression());
        // The type is recorded on success alone; a context left behind by a failed creation is
        // released through the same decompressor.
        if (decompressor != nullptr && decompressor->CreateStreamContext(entry->decoderState))
            entry->decoderType = target->GetCompression();
        else if (decompressor != nullptr && entry->decoderState != nullptr)
        {
            decompressor->ReleaseStreamContext(entry->decoderState);
            entry->decoderState = nullptr;
        }
    }
    entry->stamp = ++m_UseCounter;
}

// Deletes entries without looking at their lock or user count, so no read may still hold one or be
// loading into one.
void ArchiveStorageReader::FreeCache()
{
    std::lock_guard<std::mutex> lock(m_CacheLock);
    for (CachedBlock* entry : m_Cache)
    {
        if (entry->decoderState != nullptr)
        {
            if (IDecompressor* decompressor = GetDecompressor(entry->decoderType))
                decompressor->ReleaseStreamContext(entry->decoderState);
        }
        DeleteObjectWithLabel(entry, kMemFile);
    }
    m_Cache.clear();
}

// Also true while the block is still being loaded, because a locked entry already carries its
// number.
bool ArchiveStorageReader::IsChunkCached(uint32_t block)
{
    std::lock_guard<std::mutex> lock(m_CacheLock);
    for (const CachedBlock* entry : m_Cache)
    {
        if (entry->block == static_cast<int32_t>(block))
            return true;
    }
    return false;
}
