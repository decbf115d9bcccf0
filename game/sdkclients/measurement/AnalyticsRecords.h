#pragma once

// The plain records a measurement request passes through: what the URL is
// built from, what the HTTP task is asked and answers, and what the
// advertising-identifier task reports.

#include "game/sdkclients/measurement/EventParam.h"
#include "platform/brisol/Registration.h"
#include "platform/brisol/String.h"

#include <cstdint>

namespace Game
{
class AnalyticsRequestConfig : public brisol::Object
{
    BRISOL_CLASS(AnalyticsRequestConfig, brisol::Object)

public:
    void ctor() { useSecureEndpoint = true; }

    brisol::Ref<brisol::String> pathSegment;
    brisol::Ref<brisol::String> appId;
    bool useSecureEndpoint = false;
    brisol::Ref<brisol::String> advertisingId;
};

class HttpTaskRequest : public brisol::Object
{
    BRISOL_CLASS(HttpTaskRequest, brisol::Object)

public:
    static constexpr int32_t kPost = 1;

    // kPost posts `body`; any other method is a GET with `body`, when set,
    // appended to the URL's query.
    int32_t method = 0;
    brisol::Ref<brisol::String> body;
    brisol::Ref<brisol::String> url;
    // Carried for the log; the transport reads neither.
    brisol::Ref<brisol::String> label;
    brisol::Ref<brisol::String> tag;
    brisol::Ref<EventParamList> batch;
    bool fromStore = false;
};

class HttpTaskResponse : public brisol::Object
{
    BRISOL_CLASS(HttpTaskResponse, brisol::Object)

public:
    bool get_HasError() const { return error && error->GetLength() > 0; }

    // The transfer's error text; null on success.
    brisol::Ref<brisol::String> error;
    brisol::Ref<brisol::String> text;
    brisol::Ref<EventParamList> batch;
    bool fromStore = false;
};

class AdIdInfo : public brisol::Object
{
    BRISOL_CLASS(AdIdInfo, brisol::Object)

public:
    bool limitAdTracking = false;
    brisol::Ref<brisol::String> identifier;
};
} // namespace Game
