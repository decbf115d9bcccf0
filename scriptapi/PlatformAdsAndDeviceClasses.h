#pragma once

// The platform ad classes, their event delegates and Device, registered as one group.

namespace OrvexEngine::iOS
{
void RegisterPlatformAdsAndDeviceClasses();
} // namespace OrvexEngine::iOS
