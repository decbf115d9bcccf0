#pragma once
// Feeds the engine's input state from the motion sensors, the game
// controllers and the location service. Sensor vectors are turned into the
// frame of the content view's orientation before they reach the engine.

#include "platform/foundation/Location.h"
#include "platform/foundation/Motion.h"

// The gyroscope switch: off from start-up on (RegisterShellFeatures).
void SetGyroscopeSwitch(bool enabled);

void StartMotionSensors();
void StopMotionSensors();
void ReadMotionSensors();
void PollGameControllers();
void ReportAggregatedJoystickButton(int joystick, int button, bool pressed);

// The rotation by content orientation: 2 (-x, -y), 3 (-y, x), 4 (y, -x).
foundation::Vector3d RotateByContentOrientation(const foundation::Vector3d& v, int orientation);
// fmod(heading + 360 + offset, 360), offset -180 / -270 / -90 for 2 / 3 / 4.
double CorrectHeading(double heading, int orientation);
// attitude x r (Hamilton product), r the orientation's fixed rotation.
foundation::Quaternion CorrectAttitude(const foundation::Quaternion& attitude, int orientation);

class LocationServiceDelegate : public foundation::LocationDelegate
{
public:
    enum Status
    {
        kNotStarted = 0,
        kRunning = 2,
        kFailed = 3,
    };

    void DidUpdateLocations(const std::vector<foundation::Location>& locations) override;
    void DidUpdateHeading(const foundation::Heading& heading) override;
    void DidFail() override;
    bool ShouldDisplayHeadingCalibration() override { return false; }

    int locationStatus = kNotStarted;
    int headingStatus = kNotStarted;
    float desiredAccuracy = 1000.0f;
    float distanceFilter = 500.0f;
};

// The process's location delegate, registered with the location manager.
LocationServiceDelegate& GetLocationServiceDelegate();

// The motion manager while the sensors run; null otherwise.
foundation::MotionManager* GetMotionManager();
