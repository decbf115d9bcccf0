#pragma once

// The per-control state objects text fields and scroll areas keep between GUI
// events, by control id. Never cleared.

#include "platform/brisol/Registration.h"
#include "platform/brisol/Type.h"

#include <cstdint>

namespace OrvexEngine
{

class GUIControlStateCache : public brisol::Object
{
    BRISOL_CLASS(GUIControlStateCache, brisol::Object)

public:
    // The object under the id when it is exactly of that type; otherwise a
    // new one made by the type's default constructor, which replaces it.
    static brisol::Ref<brisol::Object> GetState(brisol::Ref<brisol::Type> type, int32_t controlID);

private:
    static void StaticConstructor();
};

} // namespace OrvexEngine
