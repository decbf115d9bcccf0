/*
 * A byte queue between one writer and one reader, made of linked rings that are added on demand.
 * The writer works on the last ring and the reader on the first; each advances its own position
 * and loads the other's with acquire order. An entry is kept in one piece, so the writer skips
 * tail space too short for it and the reader drops such gaps. A full ring is left for a new one,
 * and the reader frees it once drained.
 */
#include "Runtime/Loading/ChunkedRingQueue.h"

#include "Runtime/Allocator/Memory.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

namespace
{
constexpr size_t kRingAlignment = 16;
} // namespace

ChunkedRingQueue::ChunkedRingQueue(MemLabelId label, size_t firstRingSize, size_t sizeLimit)
    : m_Label(label), m_FirstRingSize(firstRingSize), m_SizeLimit(sizeLimit)
{
    // The first size must be a power of two, since positions are turned into offsets with a mask.
    m_First = m_Last = NewRing(firstRingSize);
    m_Capacity.store(firstRingSize);
}

ChunkedRingQueue::~ChunkedRingQueue()
{
    for (Ring* ring = m_First; ring != nullptr;)
    {
        Ring* next = ring->next.load();
        FreeRing(ring);
        ring = next;
    }
}

ChunkedRingQueue::Ring* ChunkedRingQueue::NewRing(size_t size)
{
    void* memory = NewWithLabel(sizeof(Ring), m_Label, alignof(Ring), "", __LINE__);
    Ring* ring = new (memory) Ring();
    ring->data = static_cast<uint8_t*>(NewWithLabel(size, m_Label, kRingAlignment, "", __LINE__));
    ring->size = size;
    return ring;
}

void ChunkedRingQueue::FreeRing(Ring* ring)
{
    FreeWithLabel(ring->data, m_Label);
    ring->~Ring();
    FreeWithLabel(ring, m_Label);
}

void ChunkedRingQueue::AppendRing()
{
    // Rounding up keeps the mask valid after rings were freed: 64, 64 and 128 bytes less the first
    // 64 make 192, so the next ring gets 256.
    const size_t size = std::bit_ceil(m_Capacity.load());
    Ring* ring = NewRing(size);
    // Linked before its size counts, so the reader never frees a ring the
    // writer could still fill.
    m_Last->next.store(ring, std::memory_order_seq_cst);
    m_Last = ring;
    m_Capacity.fetch_add(size, std::memory_order_seq_cst);
}

bool ChunkedRingQueue::Write(const void* entry, size_t size)
{
    for (;;)
    {
        Ring& ring = *m_Last;
        const size_t write = ring.write.load(std::memory_order_relaxed);
        const size_t read = ring.read.load(std::memory_order_acquire);
        const size_t offset = write & (ring.size - 1);
        const size_t used = m_Used.load();
        const size_t room = m_SizeLimit == kNoLimit ? kNoLimit : (m_SizeLimit > used ? m_SizeLimit - used : 0);
        // In a ring of 64 with entries of 24, write position 48 leaves 16 bytes before the end.
        // They are counted as written without a copy, and the next pass puts the entry at the
        // start of this ring or into a new one.
        const size_t contiguous = std::min({ring.size - (write - read), ring.size - offset, room, size});
        if (contiguous == 0)
        {
            if (write - read != ring.size)
                return false;
            AppendRing();
            continue;
        }
        if (contiguous == size)
            memcpy(ring.data + offset, entry, size);
        // Published after the copy, so a reader that sees the new position also sees the bytes.
        ring.write.fetch_add(contiguous, std::memory_order_seq_cst);
        m_Used.fetch_add(contiguous, std::memory_order_seq_cst);
        if (write + contiguous - read == ring.size)
            AppendRing();
        // After an append the reader may free the old ring, so from here just local values are
        // used.
        if (contiguous == size)
            return true;
    }
}

const uint8_t* ChunkedRingQueue::FindReadable(size_t size)
{
    for (;;)
    {
        Ring& ring = *m_First;
        const size_t read = ring.read.load(std::memory_order_relaxed);
        const size_t write = ring.write.load(std::memory_order_acquire);
        const size_t offset = read & (ring.size - 1);
        // A request larger than the bytes found is taken for a gap and drops them, so the reader
        // must ask for the size that was written.
        const size_t contiguous = std::min(write - read, ring.size - offset);
        if (contiguous >= size)
            return ring.data + offset;
        if (contiguous != 0)
        {
            // A gap the writer skipped at the end of the block.
            ring.read.fetch_add(contiguous, std::memory_order_seq_cst);
            m_Used.fetch_sub(contiguous, std::memory_order_seq_cst);
            continue;
        }
        Ring* next = ring.next.load(std::memory_order_acquire);
        // The writer abandons a ring before linking the next one: look at its
        // position again so nothing written last is lost.
        if (next == nullptr || ring.write.load(std::memory_order_acquire) != read)
            return nullptr;
        m_First = next;
        m_Capacity.fetch_sub(ring.size, std::memory_order_seq_cst);
        FreeRing(&ring);
    }
}

bool ChunkedRingQueue::Peek(void* entry, size_t size)
{
    const uint8_t* data = FindReadable(size);
    if (data == nullptr)
        return false;
    memcpy(entry, data, size);
    return true;
}

void ChunkedRingQueue::Consume(size_t size)
{
    // Nothing is checked here: a successful Peek of the same size must come first, which also made
    // m_First the ring to advance.
    m_First->read.fetch_add(size, std::memory_order_seq_cst);
    m_Used.fetch_sub(size, std::memory_order_seq_cst);
}

bool ChunkedRingQueue::Read(void* entry, size_t size)
{
    if (!Peek(entry, size))
        return false;
    Consume(size);
    return true;
}

// Belongs to the reader's side, since the search can move the read position and free rings.
bool ChunkedRingQueue::IsEmpty(size_t entrySize)
{
    // Skipped gaps (always shorter than an entry) and drained rings do not
    // count.
    return FindReadable(entrySize) == nullptr;
}

void ChunkedRingQueue::Clear()
{
    // Rings are freed without regard to either side, so neither may be using the queue meanwhile.
    for (Ring* ring = m_First; ring != nullptr;)
    {
        Ring* next = ring->next.load();
        FreeRing(ring);
        ring = next;
    }
    m_First = m_Last = NewRing(m_FirstRingSize);
    m_Capacity.store(m_FirstRingSize);
    m_Used.store(0);
}

size_t ChunkedRingQueue::GetRingCount() const
{
    size_t count = 0;
    for (const Ring* ring = m_First; ring != nullptr; ring = ring->next.load())
        ++count;
    return count;
}
