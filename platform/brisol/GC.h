#pragma once

#include "platform/brisol/Registration.h"

namespace brisol
{

// System.GC: what scripts may ask of the collector.
class GC : public Object
{
    BRISOL_CLASS(GC, Object)

public:
    static void Collect();
    static void SuppressFinalize(Ref<Object> object);
    static void ReRegisterForFinalize(Ref<Object> object);
};

} // namespace brisol
