#pragma once

// OrvexEngine.NetworkMessageInfo: what a remote call or an instantiation
// tells the script about itself: when it was sent (the sender's clock, in
// seconds), by whom, and for which view.

#include "scriptapi/NetworkView.h"

namespace OrvexEngine
{

struct NetworkMessageInfo
{
    BRISOL_CLASS(NetworkMessageInfo, void)

public:
    double m_SentAt;
    NetworkPlayer m_From;
    NetworkViewID m_ViewID;

    double get_timestamp() const { return m_SentAt; }
    NetworkPlayer get_sender() const { return m_From; }
    // A record without a view (the unassigned id) logs an error and gives a
    // view object that equals null but is no null reference.
    Ref<NetworkView> get_networkView() const;

    Ref<NetworkView> NullNetworkView() const;
};

static_assert(sizeof(NetworkMessageInfo) == 24, "native code reads the record as double, int32, three int32");

} // namespace OrvexEngine
