#pragma once

// OrvexEngine.OrvexException: the exception the scripting API raises for
// engine-level misuse.

#include "platform/brisol/Exception.h"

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
};

} // namespace OrvexEngine
