/*
 * Builds, resets, validates and streams the player settings by expanding the header's field list
 * once for each job. After a load, AwakeFromLoad clamps the values first and then gives the mobile
 * rendering path to the render manager, if there is one. The transfer templates are defined here,
 * not in the header, so the code for them has to be generated in this file.
 */
#include "Runtime/Player/PlayerSettings.h"

#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Serialize/FieldRenameTable.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/SerializeTraitsMath.h"
#include "Runtime/Serialize/SerializeTraitsPPtr.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"

#include <algorithm>

namespace
{
// Every entry turns into "+1", so the sum starting at 0 is the number of fields.
#define ORVEX_PLAYER_SETTINGS_COUNT(type, member, storedName, defaultValue, align, resets) +1
static_assert(0 ORVEX_PLAYER_SETTINGS_FIELDS(ORVEX_PLAYER_SETTINGS_COUNT) == PlayerSettings::kFieldCount);
#undef ORVEX_PLAYER_SETTINGS_COUNT
} // namespace

// The names are part of the stored format. The closing alignment pads the record itself, which is
// why its entry in the field list asks for none: at a byte per flag, five bytes grow to eight.
template <class TransferFunction>
void AspectRatios::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(ratio4x3, "4:3");
    transfer.Transfer(ratio5x4, "5:4");
    transfer.Transfer(ratio16x10, "16:10");
    transfer.Transfer(ratio16x9, "16:9");
    transfer.Transfer(others, "Others");
    transfer.Align();
}

PlayerSettings::PlayerSettings(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

void PlayerSettings::InitializeClass()
{
    // The arguments are the class, the old name and the current one. The current name has to match
    // the stored name in the field list, or the old value finds no field.
    RegisterFieldRenameConversion("PlayerSettings", "defaultWebScreenWidth", "defaultScreenWidthWeb");
    RegisterFieldRenameConversion("PlayerSettings", "defaultWebScreenHeight", "defaultScreenHeightWeb");
    RegisterFieldRenameConversion("PlayerSettings", "iPhoneBundleIdentifier", "bundleIdentifier");
    RegisterFieldRenameConversion("PlayerSettings", "iPhoneBundleVersion", "bundleVersion");
    RegisterFieldRenameConversion("PlayerSettings", "enableHWStatistics", "submitAnalytics");
}

void PlayerSettings::Reset()
{
    GlobalGameManager::Reset();
// Outside a template, if constexpr still checks the branch it drops, so the default must be
// assignable to the member even for fields that Reset leaves alone.
#define ORVEX_PLAYER_SETTINGS_RESET(type, member, storedName, defaultValue, align, resets)                \
    if constexpr (resets)                                                                                    \
        member = defaultValue;
    ORVEX_PLAYER_SETTINGS_FIELDS(ORVEX_PLAYER_SETTINGS_RESET)
#undef ORVEX_PLAYER_SETTINGS_RESET
}

void PlayerSettings::AwakeFromLoad(AwakeFromLoadMode mode)
{
    GlobalGameManager::AwakeFromLoad(mode);
    // Loading awakens managers without the consistency pass.
    CheckConsistency();
    // Cameras without a path of their own render with the player's.
    if (RenderManager* renderManager = GetRenderManagerPtr())
        renderManager->SetPlayerRenderingPath(m_MobileRenderingPath);
}

void PlayerSettings::CheckConsistency()
{
    GlobalGameManager::CheckConsistency();
    // A stored 5 becomes 3 and a stored -1 becomes 0.
    m_RenderingPath = std::clamp(m_RenderingPath, 0, 3);
    m_ActiveColorSpace = std::clamp(m_ActiveColorSpace, 0, 1);
}

bool PlayerSettings::GetAutoRotationAllowed(int32_t orientation) const
{
    switch (orientation)
    {
    case 0:
        return allowedAutorotateToPortrait;
    case 1:
        return allowedAutorotateToPortraitUpsideDown;
    case 2:
        return allowedAutorotateToLandscapeRight;
    case 3:
        return allowedAutorotateToLandscapeLeft;
    default:
        ReportLogMessage("orientation out of range", 0, "", 0, kLogModeError);
        return false;
    }
}

int32_t PlayerSettings::GetDesiredColorSpace(bool deviceSupportsSRGB) const
{
    return deviceSupportsSRGB ? m_ActiveColorSpace : 0;
}

template <class TransferFunction>
void PlayerSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(8);
// Padding follows the last flag of a run. At a byte per flag, m_MTRendering, m_MobileMTRendering
// and m_Stereoscopic3D take three bytes, and one byte of padding brings the next integer to a
// multiple of four.
#define ORVEX_PLAYER_SETTINGS_TRANSFER(type, member, storedName, defaultValue, align, resets)                 \
    transfer.Transfer(member, storedName);                                                                   \
    if constexpr (align)                                                                                     \
        transfer.Align();
    ORVEX_PLAYER_SETTINGS_FIELDS(ORVEX_PLAYER_SETTINGS_TRANSFER)
#undef ORVEX_PLAYER_SETTINGS_TRANSFER
}

ORVEX_IMPLEMENT_SERIALIZE(PlayerSettings)

PlayerSettings* GetPlayerSettingsPtr()
{
    // The cast is unchecked and passes a null manager on as null.
    return static_cast<PlayerSettings*>(GetManagerByIndex(kPlayerSettings));
}
