#pragma once

// A placement event of the offer-wall SDK: the game makes one for a
// placement name, sends it to ask for content, shows the content once it is
// ready and answers the actions the content requests. The native plugin
// knows the event by the GUID OfferjetPlugin.CreateEvent gives it (null in
// the editor, where nothing reaches the plugin); the plugin component's
// receivers call the Trigger steps, which update the flags and tell the
// listener, when there is one.

#include "platform/brisol/Registration.h"
#include "platform/brisol/String.h"

#include <cstdint>

namespace Game
{
using brisol::Ref;

class OfferjetEvent;

// One action the content asks of the game; the game must complete or cancel
// it. The native side keeps one open request per event, by its GUID.
class OfferjetEventRequest : public brisol::Object
{
    BRISOL_CLASS(OfferjetEventRequest, brisol::Object)

public:
    void ctor(Ref<brisol::String> eventGuid, int32_t requestType, Ref<brisol::String> itemIdentifier,
              int32_t requestQuantity);

    void Completed();
    void Cancelled();

    Ref<brisol::String> guid;
    int32_t type = 0;
    Ref<brisol::String> identifier;
    int32_t quantity = 0;
};

class OfferjetEventListener : public brisol::Interface
{
    BRISOL_CLASS(OfferjetEventListener, brisol::Interface)

public:
    virtual void SendEventSucceeded(Ref<OfferjetEvent> event, bool contentAvailable) = 0;
    virtual void SendEventFailed(Ref<OfferjetEvent> event, Ref<brisol::String> error) = 0;
    virtual void ContentIsReady(Ref<OfferjetEvent> event, int32_t status) = 0;
    virtual void ContentDidAppear(Ref<OfferjetEvent> event) = 0;
    virtual void ContentDidDisappear(Ref<OfferjetEvent> event) = 0;
    virtual void DidRequestAction(Ref<OfferjetEvent> event, Ref<OfferjetEventRequest> request) = 0;
};

class OfferjetEvent : public brisol::Object
{
    BRISOL_CLASS(OfferjetEvent, brisol::Object)

public:
    void ctor(Ref<brisol::String> eventName, Ref<brisol::String> eventParameter,
              Ref<OfferjetEventListener> eventListener);
    void ctor(Ref<brisol::String> eventName, Ref<OfferjetEventListener> eventListener);

    void Send();
    // Both flags clear at once, before the content's appear callbacks.
    void Show();
    void EnableAutoPresent(bool enable);
    void EnablePreload(bool enable);
    bool IsContentAvailable() const { return contentAvailable; }
    bool IsContentReady() const { return contentReady; }
    Ref<brisol::String> GetName() const { return name; }
    Ref<brisol::String> GetGuid() const { return guid; }

    void TriggerSendEventSucceeded(bool available);
    void TriggerSendEventFailed(Ref<brisol::String> error);
    void TriggerContentIsReady(int32_t status);
    void TriggerContentDidAppear();
    void TriggerContentDidDisappear();
    void TriggerDidRequestAction(int32_t type, Ref<brisol::String> identifier, int32_t quantity);

private:
    Ref<brisol::String> guid;
    Ref<brisol::String> name;
    Ref<brisol::String> parameter;
    bool contentAvailable = false;
    bool contentReady = false;
    Ref<OfferjetEventListener> listener;
};
} // namespace Game
