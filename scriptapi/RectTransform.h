#pragma once

// OrvexEngine.RectTransform: the script object of a rect transform. Layout
// scripts subscribe to `reapplyDrivenProperties`; the engine calls the static
// SendReapplyDrivenProperties by name when a rect transform awakes or is
// removed, so they can put back the values they drive.

#include "platform/brisol/Delegate.h"
#include "platform/brisol/Event.h"
#include "scriptapi/Transform.h"

namespace OrvexEngine
{

class RectTransform : public Transform
{
    BRISOL_CLASS(RectTransform, Transform)

public:
    class ReapplyDrivenPropertiesHandler : public brisol::DelegateType<void, brisol::Ref<RectTransform>>
    {
        BRISOL_CLASS(ReapplyDrivenPropertiesHandler, brisol::MulticastDelegate)
    };

    static inline brisol::StaticEvent<ReapplyDrivenPropertiesHandler> reapplyDrivenProperties;

    // The handlers in the order they were added, each with `driven`; nothing
    // without handlers.
    static void SendReapplyDrivenProperties(brisol::Ref<RectTransform> driven);
};

} // namespace OrvexEngine
