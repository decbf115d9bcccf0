#pragma once

#include "platform/brisol/Registration.h"
#include "platform/brisol/String.h"

#include <cstdint>

namespace OrvexEngine
{

// OrvexEngine.LayerMask: a 32-bit set of layers, one bit per layer number;
// converts to and from int.
struct LayerMask
{
    BRISOL_CLASS(LayerMask, void)

public:
    int32_t m_Mask;

    LayerMask() = default;
    constexpr LayerMask(int32_t mask) : m_Mask(mask) {}
    constexpr operator int32_t() const { return m_Mask; }

    int32_t get_value() const { return m_Mask; }
    void set_value(int32_t mask) { m_Mask = mask; }

    // The number of the layer of exactly that name, -1 when none has it.
    static int32_t NameToLayer(brisol::Ref<brisol::String> layerName);
};

static_assert(sizeof(LayerMask) == 4);

} // namespace OrvexEngine
