/*
 * Checks the stored form of scripts, behaviours and the manager by pushing live objects through
 * real transfers. Write turns an object into a byte buffer and Read fills a freshly made object
 * from such a buffer, so a test can compare the bytes, the copy or both. ScriptVersion1 supplies
 * the older script layout for the upgrade test. The objects live in the tables that
 * ScriptBehaviourTest sets up, so references stored in the bytes can lead back to the same live
 * scripts.
 */
#include "ScriptBehaviourTest.h"

#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "tests/support/OlderRecordRead.h"

#include <gmock/gmock.h>

#include <cstring>

namespace
{
using ScriptTest::RecorderA;
using ScriptTest::TakeCalls;
using ::testing::ElementsAre;

using Bytes = dynamic_array<uint8_t>;

// The result holds field values alone, without names or types, so a reader has to transfer the
// same fields in the same order.
Bytes Write(Object& object)
{
    Bytes bytes;
    MemoryCacheWriter provider(bytes);
    StreamWriteTransfer transfer;
    transfer.GetCachedWriter().InitWrite(provider);
    object.Transfer(transfer);
    transfer.GetCachedWriter().CompleteWriting();
    return bytes;
}

// Fills the object but does not wake it; a test that needs AwakeFromLoad calls it afterwards.
void Read(Object& object, const Bytes& bytes)
{
    MemoryCacheReader provider(bytes);
    StreamReadTransfer transfer(kNoTransferInstructionFlags, object.GetMemoryLabel());
    transfer.GetCachedReader().InitRead(provider, 0, bytes.size());
    object.Transfer(transfer);
    transfer.GetCachedReader().End();
}

// Appends text as the stream stores it: a four-byte length, the characters, then zeros up to a
// multiple of four. "RecorderA" takes 4 + 9 = 13 bytes and three zeros, 16 in all. The padding
// counts from the start of out, not from the start of the text.
void PutText(std::vector<uint8_t>& out, const std::string& text)
{
    const uint32_t length = static_cast<uint32_t>(text.size());
    out.insert(out.end(), reinterpret_cast<const uint8_t*>(&length),
               reinterpret_cast<const uint8_t*>(&length) + 4);
    out.insert(out.end(), text.begin(), text.end());
    while (out.size() % 4 != 0)
        out.push_back(0);
}

// The stored form of a script before version 2: the assembly was named by
// an identifier.
struct ScriptVersion1
{
    std::string m_Name;
    int32_t m_ExecutionOrder = 0;
    std::string m_ClassName;
    std::string m_Namespace;
    std::string m_AssemblyIdentifier;

    static const char* GetTypeString() { return "MonoScript"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // The version sets this record apart from the current layout, which has m_AssemblyName in
        // place of m_AssemblyIdentifier and also stores m_PropertiesHash and m_IsEditorScript.
        transfer.SetVersion(1);
        TRANSFER(m_Name);
        TRANSFER(m_ExecutionOrder);
        TRANSFER(m_ClassName);
        TRANSFER(m_Namespace);
        TRANSFER(m_AssemblyIdentifier);
    }
};

class MonoSerializationTest : public ScriptBehaviourTest
{
protected:
    template <class T>
    T& Make()
    {
        // The cast is unchecked, so T::kClassID has to be the ID of T itself.
        return *static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    }
};

TEST_F(MonoSerializationTest, AScriptStoresItsNamesAfterTheAssetNameAndNotTheText)
{
    MonoScript& script = ScriptFor(RecorderA::StaticClass());
    script.SetName("RecorderA");
    script.SetExecutionOrder(-100);
    script.SetScriptText("never stored");
    const Bytes bytes = Write(script);

    std::vector<uint8_t> expected;
    PutText(expected, "RecorderA");
    const int32_t order = -100;
    expected.insert(expected.end(), reinterpret_cast<const uint8_t*>(&order),
                    reinterpret_cast<const uint8_t*>(&order) + 4);
    // These zeros are m_PropertiesHash, which sits between the execution order and the class name.
    expected.insert(expected.end(), 16, 0);
    PutText(expected, "RecorderA");
    PutText(expected, "Game");
    PutText(expected, "Bilm.dll");
    // m_IsEditorScript is one byte and ends the record without padding, which gives 16 + 4 + 16 +
    // 16 + 8 + 12 + 1 = 73 bytes.
    expected.push_back(0);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), expected);

    MonoScript& copy = Make<MonoScript>();
    Read(copy, bytes);
    copy.AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    EXPECT_EQ(copy.GetExecutionOrder(), -100);
    EXPECT_EQ(copy.GetClass(), RecorderA::StaticClass());
    EXPECT_EQ(copy.GetScriptCache(), script.GetScriptCache());
    EXPECT_EQ(copy.GetScriptText(), "");
}

TEST_F(MonoSerializationTest, AScriptTypeTreeNamesEveryFieldWithItsFlags)
{
    MonoScript& script = ScriptFor(RecorderA::StaticClass());
    TypeTree tree;
    GenerateTypeTree(script, tree, kNoTransferInstructionFlags);
    std::vector<std::string> fields;
    // Visits the root's direct children, so the nodes inside a string or a Hash128 are not listed.
    // The mask keeps the low eight bits of the meta flag; higher bits are not compared.
    for (TypeTreeIterator field = tree.Root().FirstChild(); !field.IsNull(); field = field.Next())
        fields.push_back(std::string(field.GetName()) + ":" + field.GetType() + ":" +
                         std::to_string(field.GetNode().m_MetaFlag & 0xff));
    EXPECT_THAT(fields,
                ElementsAre("m_Name:string:1", "m_ExecutionOrder:int:16", "m_PropertiesHash:Hash128:16",
                            "m_ClassName:string:16", "m_Namespace:string:16", "m_AssemblyName:string:16",
                            "m_IsEditorScript:bool:1"));
    EXPECT_EQ(tree.Root().GetNode().m_Version, MonoScript::kVersion);
}

TEST_F(MonoSerializationTest, OldAssemblyIdentifiersBecomeAssemblyNames)
{
    struct Case
    {
        const char* identifier;
        const char* assembly;
        const char* namespaceName;
    };
    // The two engine identifiers also replace the stored namespace "Kept" with the engine's own.
    // Any other identifier, here "Game Scripts", is wrapped as "Assembly - Game Scripts.dll" and
    // leaves the namespace alone.
    const Case cases[] = {
        {"Orvex Engine Special", "OrvexEngine.dll", "OrvexEngine"},
        {"Orvex Editor Special", "OrvexEditor.dll", "OrvexEditor"},
        {"Game Scripts", "Assembly - Game Scripts.dll", "Kept"},
    };
    for (const Case& c : cases)
    {
        ScriptVersion1 older;
        older.m_ClassName = "Mover";
        older.m_Namespace = "Kept";
        older.m_AssemblyIdentifier = c.identifier;
        MonoScript& script = Make<MonoScript>();
        SafeReadOlderRecord(older, script);
        EXPECT_EQ(script.GetAssemblyName(), c.assembly) << c.identifier;
        EXPECT_EQ(script.GetNamespace(), c.namespaceName) << c.identifier;
        EXPECT_EQ(script.GetScriptClassName(), "Mover");
    }
}

TEST_F(MonoSerializationTest, ABehaviourReadsItsScriptFirstAndMakesThatClassesInstance)
{
    GameObject& gameObject = MakeGameObject("Player");
    MonoBehaviour& original = *AddScript<RecorderA>(gameObject);
    const Bytes bytes = Write(original);

    MonoBehaviour& loaded = Make<MonoBehaviour>();
    Read(loaded, bytes);
    // The instance below exists after the transfer alone, with no AwakeFromLoad, so DidAwake is
    // still false.
    EXPECT_EQ(loaded.GetScript(), original.GetScript());
    ASSERT_NE(InstanceOf<RecorderA>(loaded), nullptr);
    EXPECT_TRUE(loaded.HasLiveInstance());
    EXPECT_FALSE(loaded.DidAwake());
    // Empties the log of what adding the original recorded, so that the last check sees the
    // deletion alone. A behaviour that did not awake gets no OnDisable or OnDestroy.
    TakeCalls();
    DeleteObjectUnderLock(&loaded);
    EXPECT_THAT(TakeCalls(), ElementsAre());
}

TEST_F(MonoSerializationTest, TheManagerStoresItsScriptsAndAssemblies)
{
    MonoScript& first = ScriptFor(RecorderA::StaticClass());
    MonoScript& second = ScriptFor(ScriptTest::RecorderB::StaticClass());
    MonoManager& manager = *GetMonoManager();
    const Bytes bytes = Write(manager);
    MonoManager& copy = Make<MonoManager>();
    Read(copy, bytes);
    EXPECT_THAT(copy.GetAssemblyNames(), ElementsAre("OrvexEngine.dll", "Bilm.dll"));
    EXPECT_EQ(copy.GetScriptCount(), 2u);
    // Addresses are compared because the copy must refer to the same live scripts, not to
    // duplicates of them.
    EXPECT_EQ(copy.FindScriptByClassName("RecorderB"), &second);
    EXPECT_EQ(copy.FindScriptByClass(RecorderA::StaticClass()), &first);
    // Puts the fixture's manager in the table slot before the copy goes away, so the slot cannot
    // be left pointing at a deleted object.
    SetManagerInTable(kMonoManager, &manager);
    // TearDown deletes the managers listed in m_Created, and this copy is not among them.
    DeleteObjectUnderLock(&copy);
}

} // namespace
