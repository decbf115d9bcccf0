/*
 * Turns JSON answers into lists of typed records and renders records as one-line texts. For most
 * types ListFromJson calls RecordsFromJson, which parses the array and constructs one record per
 * element, and the record's ctor reads its members through GameCenterFields. Leaderboards instead
 * come from the pairs of a single JSON object. An exception at any step abandons the list, so a
 * caller never receives part of one. The Shown and Line helpers serve the ToString methods.
 */
#include "game/pluginbridges/gamecentre/GameCenterRecords.h"

#include "game/pluginbridges/gamecentre/GameCenterFields.h"
#include "platform/brisol/Exception.h"
#include "scriptlibs/pluginjson/PluginJsonCodec.h"

#include <cstdio>
#include <string>

namespace Game
{
namespace
{
using ScriptLibs::PluginJsonObject;
namespace Fields = GameCenterFields;

// Writes a null text as the word null, so a missing member can be told from an empty one. A text
// that is itself "null" looks the same in the output.
std::string Shown(const Ref<brisol::String>& text)
{
    return text.IsNull() ? std::string("null") : brisol::StringToUTF8(text.Get());
}

// Returns a plain C string, so the operand to its left in a concatenation must already be a
// std::string, as it is in the ToString methods below.
const char* Shown(bool flag)
{
    return flag ? "true" : "false";
}

Ref<brisol::String> Line(const std::string& text)
{
    return brisol::NewStringFromUTF8(text.c_str());
}

// The element list of a JSON array text; every element must be an object.
template <typename Record>
Ref<typename Record::RecordList> RecordsFromJson(const Ref<brisol::String>& json, const char* what)
{
    // A text that is not an array shows up as a null result, which is checked before the first
    // access to the array.
    const Ref<ScriptLibs::PluginJsonArray> array = ScriptLibs::PluginJsonCodec::ListFromJson(json);
    if (array.IsNull())
        brisol::Raise<brisol::FormatException>((std::string("The ") + what + " answer is not a JSON array").c_str());
    Ref<typename Record::RecordList> records = brisol::New<typename Record::RecordList>();
    // The records keep the order of the array, and an empty array gives an empty list, not null.
    for (int32_t index = 0; index < array->get_Count(); ++index)
    {
        const ScriptLibs::PluginJsonValue element = array->get_Item(index);
        const Ref<PluginJsonObject> object = ScriptLibs::AsPluginJsonObject(element);
        // A failed cast and a JSON null both give a null object, so the element itself is tested
        // too. For [{}, 5] the second element raises InvalidCastException here, while for [{},
        // null] it passes on and the record's ctor raises NullReferenceException.
        if (object.IsNull() && !element.IsNull())
            brisol::Raise<brisol::InvalidCastException>(
                (std::string("An element of the ") + what + " answer is not an object").c_str());
        records->Add(brisol::New<Record>(object));
    }
    return records;
}

// Each ctor that takes an object calls this first, because the reads that follow need one. It is
// where a null array element ends up.
void RequireObject(const Ref<PluginJsonObject>& object, const char* what)
{
    if (object.IsNull())
        brisol::Raise<brisol::NullReferenceException>((std::string("A null ") + what + " in a game-centre answer").c_str());
}
} // namespace

BRISOL_REGISTER(GameCenterPlayer, "Bilm", "Game")
void GameCenterPlayer::Bind(brisol::ClassBuilder<GameCenterPlayer>& c)
{
    // The field names repeat the JSON keys, but the ctor does not use these registrations; a
    // renamed key has to be changed there.
    c.Field("playerId", &GameCenterPlayer::playerId);
    c.Field("alias", &GameCenterPlayer::alias);
    c.Field("isFriend", &GameCenterPlayer::isFriend);
    c.Method<&GameCenterPlayer::ToString>("ToString");
}

Ref<GameCenterPlayer::RecordList> GameCenterPlayer::ListFromJson(const Ref<brisol::String>& json)
{
    // The second argument only fills in error texts: here "The player answer is not a JSON array".
    return RecordsFromJson<GameCenterPlayer>(json, "player");
}

// Members absent from the object keep their initial values and are no error. One that is present
// must still fit: a playerId of 7 becomes null, while an isFriend of 1 or "true" raises, since
// only a JSON boolean is accepted.
void GameCenterPlayer::ctor(Ref<PluginJsonObject> object)
{
    RequireObject(object, "player");
    if (Fields::Has(object, "playerId"))
        playerId = Fields::Text(Fields::Get(object, "playerId"));
    if (Fields::Has(object, "alias"))
        alias = Fields::Text(Fields::Get(object, "alias"));
    if (Fields::Has(object, "isFriend"))
        isFriend = Fields::Flag(Fields::Get(object, "isFriend"));
}

Ref<brisol::String> GameCenterPlayer::ToString() const
{
    return Line("[GameCenterPlayer] playerId: " + Shown(playerId) + ", alias: " + Shown(alias) +
                ", isFriend: " + Shown(isFriend));
}

BRISOL_REGISTER(GameCenterScore, "Bilm", "Game")
void GameCenterScore::Bind(brisol::ClassBuilder<GameCenterScore>& c)
{
    c.Field("category", &GameCenterScore::category);
    c.Field("formattedValue", &GameCenterScore::formattedValue);
    c.Field("value", &GameCenterScore::value);
    c.Field("date", &GameCenterScore::date);
    c.Field("playerId", &GameCenterScore::playerId);
    c.Field("rank", &GameCenterScore::rank);
    c.Field("isFriend", &GameCenterScore::isFriend);
    c.Field("alias", &GameCenterScore::alias);
    c.Field("maxRange", &GameCenterScore::maxRange);
    c.Method<&GameCenterScore::ToString>("ToString");
}

Ref<GameCenterScore::RecordList> GameCenterScore::ListFromJson(const Ref<brisol::String>& json)
{
    return RecordsFromJson<GameCenterScore>(json, "score");
}

// The members are independent and optional, so a score can be built from an empty object. A member
// of the wrong kind raises and, through RecordsFromJson, costs the whole list and not just this
// score.
void GameCenterScore::ctor(Ref<PluginJsonObject> object)
{
    RequireObject(object, "score");
    // Set before the members are read, so it stands only when the answer has no alias. An alias
    // that is present but not a string replaces it with null.
    alias = brisol::NewStringFromUTF8(kUnknownAlias);
    if (Fields::Has(object, "category"))
        category = Fields::Text(Fields::Get(object, "category"));
    if (Fields::Has(object, "formattedValue"))
        formattedValue = Fields::Text(Fields::Get(object, "formattedValue"));
    // Read as 64 bits, while rank and maxRange are limited to 32. A JSON number passes through a
    // 15-digit text, so a score with more digits needs to arrive as a JSON string to keep them
    // all. A fraction such as 42.5 raises FormatException.
    if (Fields::Has(object, "value"))
        value = Fields::Int64(Fields::Get(object, "value"));
    // Seconds since the start of 1970 in UTC: 86400 gives 1970-01-02 00:00:00.
    if (Fields::Has(object, "date"))
        date = Fields::Date(Fields::Get(object, "date"));
    if (Fields::Has(object, "playerId"))
        playerId = Fields::Text(Fields::Get(object, "playerId"));
    if (Fields::Has(object, "rank"))
        rank = Fields::Int32(Fields::Get(object, "rank"));
    if (Fields::Has(object, "isFriend"))
        isFriend = Fields::Flag(Fields::Get(object, "isFriend"));
    if (Fields::Has(object, "alias"))
        alias = Fields::Text(Fields::Get(object, "alias"));
    if (Fields::Has(object, "maxRange"))
        maxRange = Fields::Int32(Fields::Get(object, "maxRange"));
}

Ref<brisol::String> GameCenterScore::ToString() const
{
    // A shortened view: value, playerId and isFriend are left out, so two scores with equal text
    // here may still differ.
    return Line("[GameCenterScore] category: " + Shown(category) + ", formattedValue: " + Shown(formattedValue) +
                ", date: " + date.ToString() + ", rank: " + std::to_string(rank) + ", alias: " + Shown(alias) +
                ", maxRange: " + std::to_string(maxRange));
}

BRISOL_REGISTER(GameCenterLeaderboard, "Bilm", "Game")
void GameCenterLeaderboard::Bind(brisol::ClassBuilder<GameCenterLeaderboard>& c)
{
    c.Field("categoryId", &GameCenterLeaderboard::categoryId);
    c.Field("title", &GameCenterLeaderboard::title);
    c.Method<&GameCenterLeaderboard::ToString>("ToString");
}

// Here the keys are the titles and the values the ids: {"Best Times": "times"} gives one record
// with title "Best Times" and categoryId "times". An empty object gives an empty list.
Ref<GameCenterLeaderboard::RecordList> GameCenterLeaderboard::ListFromJson(const Ref<brisol::String>& json)
{
    const Ref<PluginJsonObject> object = ScriptLibs::PluginJsonCodec::DictionaryFromJson(json);
    // An array raises here, although the other record types require one.
    if (object.IsNull())
        brisol::Raise<brisol::FormatException>("The leaderboard answer is not a JSON object");
    Ref<RecordList> records = brisol::New<RecordList>();
    object->ForEach([&records](const Ref<brisol::String>& title, const ScriptLibs::PluginJsonValue& id) {
        // Text does not raise for an id that is not a string, so {"Best Times": 5} still yields a
        // record, with a null categoryId.
        records->Add(brisol::New<GameCenterLeaderboard>(Fields::Text(id), title));
    });
    return records;
}

// Both parameters are strings, so swapped arguments would compile. The id comes first, the reverse
// of the key and value order in which ListFromJson receives them.
void GameCenterLeaderboard::ctor(Ref<brisol::String> categoryIdValue, Ref<brisol::String> titleValue)
{
    categoryId = categoryIdValue;
    title = titleValue;
}

Ref<brisol::String> GameCenterLeaderboard::ToString() const
{
    return Line("[GameCenterLeaderboard] categoryId: " + Shown(categoryId) + ", title: " + Shown(title));
}

BRISOL_REGISTER(GameCenterAchievement, "Bilm", "Game")
void GameCenterAchievement::Bind(brisol::ClassBuilder<GameCenterAchievement>& c)
{
    c.Field("identifier", &GameCenterAchievement::identifier);
    c.Field("hidden", &GameCenterAchievement::hidden);
    c.Field("completed", &GameCenterAchievement::completed);
    c.Field("percentComplete", &GameCenterAchievement::percentComplete);
    c.Field("lastReportedDate", &GameCenterAchievement::lastReportedDate);
    c.Method<&GameCenterAchievement::ToString>("ToString");
}

Ref<GameCenterAchievement::RecordList> GameCenterAchievement::ListFromJson(const Ref<brisol::String>& json)
{
    return RecordsFromJson<GameCenterAchievement>(json, "achievement");
}

// As with players and scores, absent members keep their initial values. An achievement without
// lastReportedDate is therefore accepted, and its date is whatever the field starts with.
void GameCenterAchievement::ctor(Ref<PluginJsonObject> object)
{
    RequireObject(object, "achievement");
    if (Fields::Has(object, "identifier"))
        identifier = Fields::Text(Fields::Get(object, "identifier"));
    if (Fields::Has(object, "hidden"))
        hidden = Fields::Flag(Fields::Get(object, "hidden"));
    if (Fields::Has(object, "completed"))
        completed = Fields::Flag(Fields::Get(object, "completed"));
    if (Fields::Has(object, "percentComplete"))
        percentComplete = Fields::Float(Fields::Get(object, "percentComplete"));
    if (Fields::Has(object, "lastReportedDate"))
        lastReportedDate = Fields::Date(Fields::Get(object, "lastReportedDate"));
}

Ref<brisol::String> GameCenterAchievement::ToString() const
{
    char percent[32];
    // %g gives up to six significant digits and drops trailing zeros, so 100 prints as "100" and
    // 12.5 as "12.5". Even with sign and exponent the result is far shorter than the 32 bytes, so
    // it is not cut. The cast only spells out the promotion that a variadic call makes anyway.
    std::snprintf(percent, sizeof percent, "%g", static_cast<double>(percentComplete));
    return Line("[GameCenterAchievement] identifier: " + Shown(identifier) + ", hidden: " + Shown(hidden) +
                ", completed: " + Shown(completed) + ", percentComplete: " + percent +
                ", lastReportedDate: " + lastReportedDate.ToString());
}

BRISOL_REGISTER(GameCenterAchievementMetadata, "Bilm", "Game")
void GameCenterAchievementMetadata::Bind(brisol::ClassBuilder<GameCenterAchievementMetadata>& c)
{
    c.Field("identifier", &GameCenterAchievementMetadata::identifier);
    c.Field("achievedDescription", &GameCenterAchievementMetadata::achievedDescription);
    c.Field("unachievedDescription", &GameCenterAchievementMetadata::unachievedDescription);
    c.Field("hidden", &GameCenterAchievementMetadata::hidden);
    c.Field("maximumPoints", &GameCenterAchievementMetadata::maximumPoints);
    c.Field("title", &GameCenterAchievementMetadata::title);
    c.Method<&GameCenterAchievementMetadata::ToString>("ToString");
}

Ref<GameCenterAchievementMetadata::RecordList>
GameCenterAchievementMetadata::ListFromJson(const Ref<brisol::String>& json)
{
    // The longer wording keeps errors apart from those of GameCenterAchievement, whose answers are
    // named "achievement".
    return RecordsFromJson<GameCenterAchievementMetadata>(json, "achievement description");
}

// Stricter than the other records: hidden and maximumPoints are required, and the texts are read
// without asking Has first. A text member that is not a string becomes null.
void GameCenterAchievementMetadata::ctor(Ref<PluginJsonObject> object)
{
    RequireObject(object, "achievement description");
    identifier = Fields::Text(Fields::Get(object, "identifier"));
    achievedDescription = Fields::Text(Fields::Get(object, "achievedDescription"));
    unachievedDescription = Fields::Text(Fields::Get(object, "unachievedDescription"));
    // Both keys are tested before either is converted, so {"hidden": false} raises
    // KeyNotFoundException for the lacking maximumPoints. Presence is not enough, though: a hidden
    // of "no" passes this test and raises InvalidCastException in Flag.
    if (!Fields::Has(object, "hidden") || !Fields::Has(object, "maximumPoints"))
        brisol::Raise<brisol::KeyNotFoundException>("An achievement description lacks hidden or maximumPoints");
    hidden = Fields::Flag(Fields::Get(object, "hidden"));
    maximumPoints = Fields::Int32(Fields::Get(object, "maximumPoints"));
    title = Fields::Text(Fields::Get(object, "title"));
}

Ref<brisol::String> GameCenterAchievementMetadata::ToString() const
{
    // Shows all six members, in the order in which they are registered except that title comes
    // last there too, so a log line is enough to compare a record with the answer it came from.
    return Line("[GameCenterAchievementMetadata] identifier: " + Shown(identifier) +
                ", achievedDescription: " + Shown(achievedDescription) + ", unachievedDescription: " +
                Shown(unachievedDescription) + ", hidden: " + Shown(hidden) +
                ", maximumPoints: " + std::to_string(maximumPoints) + ", title: " + Shown(title));
}
} // namespace Game
