/*
 * Builds request objects and numbers them. Each constructor stores what it is given, leaves the
 * other fields at their defaults and ends by taking a sequence number from the shared counter.
 */
#include "game/data/WebRequest.h"

#include "platform/brisol/ClassStatics.h"

namespace Game
{
namespace
{
brisol::ClassStatic<int32_t> s_NextSequence(0);
} // namespace

BRISOL_REGISTER(WebRequest, "Bilm", "Game")
void WebRequest::Bind(brisol::ClassBuilder<WebRequest>& c)
{
    c.Field("IsAbsolute", &WebRequest::IsAbsolute);
    // The member is Headers_ because Headers already names the dictionary type; it is registered
    // without the underscore. Callback is the one data member not registered here.
    c.Field("Headers", &WebRequest::Headers_);
    c.Field("Address", &WebRequest::Address);
    c.Field("Form", &WebRequest::Form);
    c.Field("Sequence", &WebRequest::Sequence);
}

void WebRequest::TakeSequence()
{
    // The old value is stored and the counter then moves on, so the first request gets 0 and the
    // next 1.
    Sequence = (*s_NextSequence)++;
}

void WebRequest::ctor(Ref<brisol::String> address)
{
    Address = std::move(address);
    TakeSequence();
}

void WebRequest::ctor(Ref<brisol::String> address, WebRequestCallback callback)
{
    Address = std::move(address);
    Callback = std::move(callback);
    TakeSequence();
}

void WebRequest::ctor(Ref<brisol::String> address, bool isAbsolute, WebRequestCallback callback)
{
    Address = std::move(address);
    // No other constructor sets this flag: their requests stay relative, and
    // WebRequestQueue::AddressOf puts the base address in front.
    IsAbsolute = isAbsolute;
    Callback = std::move(callback);
    TakeSequence();
}

void WebRequest::ctor(Ref<brisol::String> address, Ref<brisol::Object> form, WebRequestCallback callback)
{
    Address = std::move(address);
    Form = std::move(form);
    Callback = std::move(callback);
    TakeSequence();
}

void WebRequest::ctor(Ref<brisol::String> address, Ref<brisol::Object> form)
{
    Address = std::move(address);
    Form = std::move(form);
    TakeSequence();
}

void WebRequest::ctor(Ref<brisol::String> address, Ref<brisol::Object> form, WebRequestCallback callback,
                      Ref<Headers> headers)
{
    Address = std::move(address);
    Form = std::move(form);
    Callback = std::move(callback);
    Headers_ = std::move(headers);
    TakeSequence();
}
} // namespace Game
