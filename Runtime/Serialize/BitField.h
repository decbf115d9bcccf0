#pragma once

#include <cstdint>

// A 32-bit mask (layers, culling masks). Version 1 stored only 16 meaningful
// bits, with bit 5 standing for "every layer above"; reading such data sets
// the upper half.
struct BitField
{
    uint32_t m_Bits = 0;

    static const char* GetTypeString() { return "BitField"; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(m_Bits, "m_Bits");
        if constexpr (requires { transfer.IsStoredVersion(1); })
        {
            if (transfer.IsStoredVersion(1) && (m_Bits & 0x20) != 0)
                m_Bits |= 0xFFFF0000u;
        }
    }

    friend bool operator==(const BitField&, const BitField&) = default;
};
