/*
 * Finds a network view by its id through one native call and registers that lookup for scripts.
 */
#include "scriptapi/NetworkView.h"

#include "scriptapi/InternalCall.h"

namespace OrvexEngine
{

BRISOL_REGISTER(NetworkView, "OrvexEngine", "OrvexEngine")
void NetworkView::Bind(brisol::ClassBuilder<NetworkView>& c)
{
    c.Method<&NetworkView::Find>("Find");
}

Ref<NetworkView> NetworkView::Find(NetworkViewID viewID)
{
    static InternalCall<Ref<brisol::Object>(const NetworkViewID*)> icall{
        "OrvexEngine.NetworkView::INTERNAL_CALL_Find(OrvexEngine.NetworkViewID&)"};
    // The id goes over by address, matching the & in the signature.
    return brisol::RefCast<NetworkView>(icall(&viewID));
}

} // namespace OrvexEngine
