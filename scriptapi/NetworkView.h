#pragma once

// OrvexEngine.NetworkView: the script side of the component that ties a game
// object to the network layer. Views are found by their id natively.

#include "scriptapi/Behaviour.h"
#include "scriptapi/NetworkViewID.h"

namespace OrvexEngine
{

class NetworkView : public Behaviour
{
    BRISOL_CLASS(NetworkView, Behaviour)

public:
    // Null, after an error naming the id, when no view has it.
    static Ref<NetworkView> Find(NetworkViewID viewID);
};

} // namespace OrvexEngine
