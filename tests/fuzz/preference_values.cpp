// The services' stored preference values and the language tables on
// arbitrary bytes: a badge section's JSON text, the ad timestamp and the
// play-time total as integers, a language table read and looked up by each
// of its keys, and the bytes as a device language tag and as a number text
// written in every culture. Reading may refuse a value, never crash.
#include "FuzzEntry.h"

#include "game/data/KeyValueTextReader.h"
#include "game/data/LanguageRules.h"
#include "game/data/SaveDataStore.h"
#include "game/services/AdTargeting.h"
#include "platform/brisol/NumberCulture.h"
#include "platform/brisol/NumberParse.h"

#include <cstdlib>
#include <string>

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 16)
        return 0;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const brisol::Ref<brisol::String> text = brisol::NewStringFromUTF8(bytes.data(), bytes.size());

    if (brisol::Ref<Game::BadgeSection> section = Game::SaveDataStore::ReadSection(text.Get()))
        section->ForEach([](int32_t, int64_t) {});
    int64_t ticks = 0;
    if (Game::AdTargeting::ReadTimestamp(text.Get(), ticks) && ticks > brisol::DateTime::kMaxTicks)
        std::abort();
    int64_t total = 0;
    brisol::TryParseInt64(text.Get(), total);

    brisol::Ref<Game::KeyValueTextReader::Table> table = Game::KeyValueTextReader(bytes).ReadAll();
    for (const brisol::Ref<brisol::String>& key : table->get_Keys())
    {
        brisol::Ref<brisol::String> value;
        if (!table->TryGetValue(key, value) || value.IsNull())
            std::abort();
    }
    if (Game::FindLanguage(Game::LanguageForDeviceTag(bytes)) == Game::kNoLanguage)
        std::abort();
    for (const char* culture : {"en-US", "fr-FR", "de-DE"})
        brisol::LocalizeNumberText(bytes, *brisol::FindNumberCulture(culture));
    return 0;
}
