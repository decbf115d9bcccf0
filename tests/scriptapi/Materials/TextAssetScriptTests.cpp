/*
 * Checks that a text asset filled on the native side shows scripts its text only up to the first
 * zero byte, while the byte array carries the whole content.
 */
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Mono/TextAsset.h"
#include "platform/brisol/Array.h"
#include "scriptapi/TextAsset.h"
#include "tests/scriptapi/Materials/MaterialSceneFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{

using TextAssetFromScripts = MaterialSceneTest;

TEST_F(TextAssetFromScripts, TextStopsAtTheFirstZeroByteAndBytesKeepEverything)
{
    ::TextAsset& asset = Produce<::TextAsset>();
    // The explicit length of 12 keeps the zero byte and "tail"; built from the literal alone, the
    // string would end after 7 characters.
    const std::string content("speed=3\0tail", 12);
    asset.SetScriptText(content);
    auto script = brisol::Ref<OrvexEngine::TextAsset>::FromObject(ScriptingWrapperFor(&asset).Get());
    ASSERT_NE(script.Get(), nullptr);
    EXPECT_EQ(script->get_text()->ToUTF8(), "speed=3");
    EXPECT_EQ(script->ToString()->ToUTF8(), "speed=3");
    brisol::Ref<brisol::Array> bytes = script->get_bytes();
    ASSERT_EQ(bytes->GetLength(), content.size());
    EXPECT_EQ(std::memcmp(bytes->GetElementAddress(0), content.data(), content.size()), 0);
}

} // namespace
