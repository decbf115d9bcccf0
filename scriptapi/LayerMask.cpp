/*
 * Registers the layer mask with its single private field and forwards the lookup of a layer by
 * name to native code.
 */
#include "scriptapi/LayerMask.h"

#include "scriptapi/InternalCall.h"

namespace OrvexEngine
{

BRISOL_REGISTER(LayerMask, "OrvexEngine", "OrvexEngine")
void LayerMask::Bind(brisol::ClassBuilder<LayerMask>& c)
{
    c.Field("m_Mask", &LayerMask::m_Mask, brisol::kFieldPrivate);
    c.Method<&LayerMask::NameToLayer>("NameToLayer");
}

int32_t LayerMask::NameToLayer(brisol::Ref<brisol::String> layerName)
{
    // Static, so the call object is built on first use and reused afterwards.
    static InternalCall<int32_t(brisol::String*)> icall{"OrvexEngine.LayerMask::NameToLayer(System.String)"};
    return icall(layerName.Get());
}

} // namespace OrvexEngine
