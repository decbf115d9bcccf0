/*
 * Pairs script method names with the native functions that carry them out, as macros that produce
 * no code until they are expanded. The outer list applies X to its direct entries and hands the
 * same X on to the lists for notifications, platform ads, the application and the game centre, so
 * one expansion walks them all. RegisterPlayerInternalCalls supplies an X that turns each pair
 * into a registration. The quoted names must match what the scripts declare, which the compiler
 * cannot check, whereas an undeclared native function stops the build at the place of expansion.
 */
#pragma once

// The internal calls of the player library, which the scripting bridge below
// it cannot name: X(name, native function), as in Runtime/Mono/InternalCallList.h.

#include "Runtime/GameCenter/GameCenterInternalCalls.h"
#include "Runtime/Player/ApplicationInternalCalls.h"
#include "Runtime/Player/LocalNotificationInternalCalls.h"
#include "Runtime/Player/NotificationServicesInternalCalls.h"
#include "Runtime/Player/PlatformAdsInternalCalls.h"
#include "Runtime/Player/QualitySettingsInternalCalls.h"
#include "Runtime/Player/RemoteNotificationInternalCalls.h"
#include "Runtime/Player/TimeInternalCalls.h"
#include "Runtime/Player/TouchScreenKeyboardInternalCalls.h"

// The caller's X decides what a pair becomes: in RegisterPlayerInternalCalls the first entry turns
// into a RegisterInternalCall statement with the get_time name and TimeGetTime. Three of the
// nested lists are defined further down, which works because a macro name in a body is looked up
// only at expansion; the game-centre list has to come in through the includes. Nothing separates
// the entries, so X must bring its own semicolon or comma. Every line but the last needs its
// backslash, and a line comment inside the body would swallow the entries after it, since lines
// are joined before comments are removed.
#define ORVEX_PLAYER_INTERNAL_CALLS(X)                                                                       \
    X("OrvexEngine.Time::get_time", TimeGetTime)                                                             \
    X("OrvexEngine.Time::get_deltaTime", TimeGetDeltaTime)                                                   \
    X("OrvexEngine.Time::get_fixedDeltaTime", TimeGetFixedDeltaTime)                                         \
    X("OrvexEngine.Time::set_maximumDeltaTime", TimeSetMaximumDeltaTime)                                     \
    X("OrvexEngine.Time::get_smoothDeltaTime", TimeGetSmoothDeltaTime)                                       \
    X("OrvexEngine.Time::get_timeScale", TimeGetTimeScale)                                                   \
    X("OrvexEngine.Time::set_timeScale", TimeSetTimeScale)                                                   \
    X("OrvexEngine.Time::get_frameCount", TimeGetFrameCount)                                                 \
    X("OrvexEngine.Time::get_realtimeSinceStartup", TimeGetRealtimeSinceStartup)                             \
    X("OrvexEngine.QualitySettings::GetQualityLevel", QualitySettingsInternalCalls::GetQualityLevel)         \
    X("OrvexEngine.QualitySettings::SetQualityLevel", QualitySettingsInternalCalls::SetQualityLevel)         \
    X("OrvexEngine.QualitySettings::set_vSyncCount", QualitySettingsInternalCalls::set_vSyncCount)           \
    X("OrvexEngine.QualitySettings::set_antiAliasing", QualitySettingsInternalCalls::set_antiAliasing)       \
    X("OrvexEngine.QualitySettings::get_activeColorSpace",                                                   \
      QualitySettingsInternalCalls::get_activeColorSpace)                                                    \
    X("OrvexEngine.TouchScreenKeyboard::TouchScreenKeyboard_InternalConstructorHelper",                      \
      TouchScreenKeyboardInternalCalls::TouchScreenKeyboard_InternalConstructorHelper)                       \
    X("OrvexEngine.TouchScreenKeyboard::get_text", TouchScreenKeyboardInternalCalls::get_text)               \
    X("OrvexEngine.TouchScreenKeyboard::set_text", TouchScreenKeyboardInternalCalls::set_text)               \
    X("OrvexEngine.TouchScreenKeyboard::set_active", TouchScreenKeyboardInternalCalls::set_active)           \
    X("OrvexEngine.TouchScreenKeyboard::get_done", TouchScreenKeyboardInternalCalls::get_done)               \
    X("OrvexEngine.TouchScreenKeyboard::Destroy", TouchScreenKeyboardInternalCalls::Destroy)                 \
    X("OrvexEngine.iOS.NotificationServices::get_deviceToken", NotificationServicesInternalCalls::get_deviceToken) \
    ORVEX_NOTIFICATION_INTERNAL_CALLS(X)                                                                     \
    ORVEX_PLATFORM_ADS_INTERNAL_CALLS(X)                                                                     \
    ORVEX_APPLICATION_INTERNAL_CALLS(X)                                                                      \
    ORVEX_GAMECENTER_INTERNAL_CALLS(X)

// The script class and the native qualifier need not correspond: get_generation belongs to the
// scripts' Device class but is implemented beside the two ad calls. Only the quoted text is the
// key scripts are bound by, so a native function can be renamed or moved by changing the second
// argument alone, while a change to the quoted text needs the same change in the script
// declaration.
#define ORVEX_PLATFORM_ADS_INTERNAL_CALLS(X)                                                                 \
    X("OrvexEngine.iOS.ADBannerView::Native_DestroyBanner", PlatformAdsInternalCalls::Native_DestroyBanner)  \
    X("OrvexEngine.iOS.ADInterstitialAd::Native_DestroyInterstitial",                                        \
      PlatformAdsInternalCalls::Native_DestroyInterstitial)                                                  \
    X("OrvexEngine.iOS.Device::get_generation", PlatformAdsInternalCalls::get_generation)

// Covers three script classes: LocalNotification, NotificationServices and RemoteNotification. A
// local notification can be built by scripts, so nearly all its properties come as getter and
// setter pairs, get_defaultSoundName being read-only; a remote one has getters and Destroy alone.
// The two record lookups of NotificationServices go to different places: ReceivedLocalRecordAt to
// LocalNotificationInternalCalls, ReceivedRemoteRecordAt to NotificationServicesInternalCalls. The
// get_deviceToken call of the same script class stands directly in the outer list, so adding it
// here as well would register its name twice.
#define ORVEX_NOTIFICATION_INTERNAL_CALLS(X)                                                                 \
    X("OrvexEngine.iOS.LocalNotification::InitWrapper", LocalNotificationInternalCalls::InitWrapper)         \
    X("OrvexEngine.iOS.LocalNotification::Destroy", LocalNotificationInternalCalls::Destroy)                 \
    X("OrvexEngine.iOS.LocalNotification::GetFireDate", LocalNotificationInternalCalls::GetFireDate)         \
    X("OrvexEngine.iOS.LocalNotification::SetFireDate", LocalNotificationInternalCalls::SetFireDate)         \
    X("OrvexEngine.iOS.LocalNotification::get_timeZone", LocalNotificationInternalCalls::get_timeZone)       \
    X("OrvexEngine.iOS.LocalNotification::set_timeZone", LocalNotificationInternalCalls::set_timeZone)       \
    X("OrvexEngine.iOS.LocalNotification::get_repeatInterval",                                               \
      LocalNotificationInternalCalls::get_repeatInterval)                                                    \
    X("OrvexEngine.iOS.LocalNotification::set_repeatInterval",                                               \
      LocalNotificationInternalCalls::set_repeatInterval)                                                    \
    X("OrvexEngine.iOS.LocalNotification::get_repeatCalendar",                                               \
      LocalNotificationInternalCalls::get_repeatCalendar)                                                    \
    X("OrvexEngine.iOS.LocalNotification::set_repeatCalendar",                                               \
      LocalNotificationInternalCalls::set_repeatCalendar)                                                    \
    X("OrvexEngine.iOS.LocalNotification::get_alertBody", LocalNotificationInternalCalls::get_alertBody)     \
    X("OrvexEngine.iOS.LocalNotification::set_alertBody", LocalNotificationInternalCalls::set_alertBody)     \
    X("OrvexEngine.iOS.LocalNotification::get_alertAction", LocalNotificationInternalCalls::get_alertAction) \
    X("OrvexEngine.iOS.LocalNotification::set_alertAction", LocalNotificationInternalCalls::set_alertAction) \
    X("OrvexEngine.iOS.LocalNotification::get_alertLaunchImage",                                             \
      LocalNotificationInternalCalls::get_alertLaunchImage)                                                  \
    X("OrvexEngine.iOS.LocalNotification::set_alertLaunchImage",                                             \
      LocalNotificationInternalCalls::set_alertLaunchImage)                                                  \
    X("OrvexEngine.iOS.LocalNotification::get_soundName", LocalNotificationInternalCalls::get_soundName)     \
    X("OrvexEngine.iOS.LocalNotification::set_soundName", LocalNotificationInternalCalls::set_soundName)     \
    X("OrvexEngine.iOS.LocalNotification::get_hasAction", LocalNotificationInternalCalls::get_hasAction)     \
    X("OrvexEngine.iOS.LocalNotification::set_hasAction", LocalNotificationInternalCalls::set_hasAction)     \
    X("OrvexEngine.iOS.LocalNotification::get_applicationIconBadgeNumber",                                   \
      LocalNotificationInternalCalls::get_applicationIconBadgeNumber)                                        \
    X("OrvexEngine.iOS.LocalNotification::set_applicationIconBadgeNumber",                                   \
      LocalNotificationInternalCalls::set_applicationIconBadgeNumber)                                        \
    X("OrvexEngine.iOS.LocalNotification::get_defaultSoundName",                                             \
      LocalNotificationInternalCalls::get_defaultSoundName)                                                  \
    X("OrvexEngine.iOS.LocalNotification::get_userInfo", LocalNotificationInternalCalls::get_userInfo)       \
    X("OrvexEngine.iOS.LocalNotification::set_userInfo", LocalNotificationInternalCalls::set_userInfo)       \
    X("OrvexEngine.iOS.NotificationServices::ReceivedLocalRecordAt",                                         \
      LocalNotificationInternalCalls::ReceivedLocalRecordAt)                                                 \
    X("OrvexEngine.iOS.NotificationServices::get_receivedRemoteTotal",                                       \
      NotificationServicesInternalCalls::get_receivedRemoteTotal)                                            \
    X("OrvexEngine.iOS.NotificationServices::get_receivedLocalTotal",                                        \
      NotificationServicesInternalCalls::get_receivedLocalTotal)                                             \
    X("OrvexEngine.iOS.NotificationServices::ReceivedRemoteRecordAt",                                        \
      NotificationServicesInternalCalls::ReceivedRemoteRecordAt)                                             \
    X("OrvexEngine.iOS.RemoteNotification::get_alertBody", RemoteNotificationInternalCalls::get_alertBody)   \
    X("OrvexEngine.iOS.RemoteNotification::get_hasAction", RemoteNotificationInternalCalls::get_hasAction)   \
    X("OrvexEngine.iOS.RemoteNotification::get_applicationIconBadgeNumber",                                  \
      RemoteNotificationInternalCalls::get_applicationIconBadgeNumber)                                       \
    X("OrvexEngine.iOS.RemoteNotification::get_soundName", RemoteNotificationInternalCalls::get_soundName)   \
    X("OrvexEngine.iOS.RemoteNotification::get_userInfo", RemoteNotificationInternalCalls::get_userInfo)     \
    X("OrvexEngine.iOS.RemoteNotification::Destroy", RemoteNotificationInternalCalls::Destroy)

// Here targetFrameRate is the one property with a setter; the others can only be read by scripts,
// and Quit, CaptureScreenshot and OpenURL are plain calls. The last entry belongs to the scripts'
// Debug class, and its native function carries the Debug_ prefix to show that among the
// Application functions. The list is expanded through the outer one, so a new entry here is
// registered without touching PlayerInternalCalls.cpp, provided its native function is declared in
// one of the headers included above.
#define ORVEX_APPLICATION_INTERNAL_CALLS(X)                                                                  \
    X("OrvexEngine.Application::Quit", ApplicationInternalCalls::Quit)                                       \
    X("OrvexEngine.Application::get_isPlaying", ApplicationInternalCalls::get_isPlaying)                     \
    X("OrvexEngine.Application::get_isEditor", ApplicationInternalCalls::get_isEditor)                       \
    X("OrvexEngine.Application::get_platform", ApplicationInternalCalls::get_platform)                       \
    X("OrvexEngine.Application::CaptureScreenshot", ApplicationInternalCalls::CaptureScreenshot)             \
    X("OrvexEngine.Application::get_dataPath", ApplicationInternalCalls::get_dataPath)                       \
    X("OrvexEngine.Application::get_streamingAssetsPath", ApplicationInternalCalls::get_streamingAssetsPath) \
    X("OrvexEngine.Application::get_persistentDataPath", ApplicationInternalCalls::get_persistentDataPath)   \
    X("OrvexEngine.Application::OpenURL", ApplicationInternalCalls::OpenURL)                                 \
    X("OrvexEngine.Application::get_targetFrameRate", ApplicationInternalCalls::get_targetFrameRate)         \
    X("OrvexEngine.Application::set_targetFrameRate", ApplicationInternalCalls::set_targetFrameRate)         \
    X("OrvexEngine.Application::get_systemLanguage", ApplicationInternalCalls::get_systemLanguage)           \
    X("OrvexEngine.Application::get_internetReachability",                                                   \
      ApplicationInternalCalls::get_internetReachability)                                                    \
    X("OrvexEngine.Debug::get_isDebugBuild", ApplicationInternalCalls::Debug_get_isDebugBuild)

// Adds them to the internal-call table; start-up calls it right after the
// scripting runtime has registered the bridge's own.
void RegisterPlayerInternalCalls();
