#pragma once

// Builds a measurement GET address: the endpoint (a setting, empty in
// shipped content: then nothing is sent), the path segment, and one query
// item per value. Each value (and an item's second part) is escaped in data
// form, so an "&" or "=" inside it never splits it into further items; the
// two parts of an item are joined by a plain "=".

#include "game/sdkclients/measurement/AnalyticsRecords.h"
#include "game/sdkclients/measurement/EventParam.h"
#include "platform/brisol/List.h"
#include "platform/brisol/Registration.h"

namespace Game
{
class AnalyticsUrlBuilder : public brisol::Object
{
    BRISOL_CLASS(AnalyticsUrlBuilder, brisol::Object)

public:
    // The settings holding the two base addresses, without a query.
    static constexpr char kInsecureUrlKey[] = "measurement.url";
    static constexpr char kSecureUrlKey[] = "measurement.secureUrl";
    static constexpr char kPathSeparator[] = "/";
    static constexpr char kVersionName[] = "v";
    static constexpr char kVersionValue[] = "1";
    static constexpr char kDataName[] = "e";
    static constexpr char kAppIdKey[] = "app_id";
    static constexpr char kRandomName[] = "rnd";
    static constexpr char kSecondRandomName[] = "cb";
    static constexpr char kAdvertisingIdName[] = "aid";
    static constexpr char kCustomKeyPrefix[] = "c_";
    static constexpr char kLogTag[] = "MeasurementUrl";

    // The base address the settings give; empty when unset.
    static brisol::Ref<brisol::String> BaseUrl(bool secure);

    // Null configuration or batch: NullReferenceException.
    void ctor(brisol::Ref<AnalyticsRequestConfig> configuration, brisol::Ref<EventParamList> entries);

    brisol::Ref<brisol::String> BuildUrl();
    // A null name adds nothing; a part longer than the escaping limit drops
    // the item with one warning.
    void AddParam(brisol::Ref<brisol::String> name, brisol::Ref<brisol::String> value, brisol::Ref<brisol::String> extra);
    void AddCustomParam(brisol::Ref<brisol::String> name, brisol::Ref<brisol::String> value);
    // Two data items: name1 with the MD5 text of `raw`, name2 with its
    // SHA-256 text; both empty for a null or empty `raw`.
    void AddHashedIdentity(brisol::Ref<brisol::String> name1, brisol::Ref<brisol::String> name2, brisol::Ref<brisol::String> raw);

    brisol::Ref<brisol::List<brisol::Ref<brisol::String>>> params;
    brisol::Ref<AnalyticsRequestConfig> config;
    brisol::Ref<EventParamList> batch;

private:
    void AddStandardParams();
};
} // namespace Game
