#pragma once

// OrvexEngine.ISerializationCallbackReceiver: a class that implements it is
// told before its fields are written (OnBeforeSerialize) and after they were
// read (OnAfterDeserialize), so it can keep state the fields cannot hold.

#include "platform/brisol/Registration.h"

namespace OrvexEngine
{

class ISerializationCallbackReceiver : public brisol::Interface
{
    BRISOL_CLASS(ISerializationCallbackReceiver, brisol::Interface)

public:
    virtual void OnBeforeSerialize() = 0;
    virtual void OnAfterDeserialize() = 0;
};

} // namespace OrvexEngine
