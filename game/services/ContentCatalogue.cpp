#include "game/services/ContentCatalogue.h"

#include "game/data/GameLogger.h"
#include "game/services/BundleDownload.h"
#include "platform/brisol/NumberParse.h"

#include <cmath>

namespace Game
{
namespace
{
GameLogger& Logger()
{
    static GameLogger logger("Game.ContentCatalogue");
    return logger;
}

bool Matches(const Ref<CatalogueEntry>& entry, const Ref<brisol::String>& fileName)
{
    return !entry.IsNull() && brisol::StringEquals(entry->Name.Get(), fileName.Get());
}
} // namespace

BRISOL_REGISTER(CatalogueEntry, "Bilm", "Game")
void CatalogueEntry::Bind(brisol::ClassBuilder<CatalogueEntry>& c)
{
    c.Field("Name", &CatalogueEntry::Name);
    c.Field("VersionText", &CatalogueEntry::VersionText);
    c.Field("Extra", &CatalogueEntry::Extra);
    c.Field("Url", &CatalogueEntry::Url);
    c.Method<&CatalogueEntry::GetVersion>("GetVersion");
    c.Method<&CatalogueEntry::get_Url>("get_Url");
}

void CatalogueEntry::ctor()
{
    Name = brisol::NewStringFromUTF8("");
    VersionText = brisol::NewStringFromUTF8("");
    Extra = brisol::NewStringFromUTF8("");
    Url = brisol::NewStringFromUTF8("");
}

int32_t CatalogueEntry::GetVersion()
{
    float number = 0.0f;
    // A version past the 32-bit range would not truncate to any integer.
    if (VersionText.IsNull() || !brisol::TryParseSingle(VersionText.Get(), number) || !std::isfinite(number) ||
        std::fabs(number) >= 2147483648.0f)
    {
        Logger().Warning("A catalogue version is no number: \"" +
                         (VersionText.IsNull() ? std::string("null") : brisol::StringToUTF8(VersionText.Get())) +
                         "\"");
        return -1;
    }
    return static_cast<int32_t>(number);
}

BRISOL_REGISTER(ContentCatalogue, "Bilm", "Game")
void ContentCatalogue::Bind(brisol::ClassBuilder<ContentCatalogue>& c)
{
    c.Field("entries", &ContentCatalogue::entries);
    c.Method<&ContentCatalogue::HasEntries>("HasEntries");
    c.Method<&ContentCatalogue::GetLatestVersion>("GetLatestVersion");
    c.Method<&ContentCatalogue::GetLatestUrl>("GetLatestUrl");
}

int32_t ContentCatalogue::GetLatestVersion(Ref<brisol::String> bundleName)
{
    if (entries.IsNull() || entries->get_Count() == 0)
        return -1;
    const Ref<brisol::String> fileName = BundleDownload::GetBundleFileName(bundleName);
    int32_t latest = -1;
    for (const Ref<CatalogueEntry>& entry : *entries)
    {
        if (Matches(entry, fileName))
            latest = std::max(latest, entry->GetVersion());
    }
    return latest;
}

Ref<brisol::String> ContentCatalogue::GetLatestUrl(Ref<brisol::String> bundleName)
{
    Ref<CatalogueEntry> best;
    if (!entries.IsNull())
    {
        const Ref<brisol::String> fileName = BundleDownload::GetBundleFileName(bundleName);
        int32_t bestVersion = -1;
        for (const Ref<CatalogueEntry>& entry : *entries)
        {
            if (!Matches(entry, fileName))
                continue;
            const int32_t version = entry->GetVersion();
            if (version > bestVersion)
            {
                bestVersion = version;
                best = entry;
            }
        }
    }
    return best.IsNull() || best->Url.IsNull() ? brisol::NewStringFromUTF8("") : best->Url;
}
} // namespace Game
