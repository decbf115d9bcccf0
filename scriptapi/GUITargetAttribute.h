#pragma once

// OrvexEngine.GUITargetAttribute: the displays (bit d for display d) an
// OnGUI method draws on. The runtime makes the attributes a member carries
// from their classes, so a mask is carried by GUITargetDisplays<Mask>, whose
// constructor sets it.

#include "platform/brisol/Attribute.h"
#include "platform/brisol/Type.h"

#include <cstdint>

namespace OrvexEngine
{

class GUITargetAttribute : public brisol::Attribute
{
    BRISOL_CLASS(GUITargetAttribute, brisol::Attribute)

public:
    void ctor(int32_t mask) { displayMask = mask; }

    // Called by the GUI by name: the mask of the named instance method of the
    // type, -1 when it has none.
    static int32_t GetGUITargetAttrValue(brisol::Ref<brisol::Type> type,
                                         brisol::Ref<brisol::String> methodName);

    int32_t displayMask = 0;
};

template <int32_t Mask>
class GUITargetDisplays : public GUITargetAttribute
{
    BRISOL_CLASS(GUITargetDisplays, GUITargetAttribute)

public:
    void ctor() { GUITargetAttribute::ctor(Mask); }
};

template <int32_t Mask>
const brisol::Class* GUITargetDisplays<Mask>::StaticClass()
{
    static brisol::ClassSlot slot;
    return slot.Resolve(
        [](brisol::ClassSlot& building)
        {
            return brisol::ClassBuilder<GUITargetDisplays>::Build(
                "OrvexEngine", "OrvexEngine", "GUITargetDisplays", &GUITargetDisplays::Bind, building, false);
        });
}

template <int32_t Mask>
void GUITargetDisplays<Mask>::Bind(brisol::ClassBuilder<GUITargetDisplays>&)
{
}

} // namespace OrvexEngine
