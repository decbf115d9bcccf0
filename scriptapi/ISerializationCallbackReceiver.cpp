#include "scriptapi/ISerializationCallbackReceiver.h"

namespace OrvexEngine
{

BRISOL_REGISTER(ISerializationCallbackReceiver, "OrvexEngine", "OrvexEngine")
void ISerializationCallbackReceiver::Bind(brisol::ClassBuilder<ISerializationCallbackReceiver>& c)
{
    c.Method<&ISerializationCallbackReceiver::OnBeforeSerialize>("OnBeforeSerialize");
    c.Method<&ISerializationCallbackReceiver::OnAfterDeserialize>("OnAfterDeserialize");
}

} // namespace OrvexEngine
