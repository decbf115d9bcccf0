#pragma once
// Stands in for the native half of the install-attribution SDK: the device
// identifiers and device information the client reports, and location and
// beacon monitoring. Answers go to the game object "_Attriva Analytics"
// through the engine hooks (platform/foundation/EngineHooks.h), so they
// arrive at the engine's next message drain, a frame after the call.
//
// Facts come from the device profile and the bundle's Info file. What the
// device alone could tell (other running applications, the attribution
// pasteboard, the system's ad-attribution answer) has no source here and is
// left out of the device information. Nothing is sent anywhere.
//
// Location and beacon monitoring only record what was asked; locations and
// region crossings are injected through the control "attribution":
//   locate LATITUDE LONGITUDE       a location update (two numbers), sent as
//                                   "iBeaconDeviceLocationCallback"
//   cross UUID MAJOR MINOR ACTION   the device entered ("entry") or left
//                                   ("exit") a monitored beacon's region,
//                                   sent as "iBeaconBarrierCrossedCallback"
// Both are refused while monitoring has not started; a crossing is refused
// for a beacon that is not monitored.

#include <string>
#include <vector>

extern "C"
{
    // The identifiers JSON as a malloc'ed UTF-8 copy the caller frees.
    // "IDFV" is left out when `incognito` is true.
    char* AttrivaReturnDeviceIdentifiers(bool incognito);
    // Sends "DeviceInformationCallback" with the device information JSON.
    void AttrivaReturnInfo(bool incognito);
    void AttrivaStartBeaconMonitoring(bool verbose);
    // A JSON array of {"uuid", "major", "minor", "name"}; a null or
    // unreadable text, or entries that are no objects, add nothing.
    void AttrivaMonitorBeacons(const char* beaconsJson);
}

namespace attribution
{
inline constexpr const char* kReceiver = "_Attriva Analytics";
inline constexpr const char* kControlName = "attribution";
inline constexpr const char* kShimVersion = "20150123";

struct Beacon
{
    std::string uuid;
    std::string major;
    std::string minor;
    std::string name;
};

struct MonitoringState
{
    bool started = false;
    bool verbose = false;
    std::vector<Beacon> beacons;
};

std::string DeviceIdentifiersJson(bool incognito);
std::string DeviceInformationJson(bool incognito);

MonitoringState GetMonitoringState();

// Stops monitoring and forgets the beacons.
void Reset();
} // namespace attribution
