/*
 * Collects the advertising identifier and the tracking permission into one AdIdInfo, from fixed
 * values in the editor and from native calls elsewhere. Run fills the record, yields once and then
 * leaves it as the task's result.
 */
#include "game/sdkclients/measurement/AdIdFetcher.h"

#include "game/sdkclients/measurement/AnalyticsRecords.h"
#include "publisher/bridges/BridgeText.h"
#include "publisher/bridges/PublisherBridges.h"
#include "scriptapi/Application.h"

namespace Game
{
using brisol::Ref;

BRISOL_REGISTER(AdIdFetcher, "Bilm", "Game")
void AdIdFetcher::Bind(brisol::ClassBuilder<AdIdFetcher>& c)
{
    c.Method<&AdIdFetcher::Run>("Run");
    c.Method<&AdIdFetcher::GetAdvertisingIdentifier>("GetAdvertisingIdentifier");
    c.Method<&AdIdFetcher::IsAdvertisingTrackingEnabled>("IsAdvertisingTrackingEnabled");
}

Ref<brisol::String> AdIdFetcher::GetAdvertisingIdentifier()
{
    const std::optional<std::string> identifier = publisher::TakeHeapText(::GetAdvertisingIdentifierCopy());
    return identifier ? brisol::NewStringFromUTF8(identifier->c_str()) : Ref<brisol::String>();
}

bool AdIdFetcher::IsAdvertisingTrackingEnabled()
{
    return ::IsAdvertisingTrackingEnabled() != 0;
}

Ref<brisol::IEnumerator> AdIdFetcher::Run(Ref<TaskArguments>)
{
    brisol::FrameRef<AdIdInfo> info = brisol::New<AdIdInfo>();
    if (OrvexEngine::Application::get_isEditor())
    {
        info->identifier = brisol::NewStringFromUTF8(kEditorIdentifier);
        info->limitAdTracking = false;
    }
    else
    {
        info->identifier = GetAdvertisingIdentifier();
        // The native side reports permission, the record holds the restriction, hence the
        // negation.
        info->limitAdTracking = !IsAdvertisingTrackingEnabled();
    }
    // Both values are read before this yield, so they describe the moment the task started. Until
    // it resumes, `result` is not set.
    co_yield nullptr;
    result = Ref<brisol::Object>(info.Get());
}
} // namespace Game
