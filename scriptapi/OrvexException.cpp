/*
 * Fills in the engine's script exception through four constructors. Three of them let the base
 * exception store message and inner exception and then stamp the shared result code; the fourth
 * restores a serialized exception.
 */
#include "scriptapi/OrvexException.h"

namespace OrvexEngine
{

BRISOL_REGISTER(OrvexException, "OrvexEngine", "OrvexEngine")
void OrvexException::Bind(brisol::ClassBuilder<OrvexException>& c)
{
    c.Method<static_cast<void (OrvexException::*)(brisol::Ref<brisol::String>)>(&OrvexException::ctor)>(
        ".ctor");
    c.Method<static_cast<void (OrvexException::*)(
        brisol::Ref<brisol::String>, brisol::Ref<brisol::Exception>)>(&OrvexException::ctor)>(".ctor");
    // The casts tell the constructors apart; the parameterless one is not bound.
    c.Method<static_cast<void (OrvexException::*)(brisol::Ref<brisol::SerializationInfo>,
                                                  brisol::StreamingContext)>(&OrvexException::ctor)>(".ctor");
}

void OrvexException::ctor()
{
    brisol::Exception::ctor(brisol::NewStringFromUTF8("The engine refused the operation."));
    // Set after the base constructor, so this code replaces whatever result the base left.
    set_HResult(kResultCode);
}

void OrvexException::ctor(brisol::Ref<brisol::String> message)
{
    brisol::Exception::ctor(std::move(message));
    set_HResult(kResultCode);
}

void OrvexException::ctor(brisol::Ref<brisol::String> message, brisol::Ref<brisol::Exception> innerException)
{
    brisol::Exception::ctor(std::move(message), std::move(innerException));
    set_HResult(kResultCode);
}

void OrvexException::ctor(brisol::Ref<brisol::SerializationInfo> info, brisol::StreamingContext)
{
    // No result code is stamped here, since that would overwrite the one just read from the data.
    // The streaming context is not used.
    brisol::ReadExceptionData(*this, info.Get());
}

} // namespace OrvexEngine
