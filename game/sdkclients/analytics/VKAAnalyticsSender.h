#pragma once

// VKAAnalyticsSender: posts each event as one signed multipart form to the
// analytics endpoint while the device is online and the network may be
// used, and otherwise keeps it, once, in a memory queue that a flush sends.
// The service's answer is only read for its status header, and a failed post
// is only logged: nothing is retried.

#include "game/sdkclients/analytics/IVKAAnalyticsSender.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Enumerator.h"
#include "platform/brisol/List.h"

namespace Game
{
class VKAAnalyticsSender : public brisol::Object, public IVKAAnalyticsSender
{
    BRISOL_CLASS(VKAAnalyticsSender, brisol::Object)

public:
    static constexpr const char* kBoundary = "VKAAnalyticsFormBoundary5d1c8f0a";
    static constexpr const char* kHostObjectName = "VKAAnalyticsSender";
    // The answer's field that tells an accepted event: a number above 0.
    static constexpr const char* kStatusHeader = "X-Analytics-Status";

    void ctor();
    static Ref<VKAAnalyticsSender> get_Instance();

    bool SetHost(Ref<OrvexEngine::MonoBehaviour> host) override;
    void Send(Ref<VKAAnalyticsEvent> event) override;
    // Sends what is pending. What cannot go now (offline again) stays pending.
    void Flush() override;

    // Same event name and timestamp and, when `a` has a context, the same one.
    static bool EventsEqual(Ref<VKAAnalyticsEvent> a, Ref<VKAAnalyticsEvent> b);
    // Every pair as a form part, in the event's order. A value that is no
    // text raises InvalidCastException; a null one is sent empty.
    static Ref<brisol::String> BuildMultipartBody(Ref<VKAAnalyticsEvent> event);
    // Base64 of HMAC-SHA1 under the app secret over the pairs sorted by key,
    // each value escaped, the whole escaped again, so neither the order the
    // keys went in nor a separator inside a value changes what is signed.
    static Ref<brisol::String> ComputeSignature(Ref<VKAAnalyticsEvent> event);

    Ref<OrvexEngine::MonoBehaviour> host;
    Ref<brisol::List<Ref<VKAAnalyticsEvent>>> pending;

    static inline brisol::ClassStatic<Ref<VKAAnalyticsSender>> s_Instance;

private:
    Ref<brisol::IEnumerator> PostEvent(Ref<VKAAnalyticsEvent> event);
    void Queue(Ref<VKAAnalyticsEvent> event);
};
} // namespace Game
