/*
 * Checks that a native behaviour running a script class carries the script's fields through its
 * own transfers. One case writes a behaviour to memory and reads the bytes into a second one,
 * which must consume them exactly and end with equal fields. The other generates the behaviour's
 * type tree and looks for the script fields at its end, after the native ones. Both get their
 * behaviours from one helper, which has to attach the script before the instance can be touched.
 */
#include "ScriptFieldTest.h"

#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"

namespace
{

// A scriptable object's class: its fields travel with the native behaviour.
class Settings : public OrvexEngine::ScriptableObject
{
    BRISOL_CLASS(Settings, OrvexEngine::ScriptableObject)
public:
    int32_t level = 0;
    brisol::Ref<brisol::String> title;
    brisol::Ref<brisol::ArrayOf<int32_t>> scores;
};

BRISOL_REGISTER(Settings, "Bilm", "Game")
void Settings::Bind(brisol::ClassBuilder<Settings>& c)
{
    c.Field("level", &Settings::level).Field("title", &Settings::title).Field("scores", &Settings::scores);
}

class MonoBehaviourFieldsTest : public ScriptFieldTest
{
protected:
    // Looks for an existing script of the class first, so a second behaviour can reuse it, and
    // creates one if there is none. The live instance is checked with EXPECT because gtest's fatal
    // ASSERT needs a function that returns void.
    MonoBehaviour& MakeSettings()
    {
        MonoBehaviour* behaviour = MakeNative<MonoBehaviour>();
        MonoScript* script = GetMonoManager()->FindScriptByClass(Settings::StaticClass());
        if (script == nullptr)
            script = CreateMonoScriptForClass(Settings::StaticClass());
        behaviour->SetScript(script);
        EXPECT_TRUE(behaviour->HasLiveInstance());
        return *behaviour;
    }
    // The cast is unchecked: the behaviour must run Settings and have a live instance, as
    // MakeSettings sets up.
    static Settings& InstanceOf(MonoBehaviour& behaviour)
    {
        return *static_cast<Settings*>(behaviour.GetInstance());
    }
};

TEST_F(MonoBehaviourFieldsTest, AScriptBehaviourCarriesItsScriptFieldsThroughItsTransfers)
{
    MonoBehaviour& source = MakeSettings();
    InstanceOf(source).level = 12;
    InstanceOf(source).title = Text("hard");
    InstanceOf(source).scores = MakeArray<int32_t>({3, 1, 4});

    dynamic_array<uint8_t> bytes;
    MemoryCacheWriter writer(bytes);
    StreamWriteTransfer write;
    write.GetCachedWriter().InitWrite(writer);
    source.Transfer(write);
    // The writer has to be completed before the bytes are used, since the read below takes its
    // range from their final size.
    ASSERT_TRUE(write.GetCachedWriter().CompleteWriting());

    MonoBehaviour& clone = MakeSettings();
    MemoryCacheReader reader(bytes);
    StreamReadTransfer read;
    read.GetCachedReader().InitRead(reader, 0, bytes.size());
    clone.Transfer(read);
    // Ending exactly at the last byte shows that the read followed the same layout as the write,
    // native part included.
    EXPECT_EQ(read.GetCachedReader().End(), bytes.size());
    EXPECT_EQ(InstanceOf(clone).level, 12);
    EXPECT_EQ(TextOf(InstanceOf(clone).title), "hard");
    EXPECT_EQ(ArrayValues(InstanceOf(clone).scores), (std::vector<int32_t>{3, 1, 4}));
    // The plans were built once, into the class's cache.
    ASSERT_NE(clone.GetScriptCache(), nullptr);
    EXPECT_NE(clone.GetScriptCache()->fieldPlanCache.load(), nullptr);
}

TEST_F(MonoBehaviourFieldsTest, TheBehavioursTreeEndsWithTheScriptFieldsAtTheirInstanceOffsets)
{
    MonoBehaviour& behaviour = MakeSettings();
    TypeTree tree;
    GenerateTypeTree(behaviour, tree, kNoTransferInstructionFlags);
    std::vector<std::string> names;
    TypeTreeIterator level;
    for (TypeTreeIterator child = tree.Root().FirstChild(); !child.IsNull(); child = child.Next())
    {
        names.emplace_back(child.GetName());
        if (names.back() == "level")
            level = child;
    }
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(names.end() - 4, names.end()),
              (std::vector<std::string>{"m_Name", "level", "title", "scores"}));
    const auto offset = static_cast<uint32_t>(Settings::StaticClass()->FindField("level")->offset);
    // The tree holds the instance offset with the top bit set: a field at offset 0x18 would give
    // 0x80000018. Both sides are compared as unsigned, so that bit is not taken for a sign.
    EXPECT_EQ(static_cast<uint32_t>(level.GetByteOffset()), offset | 0x80000000u);
}

} // namespace
