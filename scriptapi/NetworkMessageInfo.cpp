/*
 * Looks up the network view a message record belongs to by the view id it carries.
 */
#include "scriptapi/NetworkMessageInfo.h"

#include "scriptapi/Debug.h"
#include "scriptapi/InternalCall.h"

namespace OrvexEngine
{

BRISOL_REGISTER(NetworkMessageInfo, "OrvexEngine", "OrvexEngine")
void NetworkMessageInfo::Bind(brisol::ClassBuilder<NetworkMessageInfo>& c)
{
    // Native code shares this layout: 8 bytes for the double, 4 for the player and 12 for the view
    // id make 24.
    c.Field("m_SentAt", &NetworkMessageInfo::m_SentAt, brisol::kFieldPrivate);
    c.Field("m_From", &NetworkMessageInfo::m_From, brisol::kFieldPrivate);
    c.Field("m_ViewID", &NetworkMessageInfo::m_ViewID, brisol::kFieldPrivate);
}

Ref<NetworkView> NetworkMessageInfo::get_networkView() const
{
    if (NetworkViewID::Internal_Compare(m_ViewID, NetworkViewID::get_unassigned()))
    {
        Debug::LogError(brisol::NewStringFromUTF8(
            "This message record names no network view: its view id is unassigned."));
        return NullNetworkView();
    }
    // An assigned id that no view has gives a real null reference, unlike the object returned
    // above.
    return NetworkView::Find(m_ViewID);
}

Ref<NetworkView> NetworkMessageInfo::NullNetworkView() const
{
    static InternalCall<Ref<brisol::Object>(const NetworkMessageInfo*)> icall{
        "OrvexEngine.NetworkMessageInfo::NullNetworkView()"};
    return brisol::RefCast<NetworkView>(icall(this));
}

} // namespace OrvexEngine
