#pragma once
// Facts about the device that only the platform knows, for the engine's system
// information, screen, font, job and capture code. Texts are UTF-8; unless a
// function says otherwise each is computed on first use and kept for the rest
// of the process, and callers copy it at once and never free it. A null text
// means the platform gives no answer.

// Fallback font names in search order, ended by a null entry.
const char** GetFallbackFontNames();

// The advertising identifier, refreshed on every call; null until the
// advertising service has answered once. The text stays valid until the
// identifier changes.
const char* GetAdvertisingIdentifier();
bool IsAdvertisingTrackingEnabled();

const char* GetVendorIdentifier();
const char* GetSystemName();
const char* GetSystemVersion();
// The hardware model ("iPhone7,2").
const char* GetDeviceModel();
int GetPhysicalProcessorCount();
// The user's first preferred language.
const char* GetDeviceLanguage();

// The generation code of this device's model (DeviceGeneration.h).
int DeviceGenerationFromModel();
bool IsStylusCapableDevice();
float GetDeviceDPI();

// A stable per-device text: on systems before 7.0 the MD5 digest (32 lower-case
// hexadecimal digits) of the primary interface's hardware address, otherwise
// (or when that address cannot be read) the vendor identifier.
const char* GetDeviceUniqueIdentifier();

enum CaptureKind : int
{
    kCaptureKindVideo = 1,
    kCaptureKindAudio = 2,
};
enum CapturePermission : int
{
    kCapturePermissionNotDetermined = 0,
    kCapturePermissionGranted = 1,
    kCapturePermissionDenied = 2,
};
// Asked anew on every call; any other kind answers denied.
int GetCapturePermission(int kind);
