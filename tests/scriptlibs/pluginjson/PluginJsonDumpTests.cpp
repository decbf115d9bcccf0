/*
 * Checks the text that the plugin's dump sends to the debug log, for decoded JSON and for an
 * object built by hand. TakeMessages empties the capture, so each dump is judged by its own
 * messages.
 */
#include "scriptapi/ScriptAPIClasses.h"
#include "scriptlibs/pluginjson/PluginJsonCodec.h"
#include "tests/scriptapi/RaisedScriptException.h"
#include "tests/scriptlibs/pluginjson/PluginJsonDescribe.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptedSceneFixture.h"

#include <gtest/gtest.h>

namespace
{
using namespace PluginJsonTesting;
using ScriptLibs::PluginJsonArray;
using ScriptLibs::PluginJsonCodec;
using ScriptLibs::PluginJsonDump;
using ScriptLibs::PluginJsonObject;

// Ends each message with a bar, so one string shows both the content and where messages end.
std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "|";
    return text;
}

// The dump writes through the engine's debug log.
class PluginJsonDumpTest : public ScriptedSceneTest
{
protected:
    void SetUp() override
    {
        OrvexEngine::RegisterScriptAPIClasses();
        ScriptedSceneTest::SetUp();
    }
};

TEST_F(PluginJsonDumpTest, WritesLeafMembersAndSeparatesElements)
{
    LogCapture log;
    PluginJsonDump::LogObject(PluginJsonCodec::DictionaryFromJson(Text(u"{\"a\":1,\"b\":{\"c\":\"x\"}}")));
    const std::string objectText = Joined(log.TakeMessages());
    // Members are searched for one by one, so the check does not depend on their order.
    EXPECT_NE(objectText.find("a = 1\n"), std::string::npos) << objectText;
    EXPECT_NE(objectText.find("c = x\n"), std::string::npos) << objectText;

    PluginJsonDump::LogArray(PluginJsonCodec::ListFromJson(Text(u"[{\"k\":true},{}]")));
    // The single bar means one message for the whole array. Each element ends with a separator,
    // and the empty object adds nothing else.
    EXPECT_EQ(Joined(log.TakeMessages()), "k = True\n----\n----\n|");

    PluginJsonDump::LogValue(Text(u"text"));
    EXPECT_EQ(log.TakeMessages().size(), 1u);
}

TEST_F(PluginJsonDumpTest, ArrayOfOtherThanObjectsRaisesAndSelfHoldingObjectsEnd)
{
    // The list itself decodes; it is the dump that raises, because its element is a number and not
    // an object.
    EXPECT_EQ(CatchRaised([] { PluginJsonDump::LogArray(PluginJsonCodec::ListFromJson(Text(u"[1]"))); })
                  .exceptionClass,
              brisol::ClassOf<brisol::InvalidCastException>());
    LogCapture log;
    Ref<PluginJsonObject> object = brisol::New<PluginJsonObject>();
    object->set_Item(Text(u"self"), object);
    object->set_Item(Text(u"leaf"), nullptr);
    PluginJsonDump::LogObject(object);
    EXPECT_EQ(log.TakeMessages().size(), 1u);
    // Removes the object's reference to itself once the dump has been checked.
    object->Clear();
}
} // namespace
