// Script fields read from arbitrary bytes into a script instance with a
// field of every kind: by the stream read in either byte order, and by the
// safe read against a stored type tree taken from the input or generated from
// the class. The first byte picks the read: 0 stream, 1 swapped stream,
// 2 and 3 safe read with the input's tree (a 16-bit big-endian length, the
// tree in blob form; 3 in the other byte order), 4 and 5 safe read with the
// class's own tree (5 in the other byte order); the rest is the data. The
// stream reads also read it into a script whose fields are stored in their
// native values' forms.
#include "FuzzSupport.h"

#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "Runtime/Mono/Serialization/TransferScriptFields.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/SafeReadConverters.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/TypeTreeFormat.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"

// The script classes of the script-field tests: the engine's stand-ins and a
// class holding a field of every kind.
#include "tests/Runtime/Mono/Serialization/ScriptFieldTestClasses.cpp"

namespace Game
{
// Fields stored in their native value's form: a curve, a gradient, margins
// and an array of curves.
class NativeForms : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(NativeForms, OrvexEngine::MonoBehaviour)
public:
    brisol::Ref<OrvexEngine::AnimationCurve> curve;
    brisol::Ref<OrvexEngine::Gradient> gradient;
    brisol::Ref<OrvexEngine::RectOffset> margins;
    brisol::Ref<brisol::ArrayOf<brisol::Ref<OrvexEngine::AnimationCurve>>> curves;
};

BRISOL_REGISTER(NativeForms, "Bilm", "Game")
void NativeForms::Bind(brisol::ClassBuilder<NativeForms>& c)
{
    c.Field("curve", &NativeForms::curve).Field("gradient", &NativeForms::gradient);
    c.Field("margins", &NativeForms::margins).Field("curves", &NativeForms::curves);
}
} // namespace Game

namespace
{
constexpr int32_t kBlobFileVersion = 17;

// The runtime and a MonoManager over the classes' assemblies, once per process.
void SetUpScripting()
{
    static const bool started = []
    {
        ScriptExceptionsAreUnhandled = false;
        const char* arguments[] = {"fuzz"};
        InitializeScriptingRuntime("/bundle/Data/Managed", "/bundle/Data/Managed", 1, arguments);
        InitializeObjectTables();
        RegisterNumericConverters();
        RegisterEngineClasses();
        RegisterEngineClassOf<MonoManager>();
        BuildClassDerivationMatrix();
        auto* manager = static_cast<MonoManager*>(
            ::Object::Produce(ClassID::MonoManager, 0, kMemBaseObject, kCreateObjectDefault));
        manager->SetAssemblyNames({"OrvexEngine.dll", "Bilm.dll"});
        manager->AwakeFromLoad(kDidLoadFromDisk);
        return true;
    }();
    (void)started;
}

const TypeTree& ClassTree()
{
    static const TypeTree* tree = []
    {
        auto* generated = new TypeTree();
        brisol::Ref<Game::EveryKind> instance = brisol::New<Game::EveryKind>();
        TypeTreeGenTransfer transfer(*generated, kNoTransferInstructionFlags, nullptr, 0);
        transfer.BeginTransfer("Base", "EveryKind", nullptr, kNoTransferMetaFlags);
        TransferScriptFields(transfer, instance.Get(), instance->GetClass(), nullptr);
        transfer.EndTransfer();
        return generated;
    }();
    return *tree;
}

template <class Kind>
void StreamRead(const dynamic_array<uint8_t>& bytes, brisol::Object* instance)
{
    MemoryCacheReader provider(bytes);
    Kind transfer;
    transfer.GetCachedReader().InitRead(provider, 0, bytes.size());
    TransferScriptFields(transfer, instance, instance->GetClass(), nullptr);
    transfer.GetCachedReader().End();
}

void SafeRead(const dynamic_array<uint8_t>& bytes, const TypeTree& stored, bool swap,
              brisol::Object* instance)
{
    SafeReadTransfer transfer;
    CachedReader& reader = transfer.SetupForReading(stored.Root(), 0, bytes.size(),
                                                    swap ? kTransferOtherByteOrder : 0, kMemTempAlloc);
    MemoryCacheReader provider(bytes);
    reader.InitRead(provider, 0, bytes.size());
    SafeReadConverter converter = nullptr;
    if (transfer.BeginTransfer("Base", "EveryKind", &converter, true) != SafeReadTransfer::kNotFound)
    {
        TransferScriptFields(transfer, instance, instance->GetClass(), nullptr);
        transfer.EndTransfer();
    }
    reader.End();
}
} // namespace

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    fuzz::SetUpProcess(false);
    SetUpScripting();
    fuzz::InputBytes input(data, size);
    const uint8_t mode = input.TakeByte() % 6;
    TypeTree inputTree;
    if (mode == 2 || mode == 3)
    {
        const size_t treeLength = (size_t(input.TakeByte()) << 8) | input.TakeByte();
        size_t taken = 0;
        const uint8_t* treeBytes = input.Take(treeLength, taken);
        const uint8_t* cursor = treeBytes;
        if (!ReadTypeTree(inputTree, cursor, treeBytes + taken, kBlobFileVersion, mode == 3))
            return 0;
    }
    dynamic_array<uint8_t> bytes;
    bytes.assign(input.Rest(), input.Rest() + input.RestSize());
    brisol::Ref<Game::EveryKind> instance = brisol::New<Game::EveryKind>();
    switch (mode)
    {
    case 0:
        StreamRead<StreamReadTransfer>(bytes, instance.Get());
        StreamRead<StreamReadTransfer>(bytes, brisol::New<Game::NativeForms>().Get());
        break;
    case 1:
        StreamRead<SwappedStreamReadTransfer>(bytes, instance.Get());
        StreamRead<SwappedStreamReadTransfer>(bytes, brisol::New<Game::NativeForms>().Get());
        break;
    case 2:
    case 3:
        SafeRead(bytes, inputTree, mode == 3, instance.Get());
        break;
    default:
        SafeRead(bytes, ClassTree(), mode == 5, instance.Get());
        break;
    }
    return 0;
}
