#include "scriptlibs/pluginjson/PluginJsonCodec.h"
#include "tests/scriptlibs/pluginjson/PluginJsonDescribe.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using namespace PluginJsonTesting;
using ScriptLibs::PluginJsonCodec;

// A backslash before a character beyond the basic plane (two units in the
// text) drops that character whole. Dropping only its first half left a lone
// half in the read text, which the writer escapes and no read takes back.
TEST(PluginJsonUnknownEscape, DropsACharacterBeyondTheBasicPlaneWholeAndWritesTextThatReadsBack)
{
    const std::u16string text = u"[\"a\\\U0001F600b\", \"\\\U0001F600\"]";
    const PluginJsonValue tree = PluginJsonCodec::Deserialize(Text(text));
    ASSERT_TRUE(PluginJsonCodec::LastDecodeSucceeded());
    EXPECT_EQ(Describe(tree), "['ab','']");
    const Ref<brisol::String> written = PluginJsonCodec::Serialize(tree);
    ASSERT_FALSE(written.IsNull());
    EXPECT_EQ(Describe(PluginJsonCodec::Deserialize(written)), "['ab','']");

    // A lone half after the backslash is one unit, dropped alone as before.
    EXPECT_EQ(Describe(PluginJsonCodec::Deserialize(Text(std::u16string(u"\"\\\xD83Dx\"")))), "'x'");
}
} // namespace
