#pragma once

// OrvexEngine.OrvexException: the exception the scripting API raises for
// engine-level misuse.

#include "platform/brisol/Exception.h"
#include "platform/brisol/SerializationInfo.h"

namespace OrvexEngine
{

class OrvexException : public brisol::Exception
{
    BRISOL_CLASS(OrvexException, brisol::Exception)

public:
    // The result code every one of these carries.
    static constexpr int32_t kResultCode = static_cast<int32_t>(0x80004003u);

    // A fixed default message.
    void ctor();
    void ctor(brisol::Ref<brisol::String> message);
    void ctor(brisol::Ref<brisol::String> message, brisol::Ref<brisol::Exception> innerException);
    // Everything, the result code included, as the data holds it.
    void ctor(brisol::Ref<brisol::SerializationInfo> info, brisol::StreamingContext context);
};

} // namespace OrvexEngine
