/*
 * Turns a configuration and a batch of entries into one GET address. The constructor fills a list
 * of finished query items: version, one per entry, application id, two random numbers and, when
 * known, the advertising identifier. Items added later follow these, and BuildUrl joins them
 * behind the base address and path without changing the list.
 */
#include "game/sdkclients/measurement/AnalyticsUrlBuilder.h"

#include "game/data/GameConfig.h"
#include "game/sdkclients/measurement/IdentityHash.h"
#include "game/sdkclients/measurement/SdkLogger.h"
#include "platform/brisol/StringFunctions.h"
#include "platform/brisol/Uri.h"
#include "scriptapi/Random.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace Game
{
using brisol::Ref;

namespace
{
using brisol::String;

Ref<String> Text(const std::string& text)
{
    return brisol::NewStringFromUTF8(text.data(), text.size());
}

std::string Utf8(const Ref<String>& text)
{
    return brisol::StringToUTF8(text.Get());
}

// A null part escapes as the empty text.
std::string Escaped(const Ref<String>& part)
{
    return part.IsNull() ? std::string() : Utf8(brisol::Uri::EscapeDataString(part));
}

// floor(r x 2^31) as a 32-bit integer, the top saturating.
int32_t ScaledDraw(double draw)
{
    // A draw of 0.5 gives 1073741824. A draw of 1.0 gives 2147483648, one more than the type
    // holds, so it is capped instead of cast.
    const double scaled = std::floor(draw * 2147483648.0);
    return scaled >= 2147483647.0 ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(scaled);
}
} // namespace

BRISOL_REGISTER(AnalyticsUrlBuilder, "Bilm", "Game")
void AnalyticsUrlBuilder::Bind(brisol::ClassBuilder<AnalyticsUrlBuilder>& c)
{
    c.Field("params", &AnalyticsUrlBuilder::params, brisol::kFieldPrivate);
    c.Field("config", &AnalyticsUrlBuilder::config, brisol::kFieldPrivate);
    c.Field("batch", &AnalyticsUrlBuilder::batch, brisol::kFieldPrivate);
    c.Method<&AnalyticsUrlBuilder::ctor>(".ctor");
    c.Method<&AnalyticsUrlBuilder::BuildUrl>("BuildUrl");
    c.Method<&AnalyticsUrlBuilder::AddParam>("AddParam");
    c.Method<&AnalyticsUrlBuilder::AddCustomParam>("AddCustomParam");
    c.Method<&AnalyticsUrlBuilder::AddHashedIdentity>("AddHashedIdentity");
}

Ref<String> AnalyticsUrlBuilder::BaseUrl(bool secure)
{
    return Text(GameConfig::GetString(secure ? kSecureUrlKey : kInsecureUrlKey, ""));
}

void AnalyticsUrlBuilder::ctor(Ref<AnalyticsRequestConfig> configuration, Ref<EventParamList> entries)
{
    params = brisol::New<brisol::List<Ref<String>>>();
    config = std::move(configuration);
    batch = std::move(entries);
    AddStandardParams();
}

void AnalyticsUrlBuilder::AddStandardParams()
{
    if (config.IsNull() || batch.IsNull())
        brisol::RaiseNullReference();
    const Ref<String> dataName = Text(kDataName);
    AddParam(Text(kVersionName), Text(kVersionValue), nullptr);
    for (const Ref<EventParam>& entry : *batch)
    {
        if (entry.IsNull())
            brisol::RaiseNullReference();
        AddParam(dataName, entry->key, entry->value);
    }
    // Sent in the same form as an entry, as e=app_id=ID. With a null id the item is just e=app_id,
    // since a null third part adds no second "=".
    AddParam(dataName, Text(kAppIdKey), config->appId);
    const double draw = OrvexEngine::Random::get_value();
    AddParam(Text(kRandomName), Text(std::to_string(ScaledDraw(draw))), nullptr);
    // A second, separate draw, cut to a whole number: 0.5 gives 4999999.5 and is sent as 4999999.
    const float second = OrvexEngine::Random::get_value() * 9999999.0f;
    AddParam(Text(kSecondRandomName), Text(std::to_string(static_cast<int32_t>(second))), nullptr);
    if (config->advertisingId)
        AddParam(Text(kAdvertisingIdName), config->advertisingId, nullptr);
}

void AnalyticsUrlBuilder::AddParam(Ref<String> name, Ref<String> value, Ref<String> extra)
{
    if (name.IsNull())
        return;
    try
    {
        // The name goes in unescaped, so it must be plain query text. The item is added only once
        // complete, so a failed escape leaves no half item behind.
        std::string item = Utf8(name) + "=" + Escaped(value);
        if (extra)
            item += "=" + Escaped(extra);
        params->Add(Text(item));
    }
    catch (const brisol::ScriptException& raised)
    {
        // Only the escaping's format error costs just the one item; other exceptions go on to the
        // caller.
        if (!raised.GetException()->GetClass()->IsSubclassOf(brisol::UriFormatException::StaticClass()))
            throw;
        SdkLogger::Warning(kLogTag, "a value too long for the address was left out", raised.GetException());
    }
}

void AnalyticsUrlBuilder::AddCustomParam(Ref<String> name, Ref<String> value)
{
    // The prefixed name travels as the value part, so it is escaped too: score with 10 becomes
    // e=c_score=10.
    AddParam(Text(kDataName), Text(kCustomKeyPrefix + Utf8(name)), value);
}

void AnalyticsUrlBuilder::AddHashedIdentity(Ref<String> name1, Ref<String> name2, Ref<String> raw)
{
    // Both items are added in either case; hashing is done only when there is something to hash.
    Ref<String> md5 = Text("");
    Ref<String> sha256 = Text("");
    if (!brisol::IsNullOrEmpty(raw.Get()))
    {
        md5 = IdentityHash::Hash(raw, Text("MD5"));
        sha256 = IdentityHash::Hash(raw, Text("SHA256"));
    }
    AddParam(Text(kDataName), name1, md5);
    AddParam(Text(kDataName), name2, sha256);
}

Ref<String> AnalyticsUrlBuilder::BuildUrl()
{
    // An unset base still yields a non-empty text starting with the separator or "?", so whether
    // an endpoint exists must be asked of BaseUrl.
    std::string url = Utf8(BaseUrl(config->useSecureEndpoint));
    if (config->pathSegment)
        url += kPathSeparator + Utf8(config->pathSegment);
    url += "?";
    for (const Ref<String>& item : *params)
        url += Utf8(item) + "&";
    // Each item brought its own "&", so the last one is dropped: v=1&e=level=3& ends as
    // v=1&e=level=3. With no items it would take the "?" instead.
    url.pop_back();
    return Text(url);
}
} // namespace Game
