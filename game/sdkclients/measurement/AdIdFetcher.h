#pragma once

// The task that reads the device's advertising identifier and whether the
// user allows ad tracking, reporting an AdIdInfo a frame later.

#include "game/sdkclients/measurement/TaskComponent.h"

namespace Game
{
class AdIdFetcher : public TaskComponent
{
    BRISOL_CLASS(AdIdFetcher, TaskComponent)

public:
    // The identifier inside the editor, where tracking counts as allowed.
    static constexpr char kEditorIdentifier[] = "00000000-0000-0000-0000-000000000000";

    brisol::Ref<brisol::IEnumerator> Run(brisol::Ref<TaskArguments> args) override;

    // The native queries themselves: null when the device has no identifier.
    static brisol::Ref<brisol::String> GetAdvertisingIdentifier();
    static bool IsAdvertisingTrackingEnabled();
};
} // namespace Game
