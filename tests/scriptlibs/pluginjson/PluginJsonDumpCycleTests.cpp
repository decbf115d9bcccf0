#include "scriptapi/ScriptAPIClasses.h"
#include "scriptlibs/pluginjson/PluginJsonCodec.h"
#include "tests/scriptlibs/pluginjson/PluginJsonDescribe.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptedSceneFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace PluginJsonTesting;
using ScriptLibs::PluginJsonArray;
using ScriptLibs::PluginJsonDump;
using ScriptLibs::PluginJsonObject;

size_t Count(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

class PluginJsonDumpCycleTest : public ScriptedSceneTest
{
protected:
    void SetUp() override
    {
        OrvexEngine::RegisterScriptAPIClasses();
        ScriptedSceneTest::SetUp();
    }
};

// A container held by itself twice branches in two at every level it is
// followed: the dump leaves it out where it recurs and ends with one line per
// member, where it once doubled its work down to the depth limit.
TEST_F(PluginJsonDumpCycleTest, ContainersHoldingThemselvesUnderSeveralKeysDumpEachMemberOnce)
{
    LogCapture log;
    Ref<PluginJsonObject> object = brisol::New<PluginJsonObject>();
    object->set_Item(Text(u"first"), object);
    object->set_Item(Text(u"second"), object);
    object->set_Item(Text(u"leaf"), Text(u"x"));
    PluginJsonDump::LogObject(object);
    std::vector<std::string> messages = log.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(Count(messages[0], "leaf = x\n"), 1u) << messages[0].substr(0, 200);
    object->Clear();

    Ref<PluginJsonArray> array = brisol::New<PluginJsonArray>();
    array->Add(array);
    array->Add(array);
    Ref<PluginJsonObject> outer = brisol::New<PluginJsonObject>();
    outer->set_Item(Text(u"list"), array);
    PluginJsonDump::LogObject(outer);
    // The array logs what was dumped as it ends, the object once more.
    EXPECT_EQ(log.TakeMessages(), (std::vector<std::string>{"----\n----\n", "----\n----\n"}));
    array->Clear();
}
} // namespace
