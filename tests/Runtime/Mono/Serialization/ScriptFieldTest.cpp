/*
 * Starts the runtime, the object tables and the manager for each test, then runs single transfers
 * over script instances. Every helper follows the same path: a transfer object is set up over a
 * byte buffer or a type tree, and TransferScriptFields drives it with the instance and its class.
 * Write and GenerateTree yield the bytes and the tree that SafeRead and SwapByteOrder take
 * together, so both must come from the same instance. Log capture goes through one static list,
 * because the registered callback is a plain function.
 */
#include "ScriptFieldTest.h"

#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Modules/GlobalCallbacks.h"
#include "Runtime/Mono/MonoClassList.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/SafeReadConverters.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeDataWalker.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"

#include <algorithm>
#include <cstdio>

void ScriptFieldTest::SetUp()
{
    // A process-wide switch, held off while a test runs; TearDown turns it on again.
    ScriptExceptionsAreUnhandled = false;
    const char* arguments[] = {"bilm"};
    ASSERT_TRUE(InitializeScriptingRuntime("/bundle/Data/Managed", "/bundle/Data/Managed", 1, arguments));
    InitializeObjectTables();
    RegisterNumericConverters();
    RegisterEngineClasses();
    RegisterMonoClasses();
    // Follows both registration calls, so engine and Mono classes are already registered when
    // derivation is worked out.
    BuildClassDerivationMatrix();
    m_Manager = static_cast<MonoManager*>(
        ::Object::Produce(ClassID::MonoManager, 0, kMemBaseObject, kCreateObjectDefault));
    ASSERT_NE(m_Manager, nullptr);
    // Produce is given 0 as the id, so the real one is read back from the object. Being first in
    // the list, the manager is also the first object TearDown deletes.
    m_Created.push_back(m_Manager->GetInstanceID());
    m_Manager->SetAssemblyNames({"OrvexEngine.dll", "Bilm.dll"});
    m_Manager->AwakeFromLoad(kDidLoadFromDisk);
    // The call list is static and outlives a test; without this, entries from an earlier test
    // would show up in the next one.
    Game::WithCallbacks::s_Calls.clear();
}

void ScriptFieldTest::TearDown()
{
    // Ids are stored instead of pointers, and each is looked up at the moment of deletion.
    for (int32_t instanceID : m_Created)
        DeleteObjectUnderLock(FindLiveObject(instanceID));
    // The manager was deleted just above, so its slot must not go on pointing at it. This precedes
    // the cleanup of the tables and the runtime.
    for (int32_t index = 0; index < kManagerCount; ++index)
        SetManagerInTable(index, nullptr);
    RunClassCleanupCallbacks();
    CleanupObjectTables();
    CleanupScriptingRuntime();
    ClearScriptingModuleCallbacks();
    ScriptExceptionsAreUnhandled = true;
}

dynamic_array<uint8_t> ScriptFieldTest::Write(brisol::Object* instance, ScriptFieldPlanCacheWord* cache,
                                              TransferInstructionFlags flags)
{
    dynamic_array<uint8_t> bytes;
    MemoryCacheWriter provider(bytes);
    StreamWriteTransfer transfer(flags);
    transfer.GetCachedWriter().InitWrite(provider);
    TransferScriptFields(transfer, instance, instance->GetClass(), cache);
    // Must come before the bytes are returned, as the writer is cached. EXPECT is used because a
    // gtest ASSERT cannot stand in a function that returns a value; on failure the bytes are still
    // returned.
    EXPECT_TRUE(transfer.GetCachedWriter().CompleteWriting());
    return bytes;
}

namespace
{

// Kind selects the byte order: StreamReadTransfer for the native one, SwappedStreamReadTransfer
// for the other. The result is the reader's end position, which a caller can compare with
// bytes.size() to notice a read that stopped short.
template <class Kind>
size_t ReadWith(const dynamic_array<uint8_t>& bytes, brisol::Object* instance,
                ScriptFieldPlanCacheWord* cache, TransferInstructionFlags flags = kNoTransferInstructionFlags)
{
    MemoryCacheReader provider(bytes);
    Kind transfer(flags);
    transfer.GetCachedReader().InitRead(provider, 0, bytes.size());
    TransferScriptFields(transfer, instance, instance->GetClass(), cache);
    return transfer.GetCachedReader().End();
}

// Reverses every 2-, 4- and 8-byte leaf, as the data of a machine of the
// other byte order holds it.
class LeafSwapper : public TypeTreeDataVisitor
{
public:
    void Leaf(TypeTreeIterator node, uint8_t* bytes) override
    {
        const int32_t size = node.GetNode().m_ByteSize;
        // A 4-byte leaf 01 02 03 04 becomes 04 03 02 01. Single bytes have no order, and leaves of
        // other sizes stay as they are.
        if (size == 2 || size == 4 || size == 8)
            std::reverse(bytes, bytes + size);
    }
};

std::vector<std::string>& CapturedMessages()
{
    static std::vector<std::string> messages;
    return messages;
}

void RecordLog(const std::string& message, const std::string&, LogType, bool)
{
    CapturedMessages().push_back(message);
}

} // namespace

size_t ScriptFieldTest::Read(const dynamic_array<uint8_t>& bytes, brisol::Object* instance,
                             ScriptFieldPlanCacheWord* cache)
{
    return ReadWith<StreamReadTransfer>(bytes, instance, cache);
}

// Passes no plan cache, while Read hands on the one its caller gives.
size_t ScriptFieldTest::ReadSwapped(const dynamic_array<uint8_t>& bytes, brisol::Object* instance,
                                    TransferInstructionFlags flags)
{
    return ReadWith<SwappedStreamReadTransfer>(bytes, instance, nullptr, flags);
}

void ScriptFieldTest::GenerateTree(brisol::Object* instance, TypeTree& tree, ScriptFieldPlanCacheWord* cache)
{
    // Lets a caller reuse a tree that already holds nodes.
    tree.Reset();
    // Stands for the native object, whose own offsets come first.
    static const char native[16] = {};
    TypeTreeGenTransfer transfer(tree, kNoTransferInstructionFlags, native, sizeof(native));
    // SafeRead opens its root under the same name, "Base", so the two strings must change
    // together.
    transfer.BeginTransfer("Base", instance->GetClass()->GetName(), nullptr, kNoTransferMetaFlags);
    TransferScriptFields(transfer, instance, instance->GetClass(), cache);
    transfer.EndTransfer();
}

void ScriptFieldTest::SafeRead(const dynamic_array<uint8_t>& bytes, const TypeTree& stored,
                               brisol::Object* instance, TransferInstructionFlags flags)
{
    MemoryCacheReader provider(bytes);
    SafeReadTransfer transfer;
    transfer.SetupForReading(stored.Root(), 0, bytes.size(), flags, kMemBaseObject)
        .InitRead(provider, 0, bytes.size());
    SafeReadConverter converter = nullptr;
    // The stored root may carry another class name, as when an OldLayout tree is read into a
    // NewLayout; the result just has to be nonzero. A failed ASSERT leaves this function alone, so
    // the calling test continues with the fields unread.
    ASSERT_NE(transfer.BeginTransfer("Base", instance->GetClass()->GetName(), &converter, true), 0);
    TransferScriptFields(transfer, instance, instance->GetClass(), nullptr);
    transfer.EndTransfer();
    transfer.GetCachedReader().End();
}

dynamic_array<uint8_t> ScriptFieldTest::SwapByteOrder(const dynamic_array<uint8_t>& bytes,
                                                      const TypeTree& tree)
{
    // The visitor reverses leaves in place, so it works on a copy and the caller's bytes stay
    // unchanged.
    dynamic_array<uint8_t> swapped(bytes);
    LeafSwapper swapper;
    size_t consumed = 0;
    EXPECT_EQ(WalkTypeTreeData(tree.Root(), swapped.data(), swapped.size(), 0, false, swapper, consumed),
              nullptr);
    return swapped;
}

std::vector<std::string> DescribeTree(const TypeTree& tree)
{
    std::vector<std::string> lines;
    for (uint32_t index = 0; index < tree.NodeCount(); ++index)
    {
        const TypeTreeIterator node(&tree, index);
        const TypeTreeNode& record = node.GetNode();
        char line[512];
        // The width of the empty string makes the indentation: level 2 gives four spaces, level 0
        // none. The temporary version string lives until the call ends, so its c_str() is valid
        // here. Lines over 511 characters are cut.
        std::snprintf(line, sizeof(line), "%*s%s %s %d%s%s 0x%x", record.m_Level * 2, "", node.GetName(),
                      node.GetType(), record.m_ByteSize,
                      record.m_Version != 1 ? (" v" + std::to_string(record.m_Version)).c_str() : "",
                      record.m_IsArray ? " array" : "", record.m_MetaFlag);
        lines.push_back(line);
    }
    return lines;
}

ScriptFieldLogCapture::ScriptFieldLogCapture()
{
    // Cleared before registering, so messages left in the shared list are not counted. Two
    // captures alive at once would share that list, and the second would empty it for the first.
    CapturedMessages().clear();
    GetGlobalCallbacks().logMessage.Register(&RecordLog);
}

ScriptFieldLogCapture::~ScriptFieldLogCapture()
{
    GetGlobalCallbacks().logMessage.Unregister(&RecordLog);
    CapturedMessages().clear();
}

// Returns a copy, which stays usable after the capture is destroyed and the list cleared.
std::vector<std::string> ScriptFieldLogCapture::messages() const
{
    return CapturedMessages();
}

size_t ScriptFieldLogCapture::Count(const std::string& message) const
{
    // Compares whole messages; one that merely contains the text does not count.
    return static_cast<size_t>(std::count(CapturedMessages().begin(), CapturedMessages().end(), message));
}

brisol::Ref<brisol::String> Text(const char* utf8)
{
    return brisol::NewStringFromUTF8(utf8);
}

std::string TextOf(const brisol::Ref<brisol::String>& text)
{
    // The marker keeps a null string distinct from an empty one in comparisons.
    return text.IsNull() ? std::string("<null>") : text->ToUTF8();
}
