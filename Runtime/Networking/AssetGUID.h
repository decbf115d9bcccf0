#pragma once

// A 128-bit asset identity as the prefab table stores it: four words,
// compared in order.

#include <compare>
#include <cstdint>

struct AssetGUID
{
    uint32_t data[4] = {0, 0, 0, 0};

    friend auto operator<=>(const AssetGUID&, const AssetGUID&) = default;

    static const char* GetTypeString() { return "GUID"; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(data[0], "data[0]");
        transfer.Transfer(data[1], "data[1]");
        transfer.Transfer(data[2], "data[2]");
        transfer.Transfer(data[3], "data[3]");
    }
};
