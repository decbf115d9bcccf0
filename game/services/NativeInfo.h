#pragma once

// NativeInfo: the build text, on the label it sits on when the configuration
// asks for it, and the application bundle's identifier and version as the
// platform reports them.

#include "scriptapi/MonoBehaviour.h"

namespace Game
{
using brisol::Ref;

class NativeInfo : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(NativeInfo, OrvexEngine::MonoBehaviour)

public:
    static constexpr char kBuildTextResource[] = "versions/build";
    static constexpr char kShowBuildTextKey[] = "ui.showBuildText";
    // Shown on the label without a build text; answered by GetBuildText.
    static constexpr char kNoBuildLabel[] = "";
    static constexpr char kNoBuildText[] = "unknown build";

    // With the switch off the label shows nothing.
    void ShowBuildText();
    void Start() { ShowBuildText(); }

    static Ref<brisol::String> GetBuildText();
    // Null when the platform names no bundle.
    static Ref<brisol::String> GetBundleIdentifier();
    static Ref<brisol::String> GetBundleVersion();
};
} // namespace Game
