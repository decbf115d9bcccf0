// The attribution client's native calls and its two beacon flows: a
// location report whose answer names the beacons to monitor, and region
// crossings handed to the game and reported once.

#include "game/sdkclients/attribution/AttrivaClient.h"
#include "game/sdkclients/attribution/AttrivaJson.h"
#include "game/sdkclients/attribution/AttrivaNames.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/New.h"
#include "platform/sdk/attribution/AttributionSupport.h"

#include <cstdlib>

namespace Game
{
using namespace AttrivaJson;
namespace Names = AttrivaNames;

namespace
{
// The first bracketed text of the JSON, brackets included; empty when it
// holds no pair of square brackets.
std::string FirstBracketedText(const std::string& json)
{
    const size_t first = json.find_first_of("[]");
    if (first == std::string::npos)
        return std::string();
    const size_t next = json.find_first_of("[]", first + 1);
    if (next == std::string::npos)
        return std::string();
    return "[" + json.substr(first + 1, next - first - 1) + "]";
}
} // namespace

Ref<brisol::String> AttrivaClient::NativeReturnAttrivaDeviceIdentifiers(bool incognito)
{
    char* copy = AttrivaReturnDeviceIdentifiers(incognito);
    if (copy == nullptr)
        return Text("");
    Ref<brisol::String> text = Text(copy);
    std::free(copy);
    return text;
}

void AttrivaClient::NativeReturnAttrivaInfo(bool incognito)
{
    AttrivaReturnInfo(incognito);
}

void AttrivaClient::NativeStartiBeaconMonitoring(bool verbose)
{
    AttrivaStartBeaconMonitoring(verbose);
}

void AttrivaClient::NativeMonitoriBeacons(Ref<brisol::String> beaconsJson)
{
    const std::string text = Utf8(beaconsJson);
    AttrivaMonitorBeacons(text.c_str());
}

void AttrivaClient::StartiBeaconMonitoring(bool verbose)
{
    NativeStartiBeaconMonitoring(verbose);
}

void AttrivaClient::MonitoriBeacons(Ref<brisol::String> beaconsJson)
{
    Log(beaconsJson, 2);
    NativeMonitoriBeacons(beaconsJson);
}

Ref<brisol::IEnumerator> AttrivaClient::iBeaconDeviceLocationCallback(Ref<brisol::String> text)
{
    Ref<Data> location;
    try
    {
        location = ReadObject(text);
    }
    catch (const brisol::ScriptException& raised)
    {
        Log("A location cannot be read: " + raised.GetException()->GetMessageUTF8());
        co_return;
    }
    Log("Location: " + std::to_string(location->get_Count()) + " entries, " + Utf8(text), 2);
    Ref<Data> coordinates = NewData();
    Put(coordinates, Names::kKeyLatitude, Text(ValueText(Get(location, Names::kKeyLatitude))));
    Put(coordinates, Names::kKeyLongitude, Text(ValueText(Get(location, Names::kKeyLongitude))));
    Ref<Data> report = NewData();
    Put(report, Names::kKeyDeviceId, deviceId);
    Put(report, Names::kKeyAction, Text(Names::kActionBeaconLocation));
    Put(report, Names::kKeyData, Ref<brisol::Object>(coordinates.Get()));
    Put(report, Names::kKeyAppId, appId);
    Put(report, Names::kKeyClientTag, Text(Names::kClientTagValue));
    Put(report, Names::kKeyClientRelease, Text(Names::kClientReleaseValue));
    const Ref<brisol::String> body = Write(Ref<brisol::Object>(report.Get()));
    Log(body, 2);
    brisol::FrameRef<OrvexEngine::WWW> request = Post(queryEndpoint, body);
    if (request.IsNull())
        co_return;
    while (!request->get_isDone())
        co_yield nullptr;
    const bool failed = !IsEmpty(request->get_error());
    const Ref<brisol::String> answerText = failed ? Text("") : request->get_text();
    request->Dispose();
    Log(answerText, 2);
    if (IsEmpty(answerText))
        co_return;
    Log(OrvexEngine::WWW::UnescapeURL(answerText), 2);
    Ref<Data> answer;
    try
    {
        answer = ReadObject(answerText);
    }
    catch (const brisol::ScriptException&)
    {
        co_return;
    }
    const Ref<Data> data = ObjectOf(Get(answer, Names::kKeyData));
    if (data.IsNull())
        co_return;
    if (const std::string beacons = FirstBracketedText(Utf8(Write(Ref<brisol::Object>(data.Get()))));
        !beacons.empty())
        MonitoriBeacons(Text(beacons));
}

Ref<brisol::IEnumerator> AttrivaClient::iBeaconBarrierCrossedCallback(Ref<brisol::String> text)
{
    brisol::FrameRef<brisol::String> crossing = std::move(text);
    if (!beaconCrossingCallback->IsNull())
        (*beaconCrossingCallback)->Invoke(crossing);
    Ref<Data> report = NewData();
    Put(report, Names::kKeyDeviceId, deviceId);
    Put(report, Names::kKeyAction, Text(Names::kActionBeaconCrossing));
    Put(report, Names::kKeyData, crossing.IsNull() ? Text("") : Ref<brisol::String>(crossing));
    Put(report, Names::kKeyAppId, appId);
    Put(report, Names::kKeyClientTag, Text(Names::kClientTagValue));
    Put(report, Names::kKeyClientRelease, Text(Names::kClientReleaseValue));
    const Ref<brisol::String> body = Write(Ref<brisol::Object>(report.Get()));
    Log(body, 2);
    brisol::FrameRef<OrvexEngine::WWW> request = Post(eventEndpoint, body);
    if (request.IsNull())
        co_return;
    while (!request->get_isDone())
        co_yield nullptr;
    if (IsEmpty(request->get_error()))
        if (const Ref<brisol::String> answerText = request->get_text(); !IsEmpty(answerText))
            Log(OrvexEngine::WWW::UnescapeURL(answerText), 2);
    request->Dispose();
}
} // namespace Game
