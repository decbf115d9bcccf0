#include "game/sdkclients/offerwall/OfferjetEvent.h"

#include "game/sdkclients/offerwall/OfferjetPlugin.h"
#include "platform/brisol/Format.h"
#include "scriptapi/Debug.h"

namespace Game
{
namespace
{
void LogLine(const Ref<brisol::String>& line)
{
    OrvexEngine::Debug::Log(line);
}
} // namespace

BRISOL_REGISTER(OfferjetEventRequest, "Bilm", "Game")
void OfferjetEventRequest::Bind(brisol::ClassBuilder<OfferjetEventRequest>& c)
{
    c.Field("guid", &OfferjetEventRequest::guid);
    c.Field("type", &OfferjetEventRequest::type);
    c.Field("identifier", &OfferjetEventRequest::identifier);
    c.Field("quantity", &OfferjetEventRequest::quantity);
    c.Method<&OfferjetEventRequest::ctor>(".ctor");
    c.Method<&OfferjetEventRequest::Completed>("Completed");
    c.Method<&OfferjetEventRequest::Cancelled>("Cancelled");
}

void OfferjetEventRequest::ctor(Ref<brisol::String> eventGuid, int32_t requestType,
                                Ref<brisol::String> itemIdentifier, int32_t requestQuantity)
{
    guid = std::move(eventGuid);
    type = requestType;
    identifier = std::move(itemIdentifier);
    quantity = requestQuantity;
}

void OfferjetEventRequest::Completed()
{
    OfferjetPlugin::EventRequestCompleted(guid);
}

void OfferjetEventRequest::Cancelled()
{
    OfferjetPlugin::EventRequestCancelled(guid);
}

BRISOL_REGISTER(OfferjetEventListener, "Bilm", "Game")
void OfferjetEventListener::Bind(brisol::ClassBuilder<OfferjetEventListener>& c)
{
    c.Method<&OfferjetEventListener::SendEventSucceeded>("SendEventSucceeded");
    c.Method<&OfferjetEventListener::SendEventFailed>("SendEventFailed");
    c.Method<&OfferjetEventListener::ContentIsReady>("ContentIsReady");
    c.Method<&OfferjetEventListener::ContentDidAppear>("ContentDidAppear");
    c.Method<&OfferjetEventListener::ContentDidDisappear>("ContentDidDisappear");
    c.Method<&OfferjetEventListener::DidRequestAction>("DidRequestAction");
}

BRISOL_REGISTER(OfferjetEvent, "Bilm", "Game")
void OfferjetEvent::Bind(brisol::ClassBuilder<OfferjetEvent>& c)
{
    using brisol::String;
    c.Field("guid", &OfferjetEvent::guid);
    c.Field("name", &OfferjetEvent::name);
    c.Field("parameter", &OfferjetEvent::parameter);
    c.Field("contentAvailable", &OfferjetEvent::contentAvailable);
    c.Field("contentReady", &OfferjetEvent::contentReady);
    c.Field("listener", &OfferjetEvent::listener);
    c.Method<static_cast<void (OfferjetEvent::*)(Ref<String>, Ref<String>, Ref<OfferjetEventListener>)>(
        &OfferjetEvent::ctor)>(".ctor");
    c.Method<static_cast<void (OfferjetEvent::*)(Ref<String>, Ref<OfferjetEventListener>)>(&OfferjetEvent::ctor)>(
        ".ctor");
    c.Method<&OfferjetEvent::Send>("Send");
    c.Method<&OfferjetEvent::Show>("Show");
    c.Method<&OfferjetEvent::EnableAutoPresent>("EnableAutoPresent");
    c.Method<&OfferjetEvent::EnablePreload>("EnablePreload");
    c.Method<&OfferjetEvent::IsContentAvailable>("IsContentAvailable");
    c.Method<&OfferjetEvent::IsContentReady>("IsContentReady");
    c.Method<&OfferjetEvent::GetName>("GetName");
    c.Method<&OfferjetEvent::TriggerSendEventSucceeded>("TriggerSendEventSucceeded");
    c.Method<&OfferjetEvent::TriggerSendEventFailed>("TriggerSendEventFailed");
    c.Method<&OfferjetEvent::TriggerContentIsReady>("TriggerContentIsReady");
    c.Method<&OfferjetEvent::TriggerContentDidAppear>("TriggerContentDidAppear");
    c.Method<&OfferjetEvent::TriggerContentDidDisappear>("TriggerContentDidDisappear");
    c.Method<&OfferjetEvent::TriggerDidRequestAction>("TriggerDidRequestAction");
}

void OfferjetEvent::ctor(Ref<brisol::String> eventName, Ref<brisol::String> eventParameter,
                         Ref<OfferjetEventListener> eventListener)
{
    name = std::move(eventName);
    parameter = std::move(eventParameter);
    listener = std::move(eventListener);
    guid = OfferjetPlugin::CreateEvent(Ref<OfferjetEvent>(this), name, parameter);
    LogLine(brisol::Format("Offer wall event {0} made as {1} with parameter {2}", name, guid, parameter));
}

void OfferjetEvent::ctor(Ref<brisol::String> eventName, Ref<OfferjetEventListener> eventListener)
{
    ctor(std::move(eventName), nullptr, std::move(eventListener));
}

void OfferjetEvent::Send()
{
    LogLine(brisol::Format("Offer wall event {0} sent", name));
    OfferjetPlugin::SendEvent(guid);
}

void OfferjetEvent::Show()
{
    OfferjetPlugin::ShowEvent(guid);
    contentAvailable = false;
    contentReady = false;
}

void OfferjetEvent::EnableAutoPresent(bool enable)
{
    OfferjetPlugin::EnableEventAutoPresent(guid, enable);
}

void OfferjetEvent::EnablePreload(bool enable)
{
    OfferjetPlugin::EnableEventPreload(guid, enable);
}

// Each step holds the listener and the event for the call: a listener may
// drop its own references to either.
void OfferjetEvent::TriggerSendEventSucceeded(bool available)
{
    LogLine(brisol::Format("Offer wall event {0} sent, content available: {1}", name, available));
    contentAvailable = available;
    const Ref<OfferjetEventListener> heard = listener;
    if (heard)
        heard->SendEventSucceeded(Ref<OfferjetEvent>(this), available);
}

void OfferjetEvent::TriggerSendEventFailed(Ref<brisol::String> error)
{
    LogLine(brisol::Format("Offer wall event {0} failed to send", name));
    const Ref<OfferjetEventListener> heard = listener;
    if (heard)
        heard->SendEventFailed(Ref<OfferjetEvent>(this), error);
}

void OfferjetEvent::TriggerContentIsReady(int32_t status)
{
    LogLine(brisol::Format("Offer wall event {0} content ready, status {1}", name, status));
    contentReady = true;
    const Ref<OfferjetEventListener> heard = listener;
    if (heard)
        heard->ContentIsReady(Ref<OfferjetEvent>(this), status);
}

void OfferjetEvent::TriggerContentDidAppear()
{
    LogLine(brisol::Format("Offer wall event {0} content shown", name));
    const Ref<OfferjetEventListener> heard = listener;
    if (heard)
        heard->ContentDidAppear(Ref<OfferjetEvent>(this));
}

void OfferjetEvent::TriggerContentDidDisappear()
{
    LogLine(brisol::Format("Offer wall event {0} content dismissed", name));
    const Ref<OfferjetEventListener> heard = listener;
    if (heard)
        heard->ContentDidDisappear(Ref<OfferjetEvent>(this));
}

void OfferjetEvent::TriggerDidRequestAction(int32_t type, Ref<brisol::String> identifier, int32_t quantity)
{
    LogLine(brisol::Format("Offer wall event {0} requests action {1} of {2} x{3}", name, type, identifier, quantity));
    const Ref<OfferjetEventRequest> request = brisol::New<OfferjetEventRequest>(guid, type, identifier, quantity);
    const Ref<OfferjetEventListener> heard = listener;
    if (heard)
        heard->DidRequestAction(Ref<OfferjetEvent>(this), request);
}
} // namespace Game
