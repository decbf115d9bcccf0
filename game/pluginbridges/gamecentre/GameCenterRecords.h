#pragma once

// The game centre's answers as records: players, scores, leaderboards,
// achievements and achievement descriptions, each read from one member of a
// native message's JSON. A list parser returns a new list in the text's
// order, or raises when the text, an element or a value does not read, so a
// message is taken whole or not at all.

#include "platform/brisol/DateTime.h"
#include "platform/brisol/List.h"
#include "platform/brisol/String.h"
#include "scriptlibs/pluginjson/PluginJsonValue.h"

#include <cstdint>

namespace Game
{
using brisol::Ref;

class GameCenterPlayer : public brisol::Object
{
    BRISOL_CLASS(GameCenterPlayer, brisol::Object)

public:
    using RecordList = brisol::List<Ref<GameCenterPlayer>>;
    static Ref<RecordList> ListFromJson(const Ref<brisol::String>& json);

    void ctor(Ref<ScriptLibs::PluginJsonObject> object);
    Ref<brisol::String> ToString() const;

    Ref<brisol::String> playerId;
    Ref<brisol::String> alias;
    bool isFriend = false;
};

class GameCenterScore : public brisol::Object
{
    BRISOL_CLASS(GameCenterScore, brisol::Object)

public:
    // The alias of a score whose player the service did not find.
    static constexpr char kUnknownAlias[] = "Unknown player";

    using RecordList = brisol::List<Ref<GameCenterScore>>;
    static Ref<RecordList> ListFromJson(const Ref<brisol::String>& json);

    void ctor(Ref<ScriptLibs::PluginJsonObject> object);
    Ref<brisol::String> ToString() const;

    // The leaderboard id, empty when the service gave none.
    Ref<brisol::String> category;
    Ref<brisol::String> formattedValue;
    int64_t value = 0;
    brisol::DateTime date;
    Ref<brisol::String> playerId;
    int32_t rank = 0;
    bool isFriend = false;
    Ref<brisol::String> alias;
    int32_t maxRange = 0;
};

class GameCenterLeaderboard : public brisol::Object
{
    BRISOL_CLASS(GameCenterLeaderboard, brisol::Object)

public:
    using RecordList = brisol::List<Ref<GameCenterLeaderboard>>;
    // One record per entry of the object from title to id, in the map's order.
    static Ref<RecordList> ListFromJson(const Ref<brisol::String>& json);

    void ctor(Ref<brisol::String> categoryId, Ref<brisol::String> title);
    Ref<brisol::String> ToString() const;

    Ref<brisol::String> categoryId;
    Ref<brisol::String> title;
};

class GameCenterAchievement : public brisol::Object
{
    BRISOL_CLASS(GameCenterAchievement, brisol::Object)

public:
    using RecordList = brisol::List<Ref<GameCenterAchievement>>;
    static Ref<RecordList> ListFromJson(const Ref<brisol::String>& json);

    void ctor(Ref<ScriptLibs::PluginJsonObject> object);
    Ref<brisol::String> ToString() const;

    Ref<brisol::String> identifier;
    bool hidden = false;
    bool completed = false;
    float percentComplete = 0.0f;
    brisol::DateTime lastReportedDate;
};

class GameCenterAchievementMetadata : public brisol::Object
{
    BRISOL_CLASS(GameCenterAchievementMetadata, brisol::Object)

public:
    using RecordList = brisol::List<Ref<GameCenterAchievementMetadata>>;
    static Ref<RecordList> ListFromJson(const Ref<brisol::String>& json);

    // "hidden" and "maximumPoints" must be there.
    void ctor(Ref<ScriptLibs::PluginJsonObject> object);
    Ref<brisol::String> ToString() const;

    Ref<brisol::String> identifier;
    Ref<brisol::String> achievedDescription;
    Ref<brisol::String> unachievedDescription;
    bool hidden = false;
    int32_t maximumPoints = 0;
    Ref<brisol::String> title;
};
} // namespace Game
