#pragma once

// A call to the publisher's server as the game's components describe it: an
// address (complete, or a path below the server's base address), an optional
// form and headers, and the callback that receives the reply. Every request
// takes the next number of one class-wide counter.

#include "platform/brisol/Dictionary.h"
#include "platform/brisol/Registration.h"
#include "platform/brisol/String.h"

#include <cstdint>
#include <functional>

namespace Game
{
using brisol::Ref;

// The finished transfer, whether it succeeded, and its reply parsed as JSON
// (null on failure).
using WebRequestCallback = std::function<void(const Ref<brisol::Object>& transfer, bool succeeded,
                                              const Ref<brisol::Object>& reply)>;

class WebRequest : public brisol::Object
{
    BRISOL_CLASS(WebRequest, brisol::Object)

public:
    using Headers = brisol::Dictionary<Ref<brisol::String>, Ref<brisol::String>>;

    void ctor(Ref<brisol::String> address);
    void ctor(Ref<brisol::String> address, WebRequestCallback callback);
    void ctor(Ref<brisol::String> address, bool isAbsolute, WebRequestCallback callback);
    void ctor(Ref<brisol::String> address, Ref<brisol::Object> form, WebRequestCallback callback);
    void ctor(Ref<brisol::String> address, Ref<brisol::Object> form);
    void ctor(Ref<brisol::String> address, Ref<brisol::Object> form, WebRequestCallback callback,
              Ref<Headers> headers);

    bool IsAbsolute = false;
    Ref<Headers> Headers_;
    Ref<brisol::String> Address;
    Ref<brisol::Object> Form;
    WebRequestCallback Callback;
    int32_t Sequence = 0;

private:
    void TakeSequence();
};
} // namespace Game
