#pragma once

#include <cstddef>
#include <cstring>
#include <sanitizer/asan_interface.h>

// Under AddressSanitizer (the sanitizer builds) the allocators that carve
// blocks out of larger memory of their own mark every byte they hold but have
// not handed out (slack past a block's requested size, freed blocks, unused
// pool space) as poisoned, so a read past a block or after its free is
// reported as it would be for a system-heap block. Their statistics and labels
// stay exactly as in every other build. Elsewhere all of this compiles to
// nothing.
//
// The allocators' own bookkeeping lives in that poisoned memory (block
// headers, free-list links), so the functions that read or write it are marked
// ORVEX_ALLOCATOR_BOOKKEEPING: the sanitizer does not check their loads and
// stores. Copies of user data still go through memcpy, which it checks.
#if defined(__SANITIZE_ADDRESS__)
#define ORVEX_ALLOCATOR_POISONING 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVEX_ALLOCATOR_POISONING 1
#endif
#endif

#if defined(ORVEX_ALLOCATOR_POISONING)
#define ORVEX_ALLOCATOR_BOOKKEEPING __attribute__((no_sanitize_address))
#else
#define ORVEX_ALLOCATOR_BOOKKEEPING
#endif

namespace AllocatorPoisoning
{
inline void Poison(const void* begin, size_t bytes)
{
    ASAN_POISON_MEMORY_REGION(begin, bytes);
}

inline void Unpoison(const void* begin, size_t bytes)
{
    ASAN_UNPOISON_MEMORY_REGION(begin, bytes);
}

// A block handed out: its `size` requested bytes become readable, the rest of
// its `blockBytes` stays poisoned.
inline void MarkHandedOut(const void* block, size_t size, size_t blockBytes)
{
    Unpoison(block, size);
    if (blockBytes > size)
        Poison(static_cast<const char*>(block) + size, blockBytes - size);
}

// A block placed inside a larger system-heap block: what follows its `size`
// bytes up to `systemEnd` (the alignment slack) is poisoned.
inline void PoisonSlackAfter(const void* block, size_t size, const void* systemEnd)
{
    const char* slack = static_cast<const char*>(block) + size;
    if (slack < static_cast<const char*>(systemEnd))
        Poison(slack, static_cast<size_t>(static_cast<const char*>(systemEnd) - slack));
}

// Copies a block's data into its new home when the block moves. The old block
// is freed right after and its recorded size may include slack past what was
// requested, so that slack is made readable for the copy.
inline void CopyMovedBlock(void* destination, const void* source, size_t bytes)
{
    Unpoison(source, bytes);
    std::memcpy(destination, source, bytes);
}
} // namespace AllocatorPoisoning
