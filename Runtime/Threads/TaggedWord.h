#pragma once

#include "Runtime/Threads/AtomicNode.h"

#include <atomic>
#include <cstdint>

// A node index and a generation tag, read and changed only as one 64-bit word.
// Every successful change of a stack or queue head raises the tag, so a thread
// that read the word before another thread popped and pushed the same node
// back fails its compare instead of corrupting the structure.
struct TaggedValue
{
    uint32_t index;
    uint32_t tag;

    friend bool operator==(TaggedValue, TaggedValue) = default;
};

class TaggedWord
{
public:
    TaggedValue Load() const { return Unpack(m_Word.load()); }
    uint32_t LoadIndex() const { return Load().index; }
    uint32_t LoadTag() const { return Load().tag; }

    void Store(uint32_t index, uint32_t tag) { m_Word.exchange(Pack({index, tag})); }

    // Replaces the whole word with (null, tag) and returns what it held.
    TaggedValue ExchangeWithNull(uint32_t tag) { return Unpack(m_Word.exchange(Pack({0, tag}))); }

    // On failure `expected` receives the current value.
    bool CompareAndSwap(TaggedValue& expected, TaggedValue desired)
    {
        uint64_t expectedWord = Pack(expected);
        const bool swapped = m_Word.compare_exchange_strong(expectedWord, Pack(desired));
        expected = Unpack(expectedWord);
        return swapped;
    }

    // (index, tag) becomes (null, tag + 1). Returns index when this call made
    // the change, 0 when the word held anything else.
    uint32_t Take(uint32_t index, uint32_t tag)
    {
        TaggedValue expected = {index, tag};
        return CompareAndSwap(expected, {0, tag + 1}) ? index : 0;
    }

    // Links the ready-made chain first..last in front of the current list,
    // keeping the tag, for as long as the tag equals expectedTag. False as soon
    // as the tag has moved on; the chain is then not attached.
    bool Attach(AtomicNode* first, AtomicNode* last, uint32_t expectedTag)
    {
        TaggedValue current = Load();
        while (current.tag == expectedTag)
        {
            last->next.store(current.index);
            if (CompareAndSwap(current, {first->index, expectedTag}))
                return true;
        }
        return false;
    }

private:
    static uint64_t Pack(TaggedValue value) { return (uint64_t(value.tag) << 32) | value.index; }
    static TaggedValue Unpack(uint64_t word) { return {uint32_t(word), uint32_t(word >> 32)}; }

    std::atomic<uint64_t> m_Word{0};

    static_assert(std::atomic<uint64_t>::is_always_lock_free, "tagged words need a lock-free 64-bit CAS");
};
