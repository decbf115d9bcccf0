#pragma once
// Stands in for Core Location's manager delegate callbacks: location and
// heading updates and failures, injected by the input file (and tests) and
// handed to the one delegate the application set.

#include <vector>

namespace foundation
{
struct Location
{
    double timestampSince1970 = 0;
    double latitude = 0, longitude = 0, altitude = 0;
    double horizontalAccuracy = 0, verticalAccuracy = 0;
};

struct Heading
{
    double magneticHeading = 0, trueHeading = 0;
    double x = 0, y = 0, z = 0;
    double timestampSince1970 = 0;
};

class LocationDelegate
{
public:
    virtual ~LocationDelegate() = default;
    virtual void DidUpdateLocations(const std::vector<Location>& locations) = 0;
    virtual void DidUpdateHeading(const Heading& heading) = 0;
    virtual void DidFail() = 0;
    virtual bool ShouldDisplayHeadingCalibration() = 0;
};

class LocationManager
{
public:
    static void SetDelegate(LocationDelegate* delegate);
    static LocationDelegate* GetDelegate();

    static void InjectLocations(const std::vector<Location>& locations);
    static void InjectHeading(const Heading& heading);
    static void InjectFailure();
};
} // namespace foundation
