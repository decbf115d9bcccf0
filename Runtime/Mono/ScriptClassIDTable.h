#pragma once

// Script class to native class id: built whole when the manager maps its
// classes, then only read, by any thread, without a lock. Every component
// lookup by type asks it, so a look-up is one hash and, nearly always, one
// probe.

#include "Runtime/Mono/ScriptingAPI.h"

#include <cstdint>
#include <utility>
#include <vector>

// What a component search needs to know of a script class's native class.
struct NativeClassOfScript
{
    // -1 when the class mirrors no native class.
    int32_t classID = -1;
    // No registered native class derives from it: only components of exactly
    // this class match, so a search compares ids.
    bool matchesExactly = false;
};

class ScriptClassIDTable
{
public:
    // Even a table never built has a generation of its own, so neither a
    // class never looked up (a zero word) nor another table's answer is taken
    // for one of its answers.
    ScriptClassIDTable() { StartGeneration(); }

    // The first pair of a class wins; null classes are left out. Which ids
    // other registered classes derive from is read from the class registry
    // now: classes registered later are not seen, as they have no pairs here
    // either.
    void Build(const std::vector<std::pair<ScriptingClassPtr, int32_t>>& pairs);
    void Clear();

    // -1 for a class the table does not hold (null included).
    int32_t Find(ScriptingClassPtr klass) const { return FindNativeClass(klass).classID; }

    NativeClassOfScript FindNativeClass(ScriptingClassPtr klass) const
    {
        if (m_Slots.empty() || klass == nullptr)
            return {};
        const size_t mask = m_Slots.size() - 1;
        for (size_t index = SlotOf(klass);; index = (index + 1) & mask)
        {
            const Slot& slot = m_Slots[index];
            if (slot.klass == klass)
                return slot.native;
            if (slot.klass == nullptr)
                return {};
        }
    }

    // The same answer for a real class, remembered in the class's host word
    // with this table's generation: a table is never changed once built (a
    // rebuild or a clear starts a new generation, unique in the process), so
    // a word of the current generation holds this table's answer, and a
    // lookup that finds one reads no table at all.
    NativeClassOfScript FindNativeClassCached(ScriptingClassPtr klass) const
    {
        if (klass == nullptr)
            return {};
        if (const uint64_t word = klass->GetHostCache(); IsCurrent(word)) [[likely]]
            return NativeClassOfScript{static_cast<int32_t>(word), ((word >> 32) & 1) != 0};
        const NativeClassOfScript native = FindNativeClass(klass);
        klass->SetHostCache(uint64_t{m_Generation} << kGenerationShift |
                            uint64_t{native.matchesExactly} << 32 | static_cast<uint32_t>(native.classID));
        return native;
    }
    // Whether the class's host word remembers from this table a native class
    // no other derives from, and its id. One compare tells both: the word's
    // top half is this generation above a set exact-match bit. A class never
    // looked up has a zero word, which no generation matches.
    bool RemembersExactNativeClass(const brisol::Class& klass, int32_t& classID) const
    {
        const uint64_t word = klass.GetHostCache();
        classID = static_cast<int32_t>(word);
        return word >> 32 == m_ExactAnswerTag;
    }

private:
    bool IsCurrent(uint64_t hostWord) const { return hostWord >> kGenerationShift == m_Generation; }

    // The cached word: the generation (31 bits) above the answer's
    // exact-match bit and its class id (32 bits), so reading it is a shift
    // and a compare.
    static constexpr uint32_t kGenerationShift = 33;

    // Unique for 2^31 - 1 builds, far more than a process makes; never 0.
    static uint32_t NewGeneration();
    void StartGeneration();

    struct Slot
    {
        ScriptingClassPtr klass = nullptr;
        NativeClassOfScript native;
    };

    // Fibonacci hashing of the address: the top bits of the product.
    size_t SlotOf(ScriptingClassPtr klass) const
    {
        const uint64_t address = reinterpret_cast<uintptr_t>(klass);
        return static_cast<size_t>((address * 0x9E3779B97F4A7C15ull) >> m_Shift);
    }

    // A power of two, at least twice the classes, so probes stay short and
    // an empty slot always ends a search.
    std::vector<Slot> m_Slots;
    uint32_t m_Shift = 63;
    // Never 0: that is the generation of a class never looked up.
    uint32_t m_Generation;
    // The top half of a word that remembers an exact-match answer of this
    // generation, kept beside it so that a lookup compares without shifting.
    uint64_t m_ExactAnswerTag;
};
