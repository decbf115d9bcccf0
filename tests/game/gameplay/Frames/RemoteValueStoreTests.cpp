/*
 * Feeds JSON replies to the store's two reply handlers, either directly or through the callbacks
 * of the requests the store builds, and checks the key and value map, the applied flags and the
 * announced keys that result. A listener subscribed in SetUp notes the announced keys in order.
 * The store's values, flags and subscribers are static, so a test running several cases has to
 * reset them and subscribe again between cases. The remaining tests count requests by their
 * sequence numbers and read the addresses built for a signed-in user.
 */
#include "game/data/GameConfig.h"
#include "game/data/JsonText.h"
#include "game/data/WebRequest.h"
#include "game/gameplay/RemoteValueStore.h"
#include "game/sdkclients/platformservices/PlatformServices.h"
#include "platform/brisol/ClassLibrary.h"
#include "tests/game/data/Frames/GameFrameFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using Game::RemoteValueStore;

namespace RemoteValueProbes
{
// Notes every announced key; optionally grows the reply list being walked
// or hands the store a reply of its own while it announces.
class KeyListener : public brisol::Object
{
    BRISOL_CLASS(KeyListener, brisol::Object)

public:
    void OnValueAdded(brisol::Ref<brisol::String> key)
    {
        keys.push_back(key->ToUTF8());
        // The key is noted before this check, so the size is 1 only during the first announcement.
        // Without that limit each announced entry would add another one and the walk over the list
        // would not end.
        if (growList && keys.size() == 1)
            growList->Add(Game::JsonText::Deserialize(brisol::NewStringFromUTF8(R"({"key":"late","value":"L"})").Get()));
        // The nested reply announces its own key to this same listener before the call returns. By
        // then two keys are noted, so neither branch runs a second time and the recursion stops at
        // one level.
        if (nested && keys.size() == 1)
            RemoteValueStore::OnSecondReply(true, nested);
    }

    std::vector<std::string> keys;
    // The very list the store is walking, not a copy, so that an entry added here lengthens the
    // walk in progress.
    brisol::Ref<Game::JsonList> growList;
    brisol::Ref<brisol::Object> nested;
};
} // namespace RemoteValueProbes

BRISOL_REGISTER_NAMED(RemoteValueProbes::KeyListener, "Bilm", "RemoteValueProbes", "KeyListener")
void RemoteValueProbes::KeyListener::Bind(brisol::ClassBuilder<KeyListener>& c)
{
    c.Method<&KeyListener::OnValueAdded>("OnValueAdded");
}

namespace
{
class RemoteValueStoreTest : public GameFrameTest
{
protected:
    void SetUp() override
    {
        brisol::RegisterClasses<RemoteValueProbes::KeyListener>();
        GameFrameTest::SetUp();
        listener = brisol::New<RemoteValueProbes::KeyListener>();
        RemoteValueStore::add_ValueAdded(
            brisol::MakeDelegate<Game::ValueAddedHandler, &RemoteValueProbes::KeyListener::OnValueAdded>(listener));
    }

    static brisol::Ref<brisol::Object> Reply(const char* json)
    {
        return Game::JsonText::Deserialize(Text(json).Get());
    }
    // The result is dereferenced unchecked, so an unknown key has to come back as an empty string
    // object, not as null.
    static std::string Value(const char* key) { return RemoteValueStore::GetValue(Text(key))->ToUTF8(); }
    static std::string AddressOf(const brisol::Ref<Game::WebRequest>& request) { return request->Address->ToUTF8(); }
    // Sets the known flag together with the id; both are static state of the platform services.
    static void SignIn(const std::string& id)
    {
        Game::PlatformServices::platformUserIdKnown = true;
        Game::PlatformServices::platformUserId = id;
    }
    // Each request takes the next number: the gap between two probes counts
    // the requests made in between.
    static int32_t NextSequence() { return brisol::New<Game::WebRequest>(Text("probe"))->Sequence; }

    brisol::Ref<RemoteValueProbes::KeyListener> listener;
};

TEST_F(RemoteValueStoreTest, RepliesKeepOnlyEntriesWithKeyAndValueAndOnlyTheSecondAnnounces)
{
    // The flag second picks the handler, stored is the whole map expected afterwards, and
    // announced lists the keys in the order the listener hears them.
    struct Case
    {
        const char* name;
        bool second;
        bool success;
        const char* reply;
        std::map<std::string, std::string> stored;
        std::vector<std::string> announced;
    };
    // The number 5 is kept as "5" and true as "True" with a capital. In the last case the inner
    // list holds a well-formed entry, yet nothing is stored, because entries are not searched any
    // deeper than the data list itself.
    const Case cases[] = {
        {"second lacks a value first", true, true, R"({"data":[{"key":"a"},{"key":"b","value":"2"}]})",
         {{"b", "2"}}, {"b"}},
        {"first reply is silent", false, true, R"({"data":[{"key":"a","value":"1"}]})", {{"a", "1"}}, {}},
        {"values become text", true, true, R"({"data":[{"key":"n","value":5},{"key":"t","value":true}]})",
         {{"n", "5"}, {"t", "True"}}, {"n", "t"}},
        {"failed reply", true, false, R"({"data":[{"key":"a","value":"1"}]})", {}, {}},
        {"data no list", true, true, R"({"data":{"key":"a","value":"1"}})", {}, {}},
        {"no data", true, true, R"({"other":[{"key":"a","value":"1"}]})", {}, {}},
        {"list reply", true, true, R"([{"key":"a","value":"1"}])", {}, {}},
        {"entries no maps", true, true, R"({"data":[1,"x",null,[{"key":"a","value":"1"}]]})", {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The reset also drops the subscription made in SetUp, which is why the listener is added
        // again below. If the old one survived, the first case would note "b" twice.
        brisol::ResetClassStatics();
        listener->keys.clear();
        RemoteValueStore::add_ValueAdded(
            brisol::MakeDelegate<Game::ValueAddedHandler, &RemoteValueProbes::KeyListener::OnValueAdded>(listener));
        const bool handled = c.second ? RemoteValueStore::OnSecondReply(c.success, Reply(c.reply))
                                      : RemoteValueStore::OnFirstReply(c.success, Reply(c.reply));
        // Handled is true for failed and malformed replies as well, so it says nothing about
        // whether anything was stored.
        EXPECT_TRUE(handled);
        EXPECT_EQ(*RemoteValueStore::values, c.stored);
        EXPECT_EQ(listener->keys, c.announced);
        // In these cases a reply counts as applied only when it stored an entry. The second
        // reply's mark is a flag, the first reply's a number.
        EXPECT_EQ(RemoteValueStore::get_SecondReplyApplied(), c.second && !c.stored.empty());
        EXPECT_EQ(RemoteValueStore::get_FirstReplyApplied(), !c.second && !c.stored.empty() ? 1 : 0);
    }
}

TEST_F(RemoteValueStoreTest, GetValueGivesTheEmptyTextForTheEmptyKeyAndUnknownKeys)
{
    RemoteValueStore::OnFirstReply(true, Reply(R"({"data":[{"key":"","value":"hidden"},{"key":"k","value":"v"}]})"));
    // The reply did carry a value under the empty key, but a lookup must not give out "hidden".
    EXPECT_EQ(Value(""), "");
    EXPECT_EQ(Value("missing"), "");
    EXPECT_EQ(Value("k"), "v");
    EXPECT_EQ(RemoteValueStore::GetValue(nullptr)->ToUTF8(), "");

    RemoteValueStore::OnSecondReply(true, Reply(R"({"data":[{"key":"nul","value":"a\u0000b"}]})"));
    // The explicit length of 3 keeps the zero character in the expected text; built from the bare
    // literal it would end after "a".
    EXPECT_EQ(Value("nul"), std::string("a\0b", 3));
}

TEST_F(RemoteValueStoreTest, WithoutAPlatformUserFetchMakesNoRequest)
{
    const int32_t before = NextSequence();
    RemoteValueStore::Fetch();
    // The second probe itself takes before + 1, so a gap of one means Fetch made no request.
    EXPECT_EQ(NextSequence(), before + 1);

    SignIn("player");
    const int32_t signedIn = NextSequence();
    RemoteValueStore::Fetch();
    // Fetch takes signedIn + 1 and signedIn + 2 for its two requests, and the probe takes signedIn
    // + 3.
    EXPECT_EQ(NextSequence(), signedIn + 3);
}

TEST_F(RemoteValueStoreTest, TheUserIdReachesTheConfiguredAddressPercentEncoded)
{
    // The id holds a space, a slash and a two-byte UTF-8 letter. Each byte of the letter is
    // escaped by itself, and the space becomes %20, not a plus sign.
    SignIn("a b/\xC3\xA9");
    EXPECT_EQ(AddressOf(RemoteValueStore::MakeFirstRequest()),
              std::string(RemoteValueStore::kFirstAddressDefault) + "a%20b%2F%C3%A9");
    Game::GameConfig::SetString(RemoteValueStore::kSecondAddressKey, "https://values.test/p?u=", 5);
    const brisol::Ref<Game::WebRequest> second = RemoteValueStore::MakeSecondRequest();
    // The configured text replaces the default address whole, and the encoded id is simply
    // appended, so the setting has to end where the id belongs.
    EXPECT_EQ(AddressOf(second), "https://values.test/p?u=a%20b%2F%C3%A9");
    EXPECT_TRUE(second->IsAbsolute);

    EXPECT_EQ(RemoteValueStore::EncodeQueryValue("AZaz09-._~"), "AZaz09-._~");
    // The length of 8 carries the zero byte and the 0x7F after it into the call; without it the
    // text would stop after the plus sign.
    EXPECT_EQ(RemoteValueStore::EncodeQueryValue(std::string("&=?#%+\0\x7F", 8)), "%26%3D%3F%23%25%2B%00%7F");
}

TEST_F(RemoteValueStoreTest, EachRequestsReplyReachesItsOwnHandler)
{
    SignIn("p");
    const brisol::Ref<Game::WebRequest> first = RemoteValueStore::MakeFirstRequest();
    const brisol::Ref<Game::WebRequest> second = RemoteValueStore::MakeSecondRequest();
    first->Callback(nullptr, true, Reply(R"({"data":[{"key":"a","value":"1"}]})"));
    EXPECT_TRUE(listener->keys.empty());
    EXPECT_EQ(RemoteValueStore::get_FirstReplyApplied(), 1);
    // The key is already stored with "1" from the first reply. The second reply overwrites it and
    // still announces it.
    second->Callback(nullptr, true, Reply(R"({"data":[{"key":"a","value":"2"}]})"));
    EXPECT_EQ(listener->keys, std::vector<std::string>{"a"});
    EXPECT_EQ(Value("a"), "2");
}

TEST_F(RemoteValueStoreTest, AListenerMayChangeTheListOrReplyAgainWhileItIsWalked)
{
    const brisol::Ref<brisol::Object> reply = Reply(R"({"data":[{"key":"a","value":"1"},{"key":"b","value":"2"}]})");
    brisol::Ref<brisol::Object> data;
    // Takes the list out of the reply's own map, so that the listener grows the same object that
    // OnSecondReply walks below.
    Game::AsJsonObject(reply)->TryGetValue(Text("data"), data);
    listener->growList = Game::AsJsonList(data);
    listener->nested = Reply(R"({"data":[{"key":"inner","value":"I"}]})");
    RemoteValueStore::OnSecondReply(true, reply);
    // While "a" is announced, "late" is appended and the nested reply runs to its end, announcing
    // "inner". The outer walk then goes on with "b" and reaches "late" last.
    EXPECT_EQ(listener->keys, (std::vector<std::string>{"a", "inner", "b", "late"}));
    EXPECT_EQ(Value("late"), "L");
    EXPECT_EQ(Value("inner"), "I");
}

TEST_F(RemoteValueStoreTest, AHundredThousandEntriesAreAllKept)
{
    std::string json = R"({"data":[)";
    // The comma goes before every entry but the first. The values are bare numbers, so the last
    // one, 99999, also passes through the conversion to text.
    for (int i = 0; i < 100000; ++i)
        json += (i ? "," : "") + std::string(R"({"key":"k)") + std::to_string(i) + R"(","value":)" + std::to_string(i) + "}";
    json += "]}";
    RemoteValueStore::OnSecondReply(true, Reply(json.c_str()));
    EXPECT_EQ(RemoteValueStore::values->size(), 100000u);
    EXPECT_EQ(listener->keys.size(), 100000u);
    EXPECT_EQ(Value("k99999"), "99999");
}
} // namespace
