/*
 * Answers the build text and the bundle's identity, and puts the build text on the label of its
 * own object. ShowBuildText and GetBuildText load the same resource but pass different fallbacks,
 * so a missing build text reads differently on the label and in code.
 */
#include "game/services/NativeInfo.h"

#include "game/data/GameConfig.h"
#include "game/data/ResourceText.h"
#include "game/sdkclients/platformservices/PlatformServices.h"
#include "publisher/bridges/BridgeText.h"
#include "publisher/bridges/PublisherBridges.h"
#include "toolkit/UITextLabel.h"

#include <optional>
#include <string>

namespace Game
{
namespace
{
Ref<brisol::String> BuildTextOr(const char* fallback)
{
    const Ref<brisol::String> text = LoadResourceText(NativeInfo::kBuildTextResource);
    return text.IsNull() ? brisol::NewStringFromUTF8(fallback) : text;
}
} // namespace

BRISOL_REGISTER(NativeInfo, "Bilm", "Game")
void NativeInfo::Bind(brisol::ClassBuilder<NativeInfo>& c)
{
    c.Method<&NativeInfo::ShowBuildText>("ShowBuildText");
    c.Method<&NativeInfo::GetBuildText>("GetBuildText");
    c.Method<&NativeInfo::GetBundleIdentifier>("GetBundleIdentifier");
    c.Method<&NativeInfo::GetBundleVersion>("GetBundleVersion");
}

void NativeInfo::ShowBuildText()
{
    const Ref<brisol::String> text = BuildTextOr(kNoBuildLabel);
    const Ref<Toolkit::UITextLabel> label = GetComponent<Toolkit::UITextLabel>();
    if (!label)
        return;
    // With the switch off, or its setting absent, the label is overwritten with a blank text, so
    // text placed on it beforehand does not stay.
    label->set_text(GameConfig::GetBool(kShowBuildTextKey, false) ? text : brisol::NewStringFromUTF8(""));
}

Ref<brisol::String> NativeInfo::GetBuildText()
{
    return BuildTextOr(kNoBuildText);
}

Ref<brisol::String> NativeInfo::GetBundleIdentifier()
{
    const std::optional<std::string> identifier = publisher::TakeHeapText(GetBundleIdentifierCopy());
    // An absent identifier becomes a null reference, not an empty string, so callers must test for
    // null.
    return identifier ? brisol::NewStringFromUTF8(identifier->c_str()) : Ref<brisol::String>();
}

Ref<brisol::String> NativeInfo::GetBundleVersion()
{
    return PlatformServices::GetBundleVersion();
}
} // namespace Game
