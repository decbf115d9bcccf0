/*
 * Registers the four measurement records with the class system, tying each listed member to the
 * name it is known by there, so a renamed member needs its text checked too. The request and the
 * response both list the batch and its fromStore flag, which lets an answer be matched to the
 * entries it was sent for.
 */
#include "game/sdkclients/measurement/AnalyticsRecords.h"

namespace Game
{
using brisol::Ref;

BRISOL_REGISTER(AnalyticsRequestConfig, "Bilm", "Game")
void AnalyticsRequestConfig::Bind(brisol::ClassBuilder<AnalyticsRequestConfig>& c)
{
    c.Field("pathSegment", &AnalyticsRequestConfig::pathSegment);
    c.Field("appId", &AnalyticsRequestConfig::appId);
    c.Field("useSecureEndpoint", &AnalyticsRequestConfig::useSecureEndpoint);
    c.Field("advertisingId", &AnalyticsRequestConfig::advertisingId);
}

BRISOL_REGISTER(HttpTaskRequest, "Bilm", "Game")
void HttpTaskRequest::Bind(brisol::ClassBuilder<HttpTaskRequest>& c)
{
    c.Field("method", &HttpTaskRequest::method);
    c.Field("body", &HttpTaskRequest::body);
    c.Field("url", &HttpTaskRequest::url);
    c.Field("label", &HttpTaskRequest::label);
    c.Field("tag", &HttpTaskRequest::tag);
    c.Field("batch", &HttpTaskRequest::batch);
    c.Field("fromStore", &HttpTaskRequest::fromStore);
}

BRISOL_REGISTER(HttpTaskResponse, "Bilm", "Game")
void HttpTaskResponse::Bind(brisol::ClassBuilder<HttpTaskResponse>& c)
{
    c.Field("error", &HttpTaskResponse::error);
    c.Field("text", &HttpTaskResponse::text);
    c.Field("batch", &HttpTaskResponse::batch);
    c.Field("fromStore", &HttpTaskResponse::fromStore);
    // Worked out from the error text on each call, with no field of its own: null and zero-length
    // texts both mean no error.
    c.Method<&HttpTaskResponse::get_HasError>("get_HasError");
}

BRISOL_REGISTER(AdIdInfo, "Bilm", "Game")
void AdIdInfo::Bind(brisol::ClassBuilder<AdIdInfo>& c)
{
    c.Field("limitAdTracking", &AdIdInfo::limitAdTracking);
    c.Field("identifier", &AdIdInfo::identifier);
}
} // namespace Game
