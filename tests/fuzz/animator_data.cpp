// An animator as scene files hand it over. The first byte's low bits pick
// the reader (plain, byte-swapped, or the safe reader with the class's own
// tree), bit 6 an older stored version for the safe reader (one that kept
// the update mode as a bool), and bit 7 whether the rest replaces the record
// or is laid over (xor) the bytes the class writes of itself. The read
// animator then joins an active game object with a child, binds whatever its
// references reach, runs both update passes once and is destroyed.
#include "FuzzSupport.h"

#include "Runtime/Animation/AnimationClassList.h"
#include "Runtime/Animator/Animator.h"
#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Director/DirectorManager.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Transform/RuntimeSceneManager.h"
#include "Runtime/Transform/Transform.h"

#include <vector>

namespace
{
// Turns one fuzz input into an Animator and drives it through loading, binding and updating. World
// sets up the class and message tables, an empty scene and the director once, and later inputs
// share them, so the objects an input makes are destroyed before it returns. Read chooses the
// bytes and hands them to StreamRead or SafeRead, which run the object's own Transfer. The
// animator is filled first and only then attached to a game object and awakened.
struct World
{
    World()
    {
        InitializeObjectTables();
        RegisterEngineClasses();
        RegisterAnimationClasses();
        BuildClassDerivationMatrix();
        RegisterMessageIdentifiers();
        InitializeMessageHandlers();
        RunClassInitCallbacks();
        BuildMessageHandlerTable();
        RunClassPostInitCallbacks();
        GetRuntimeSceneManager().CreateAndActivateEmptyScene();
        DirectorManager::Create();
    }
};

// Reset runs before the caller sees the object, so a record that Write takes from it holds the
// state Reset leaves.
template <class T>
T& Produce()
{
    T& object = *static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    object.Reset();
    return object;
}

// A null parent leaves the object at the top level. Its transform is attached and parented before
// Activate runs.
GameObject& MakeObject(Transform* parent)
{
    GameObject& gameObject = Produce<GameObject>();
    Transform& transform = Produce<Transform>();
    gameObject.AddComponentInternal(&transform);
    if (parent != nullptr)
        transform.SetParent(parent, Transform::kDisableTransformMessage);
    gameObject.Activate();
    return gameObject;
}

void Write(Object& object, dynamic_array<uint8_t>& bytes)
{
    MemoryCacheWriter provider(bytes);
    StreamWriteTransfer transfer;
    transfer.GetCachedWriter().InitWrite(provider);
    object.Transfer(transfer);
    transfer.GetCachedWriter().CompleteWriting();
}

// Kind alone settles how the bytes are interpreted; the range read is the whole array in either
// case.
template <class Kind>
void StreamRead(Object& object, const dynamic_array<uint8_t>& bytes)
{
    MemoryCacheReader provider(bytes);
    Kind transfer(0, kMemBaseObject);
    transfer.GetCachedReader().InitRead(provider, 0, bytes.size());
    object.Transfer(transfer);
    transfer.GetCachedReader().End();
}

void SafeRead(Object& object, const dynamic_array<uint8_t>& bytes, int olderVersion)
{
    TypeTree tree;
    GenerateTypeTree(object, tree, 0);
    // Zero keeps the generated version. Otherwise only the root node's version changes, while the
    // tree's fields stay those of the current class.
    if (olderVersion != 0)
        tree.GetNode(tree.Root().GetIndex()).m_Version = static_cast<int16_t>(olderVersion);
    SafeReadTransfer transfer;
    CachedReader& reader = transfer.SetupForReading(tree.Root(), 0, bytes.size(), 0, kMemTempAlloc);
    MemoryCacheReader provider(bytes);
    reader.InitRead(provider, 0, bytes.size());
    // When the root is not found, Transfer is skipped and the object keeps its earlier state; the
    // reader is still ended below.
    if (transfer.BeginTransfer("Base", object.GetClassName(), nullptr, true) != SafeReadTransfer::kNotFound)
    {
        object.Transfer(transfer);
        transfer.EndTransfer();
    }
    reader.End();
}

void Read(Object& object, uint8_t how, fuzz::InputBytes& input)
{
    // With bit 6 set, one more input byte is used up whichever reader is picked, though only
    // SafeRead uses the result. A byte of 5 gives 1 + 5 % 2 = 2.
    const int olderVersion = (how & 0x40) != 0 ? 1 + input.TakeByte() % 2 : 0;
    dynamic_array<uint8_t> bytes;
    if ((how & 0x80) != 0)
    {
        Write(object, bytes);
        // The shorter side ends the loop: three remaining input bytes alter the first three of the
        // record, and a zero byte leaves its counterpart unchanged.
        for (size_t i = 0; i < bytes.size() && i < input.RestSize(); ++i)
            bytes[i] ^= input.Rest()[i];
    }
    else
    {
        bytes.assign(input.Rest(), input.Rest() + input.RestSize());
    }
    // Low bits of 3 wrap to 0, so the plain reader gets two of the four values. For example, 0x82
    // picks the safe reader over an xored record.
    switch ((how & 3) % 3)
    {
    case 0:
        StreamRead<StreamReadTransfer>(object, bytes);
        break;
    case 1:
        StreamRead<SwappedStreamReadTransfer>(object, bytes);
        break;
    default:
        SafeRead(object, bytes, olderVersion);
        break;
    }
}
} // namespace

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    fuzz::SetUpProcess(false);
    static World world;
    fuzz::InputBytes input(data, size);
    // An empty input yields 0 here, which means a plain read of no bytes.
    const uint8_t how = input.TakeByte();
    Animator& animator = Produce<Animator>();
    Read(animator, how, input);
    animator.CheckConsistency();

    GameObject& root = MakeObject(nullptr);
    GameObject& child = MakeObject(&root.GetTransform());
    root.AddComponentInternal(&animator);
    animator.AwakeFromLoad(kDidLoadFromDisk);
    animator.EnsureBound();
    // Built after EnsureBound, because the entry captures the root playable as it is at this
    // moment.
    std::vector<DirectorEntry> entries{DirectorEntry{nullptr, &animator, 0, animator.GetRootPlayable(), 0}};
    Animator::UpdateAnimators(entries, true, true, true);

    // The child goes before its parent, so its reference is still valid when it is used.
    DestroyObjectWithChecks(&child);
    DestroyObjectWithChecks(&root);
    GetDirectorManager().RunStage(3);
    return 0;
}
