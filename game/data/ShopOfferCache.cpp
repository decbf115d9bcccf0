/*
 * Holds the current offers and writes their effect into upgrades, characters, items and power-ups.
 * ApplyServerOffers appends the saved offers, replaces or empties the list by status, resets the
 * goods and then applies what is held; PruneExpired drops old offers and runs the same last two
 * steps. Fetch takes a separate path: its reply updates the list and ends in LabelShopEntries,
 * which writes into the shop catalogue's entries. The goods are shared objects and ApplyOffers
 * touches only those with a line, so the reset has to come before it.
 */
#include "game/data/ShopOfferCache.h"

#include "game/common/GameNames.h"
#include "game/common/ServerNames.h"
#include "game/data/JsonText.h"
#include "game/data/RecordFields.h"
#include "game/data/SaveDigest.h"
#include "game/data/PowerUpCatalog.h"
#include "game/data/ShopCatalog.h"
#include "game/data/SignedRequest.h"
#include "game/data/WebRequestQueue.h"
#include "game/data/WholeFile.h"
#include "game/services/ItemCatalog.h"
#include "game/services/PowerUp.h"
#include "game/services/StateRegistry.h"
#include "game/services/UpgradeDefinition.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/File.h"
#include "platform/brisol/Format.h"
#include "platform/brisol/Math.h"
#include "platform/brisol/NumberParse.h"
#include "scriptapi/Application.h"

#include <map>
#include <set>

namespace Game
{
namespace
{
// The fixed name serves until an Awake replaces the logger with one named after the class. A
// reference from Logger() should not be kept across that call, because the old object may be gone.
brisol::ClassStatic<std::shared_ptr<GameLogger>> s_Logger(+[]() {
    return std::make_shared<GameLogger>("Game.ShopOfferCache");
});

std::string MessageOf(const brisol::ScriptException& raised)
{
    return brisol::StringToUTF8(raised.GetException()->m_Message.Get());
}

// Null while there is no registry; each caller checks for that before walking the list.
Ref<StateRegistry::CharacterList> Characters()
{
    Ref<StateRegistry> registry = StateRegistry::Instance();
    return registry.IsNull() ? Ref<StateRegistry::CharacterList>() : registry->Characters;
}

// Items and power-ups keep one price, one sale price and one order.
template <typename Good>
void ApplyToGood(Good& good, const DownloadRecord& line)
{
    // An order of 0 means the line has no place to give, so the good keeps the order it had.
    if (line.NumberA != 0)
        good.DisplayOrder = line.NumberA;
    // Worked out from the full price and never from an earlier sale price, so applying a line
    // twice gives the same result.
    good.SalePrice = ShopOfferCache::SalePrice(good.Price, line.NumberB);
}

// A null list is treated as empty. The visitor receives the object itself, so what it sets stays
// set.
template <typename List, typename Visit>
void EachGood(const List& list, Visit&& visit)
{
    for (int32_t index = 0; !list.IsNull() && index < list->get_Count(); ++index)
        visit(*list->get_Item(index));
}

// The line's goods take its order (when not 0) and sale prices.
void ApplyLine(const DownloadRecord& line)
{
    switch (line.Kind)
    {
    case OfferKind::Upgrade:
        if (Ref<UpgradeDefinition> upgrade = UpgradeDefinition::FindById(line.Id); !upgrade.IsNull())
        {
            if (line.NumberA != 0)
                upgrade->DisplayOrder = line.NumberA;
            // One percentage covers all levels: prices of 100 and 200 at 50 become 50 and 100.
            // Both arrays must hold at least MaxLevel elements.
            for (int32_t level = 0; level < UpgradeDefinition::MaxLevel; ++level)
                upgrade->SalePrices[level] = ShopOfferCache::SalePrice(upgrade->Prices[level], line.NumberB);
        }
        break;
    case OfferKind::Character:
        if (Ref<StateRegistry::CharacterList> characters = Characters(); !characters.IsNull())
        {
            for (int32_t index = 0; index < characters->get_Count(); ++index)
            {
                Ref<CharacterDefinition> character = characters->get_Item(index);
                // Only the first character with the line's id is changed; the loop ends after it.
                if (character->id != line.Id)
                    continue;
                if (line.NumberA != 0)
                    character->set_SortOrder(line.NumberA);
                character->salePrice = ShopOfferCache::SalePrice(character->price, line.NumberB);
                break;
            }
        }
        break;
    case OfferKind::Item:
        if (Ref<ItemDefinition> item = ItemCatalog::FindByKey(line.Id); !item.IsNull())
            ApplyToGood(*item, line);
        break;
    case OfferKind::PowerUp:
        if (Ref<PowerUp> powerUp = PowerUpCatalog::FindByKind(line.Id); !powerUp.IsNull())
            ApplyToGood(*powerUp, line);
        break;
    default:
        // Kind 3 has no goods.
        break;
    }
}
} // namespace

BRISOL_REGISTER(ShopOfferCache, "Bilm", "Game")
void ShopOfferCache::Bind(brisol::ClassBuilder<ShopOfferCache>& c)
{
    c.Method<&ShopOfferCache::ctor>(".ctor");
    c.Method<&ShopOfferCache::Awake>("Awake");
    c.Method<&ShopOfferCache::get_Offers>("get_Offers");
    c.Method<&ShopOfferCache::GetOffersOfKind>("GetOffersOfKind");
    c.Method<&ShopOfferCache::PruneExpired>("PruneExpired");
    c.Method<&ShopOfferCache::Fetch>("Fetch");
}

// The list exists from construction on, which Save, AddUnexpired and ApplyOffers rely on, as they
// use it without a null check.
void ShopOfferCache::ctor()
{
    Offers = brisol::New<OfferList>();
}

void ShopOfferCache::Awake()
{
    s_Logger = std::make_shared<GameLogger>(GetClass()->GetFullName());
}

GameLogger& ShopOfferCache::Logger()
{
    return **s_Logger;
}

std::string ShopOfferCache::FilePath()
{
    return PersistentFilePath(kOfferFileName);
}

// The percentage is the part still to be paid, not the reduction: 200 at 80 gives 160. Halves go
// to the even number, so 5 at 50 is 2.5 and gives 2, while 7 at 50 is 3.5 and gives 4.
int32_t ShopOfferCache::SalePrice(int32_t price, int32_t percent)
{
    if (percent < 0 || percent > 100)
        return 0;
    const float factor = static_cast<float>(percent) / 100.0f;
    return ClampedInt32(brisol::Math::Round(static_cast<double>(factor * static_cast<float>(price))));
}

// The returned list is new, so adding to it or removing from it leaves the cache alone, but the
// offers in it are the cache's own objects.
Ref<ShopOfferCache::OfferList> ShopOfferCache::GetOffersOfKind(int32_t kind)
{
    Ref<OfferList> found = brisol::New<OfferList>();
    for (int32_t index = 0; !Offers.IsNull() && index < Offers->get_Count(); ++index)
    {
        if (static_cast<int32_t>(Offers->get_Item(index)->Kind) == kind)
            found->Add(Offers->get_Item(index));
    }
    return found;
}

// A value that is no object reaches the constructor as null and yields an offer with default
// fields instead of raising.
Ref<ShopOffer> ShopOfferCache::ParseOffer(const Ref<brisol::Object>& value)
{
    return brisol::New<ShopOffer>(AsJsonObject(value));
}

void ShopOfferCache::LoadFromDisk()
{
    const Ref<brisol::String> path = Key(FilePath().c_str());
    // No file is an ordinary state, such as before the first save, so nothing is logged.
    if (!brisol::File::Exists(path))
        return;
    Ref<brisol::String> text;
    try
    {
        text = brisol::File::ReadAllText(path);
    }
    catch (const brisol::ScriptException& raised)
    {
        // A file that can't be read leaves the list as it was, and the caller carries on without
        // the saved offers.
        Logger().Warning("Offer file not read: " + MessageOf(raised));
        return;
    }
    LoadFromText(text);
}

// Raised errors end here as a warning, so a damaged file does not stop the caller. Offers added
// before the one that raised stay in the list.
void ShopOfferCache::LoadFromText(const Ref<brisol::String>& text)
{
    try
    {
        Ref<JsonObject> envelope = AsJsonObject(JsonText::Deserialize(text.Get()));
        // A text that is no object or fails its digest is dropped without a log line, and nothing
        // is appended.
        if (envelope.IsNull() || !SaveDigest::Verify(envelope))
            return;
        Ref<JsonObject> data = AsJsonObject(envelope->get_Item(Key(kDigestDataKey)));
        AddUnexpired(data);
    }
    catch (const brisol::ScriptException& raised)
    {
        Logger().Warning("Offer file not read: " + MessageOf(raised));
    }
}

void ShopOfferCache::AddUnexpired(const Ref<JsonObject>& data)
{
    if (data.IsNull())
        return;
    Ref<JsonList> offers = AsJsonList(data->get_Item(Key(kReplyOffersKey)));
    if (offers.IsNull())
        return;
    // Read once, so all offers of the file are judged against the same moment.
    const brisol::DateTime now = brisol::DateTime::get_Now();
    for (int32_t index = 0; index < offers->get_Count(); ++index)
    {
        Ref<ShopOffer> offer = ParseOffer(offers->get_Item(index));
        // The comparison is strict: an offer that ends exactly now counts as expired, as it does
        // in PruneExpired.
        if (offer->Expiry > now)
            Offers->Add(offer);
    }
}

// The offers go under the same key the server's reply uses, inside the digest envelope, which is
// the shape LoadFromText and AddUnexpired expect. A failed write is logged and the list in memory
// stands.
void ShopOfferCache::Save()
{
    Ref<JsonList> offers = NewJsonList();
    for (int32_t index = 0; index < Offers->get_Count(); ++index)
        offers->Add(Ref<brisol::Object>(Offers->get_Item(index)->ToDictionary().Get()));
    Ref<JsonObject> data = NewJsonObject();
    data->Add(Key(kReplyOffersKey), Ref<brisol::Object>(offers.Get()));
    std::string error;
    if (!WriteWholeFile(FilePath(),
                        JsonCodec::SerializeUTF8(Ref<brisol::Object>(SaveDigest::Wrap(data).Get())), &error))
        Logger().Error("Offer file not saved: " + error);
}

void ShopOfferCache::ReplaceWith(const Ref<JsonList>& offers)
{
    // Checked before the list is cleared, so a null argument leaves the held offers untouched.
    if (offers.IsNull())
        brisol::Raise<brisol::ArgumentNullException>("Value cannot be null.\nParameter name: offers");
    Offers->Clear();
    // Offers are taken as sent, without a look at their expiry. If one raises while being parsed,
    // the list holds only those before it and Save is not reached, so the file keeps its former
    // content.
    for (int32_t index = 0; index < offers->get_Count(); ++index)
        Offers->Add(ParseOffer(offers->get_Item(index)));
    Save();
}

void ShopOfferCache::ApplyServerOffers(const Ref<JsonList>& offers, int32_t status)
{
    LoadFromDisk();
    // The empty list is saved too; otherwise the next LoadFromDisk would bring the old offers
    // back. A status other than 204 and 200 leaves the list with the file's offers appended.
    if (status == 204)
    {
        Offers->Clear();
        Save();
    }
    else if (status == 200)
    {
        ReplaceWith(offers);
    }
    RestoreCatalogueDefaults();
    ApplyOffers();
}

// Changes only the list in memory. The file may go on holding expired offers, since AddUnexpired
// filters them out when it is read.
void ShopOfferCache::PruneExpired()
{
    const brisol::DateTime now = brisol::DateTime::get_Now();
    Offers->RemoveAll([&](const Ref<ShopOffer>& offer) { return !(offer->Expiry > now); });
    RestoreCatalogueDefaults();
    ApplyOffers();
}

// Clears the traces of earlier offers: each sale price returns to 0, meaning no sale, and each
// order to its default. Without this, a good whose offer has ended would keep its reduced price. A
// missing list is passed over.
void ShopOfferCache::RestoreCatalogueDefaults()
{
    const Ref<UpgradeDefinition::DefinitionList>& upgrades = UpgradeDefinition::Definitions();
    Ref<StateRegistry::CharacterList> characters = Characters();
    EachGood(ItemCatalog::Items(), [](ItemDefinition& item) { item.SalePrice = 0; });
    EachGood(PowerUpCatalog::PowerUps(), [](PowerUp& powerUp) { powerUp.SalePrice = 0; });
    for (int32_t index = 0; !upgrades.IsNull() && index < upgrades->get_Count(); ++index)
        upgrades->get_Item(index)->SalePrices.fill(0);
    for (int32_t index = 0; !characters.IsNull() && index < characters->get_Count(); ++index)
        characters->get_Item(index)->salePrice = 0;
    for (int32_t index = 0; !characters.IsNull() && index < characters->get_Count(); ++index)
        characters->get_Item(index)->set_SortOrder(characters->get_Item(index)->get_DefaultSortOrder());
    for (int32_t index = 0; !upgrades.IsNull() && index < upgrades->get_Count(); ++index)
        upgrades->get_Item(index)->DisplayOrder = upgrades->get_Item(index)->DefaultDisplayOrder;
    EachGood(ItemCatalog::Items(), [](ItemDefinition& item) { item.DisplayOrder = item.DefaultDisplayOrder; });
    EachGood(PowerUpCatalog::PowerUps(), [](PowerUp& powerUp) { powerUp.DisplayOrder = powerUp.DefaultDisplayOrder; });
}

void ShopOfferCache::ApplyOffers()
{
    // The ids seen so far, kept per kind. If the first offer has item 7 at 50 and a later one has
    // item 7 at 80, only the 50 is applied; an upgrade with id 7 is another target and still gets
    // its own line. The order of the offers thus decides which one counts.
    std::map<int32_t, std::set<int32_t>> applied;
    for (int32_t index = 0; index < Offers->get_Count(); ++index)
    {
        Ref<ShopOffer::LineList> lines = Offers->get_Item(index)->Lines;
        for (int32_t line = 0; line < lines->get_Count(); ++line)
        {
            const Ref<DownloadRecord> record = lines->get_Item(line);
            // A line whose target is missing still blocks later ones.
            if (!applied[static_cast<int32_t>(record->Kind)].insert(record->Id).second)
                continue;
            ApplyLine(*record);
        }
    }
}

void ShopOfferCache::Fetch()
{
    // The callback holds this reference, so the cache stays referenced until the queue has let go
    // of the callback.
    Ref<ShopOfferCache> self(this);
    WebRequestQueue::Send(brisol::New<WebRequest>(
        Key(kOfferRequestPath), WebRequestCallback([self](const Ref<brisol::Object>& transfer, bool succeeded,
                                                          const Ref<brisol::Object>& reply)
                                                   { self->OnFetchReply(transfer, succeeded, reply); })));
}

void ShopOfferCache::OnFetchReply(const Ref<brisol::Object>& transfer, bool succeeded,
                                  const Ref<brisol::Object>& reply)
{
    // Done before the result is looked at, so the saved offers can still label the entries when
    // the request failed.
    LoadFromDisk();
    if (succeeded)
    {
        if (reply.IsNull())
        {
            Logger().Error("Offer reply missing: " + brisol::StringToUTF8(TransferText(transfer).Get()));
            // Leaves at once, so the shop entries are not labelled in this case.
            return;
        }
        try
        {
            Ref<JsonObject> document = AsJsonObject(reply);
            // Raised so that a malformed reply ends in the catch below, with one warning that
            // includes the transfer's text.
            if (document.IsNull())
                brisol::RaiseInvalidCast(reply->GetClass(), brisol::ClassOf<JsonObject>());
            const int32_t status = WholeNumberByText(document->get_Item(Key(kReplyStatusKey)));
            if (status == 200)
            {
                Ref<JsonList> offers = AsJsonList(document->get_Item(Key(kReplyOffersKey)));
                // Stops before ReplaceWith, so a 200 reply without a list changes neither the held
                // offers nor the file.
                if (offers.IsNull())
                    brisol::RaiseInvalidCast(brisol::ClassOf<brisol::Object>(), brisol::ClassOf<JsonList>());
                ReplaceWith(offers);
            }
            else if (status == 204)
            {
                Offers->Clear();
                Save();
            }
        }
        catch (const brisol::ScriptException& raised)
        {
            Logger().Warning("Offer reply not applied: " +
                             brisol::StringToUTF8(TransferText(transfer).Get()) + ": " + MessageOf(raised));
        }
    }
    // Reached after a failed request and after a caught error as well, using whatever offers are
    // held by then.
    LabelShopEntries();
}

void ShopOfferCache::LabelShopEntries()
{
    const Ref<ShopCatalog::EntryList>& entries = ShopCatalog::Entries();
    std::set<int32_t> handled;
    const brisol::DateTime now = brisol::DateTime::get_Now();
    for (int32_t index = 0; index < Offers->get_Count(); ++index)
    {
        Ref<ShopOffer> offer = Offers->get_Item(index);
        for (int32_t line = 0; line < offer->Lines->get_Count(); ++line)
        {
            const Ref<DownloadRecord> record = offer->Lines->get_Item(line);
            for (int32_t e = 0; !entries.IsNull() && e < entries->get_Count(); ++e)
            {
                Ref<ShopEntry> entry = entries->get_Item(e);
                // The order of the two tests matters: the id is marked as handled only once an
                // entry matches it. Were the insert first, a non-matching entry would use the id
                // up and the right one would be skipped. Once marked, later entries and later
                // lines with that id are passed over.
                if (entry->Id != record->Id || !handled.insert(record->Id).second)
                    continue;
                // The percentage and the order are copied for a Standard line too; only the text
                // below is kept for the other categories.
                entry->NumberA = record->NumberB;
                entry->NumberC = record->NumberA;
                if (record->Category == OfferCategory::Standard)
                    continue;
                std::string label = brisol::StringToUTF8(entry->TextB.Get()) + kOfferLabelSeparator +
                                    brisol::ObjectToText(MemberName(record->Category).Get());
                if (record->Category == OfferCategory::New)
                {
                    const brisol::TimeSpan remaining = offer->Expiry.Subtract(now);
                    label += kOfferLabelSeparator;
                    // With a day or more left only the day count is shown, so 3 days and 4 hours
                    // gives "3". Below that come hours, minutes and seconds without leading zeros:
                    // 5 hours, 7 minutes and 9 seconds give 5, 7 and 9 with the separator between
                    // them.
                    label += remaining.get_Days() != 0
                                 ? std::to_string(remaining.get_Days())
                                 : std::to_string(remaining.get_Hours()) + kOfferTimeSeparator +
                                       std::to_string(remaining.get_Minutes()) + kOfferTimeSeparator +
                                       std::to_string(remaining.get_Seconds());
                }
                entry->TextB = Key(label.c_str());
            }
        }
    }
}
} // namespace Game
