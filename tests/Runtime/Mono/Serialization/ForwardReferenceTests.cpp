#include "ScriptFieldTest.h"

#include "Runtime/BaseClasses/CloneObject.h"
#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ObjectPointerTransfer.h"
#include "Runtime/Files/AsyncReadManager.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Mono/Serialization/DeferredScriptReferences.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializedFileWriter.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Transform/Transform.h"
#include "Runtime/VirtualFileSystem/FileSystem.h"
#include "tests/support/MapWriteTarget.h"
#include "tests/support/TemporaryHome.h"

// A behaviour's reference to a behaviour stored after it in the same data
// (a higher local id in a file, a later component in a clone) arrives when
// the referenced behaviour has no script object yet.

namespace
{

class Stranger : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(Stranger, OrvexEngine::MonoBehaviour)
};

class Partner;

// A [Serializable] class nested in a behaviour's field.
class Holder : public brisol::Object
{
    BRISOL_CLASS(Holder, brisol::Object)
public:
    brisol::Ref<Partner> held;
};

class Partner : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(Partner, OrvexEngine::MonoBehaviour)
public:
    brisol::Ref<Partner> partner;
    brisol::Ref<OrvexEngine::Component> component;
    brisol::Ref<brisol::ArrayOf<brisol::Ref<Partner>>> partners;
    brisol::Ref<Stranger> stranger;
    brisol::Ref<Holder> holder;
};

BRISOL_REGISTER(Stranger, "Bilm", "Game")
void Stranger::Bind(brisol::ClassBuilder<Stranger>&) {}

BRISOL_REGISTER(Partner, "Bilm", "Game")
void Partner::Bind(brisol::ClassBuilder<Partner>& c)
{
    c.Field("partner", &Partner::partner)
        .Field("component", &Partner::component)
        .Field("partners", &Partner::partners)
        .Field("stranger", &Partner::stranger)
        .Field("holder", &Partner::holder);
}

BRISOL_REGISTER(Holder, "Bilm", "Game")
void Holder::Bind(brisol::ClassBuilder<Holder>& c)
{
    c.Flags(brisol::kClassSerializable);
    c.Field("held", &Holder::held);
}

Partner& PartnerOf(const MonoBehaviour& behaviour)
{
    return *static_cast<Partner*>(behaviour.GetInstance());
}

brisol::Ref<brisol::ArrayOf<brisol::Ref<Partner>>>
PartnerArray(const std::vector<brisol::Ref<Partner>>& values)
{
    brisol::Ref<brisol::Array> array =
        brisol::NewArray(brisol::ClassOf<brisol::Ref<Partner>>(), values.size());
    for (size_t index = 0; index < values.size(); ++index)
        array->SetObject(index, values[index].GetObject());
    return brisol::Ref<brisol::ArrayOf<brisol::Ref<Partner>>>::FromObject(array.Get());
}

brisol::Object* Slot(const brisol::Ref<brisol::Object>& reference)
{
    return reference.GetObject();
}

class ForwardReferenceTest : public ScriptFieldTest
{
protected:
    static MonoScript* ScriptOf(ScriptingClassPtr klass)
    {
        MonoScript* script = GetMonoManager()->FindScriptByClass(klass);
        return script != nullptr ? script : CreateMonoScriptForClass(klass);
    }

    MonoBehaviour& MakePartner()
    {
        MonoBehaviour* behaviour = MakeNative<MonoBehaviour>();
        behaviour->SetScript(ScriptOf(Partner::StaticClass()));
        EXPECT_TRUE(behaviour->HasLiveInstance());
        return *behaviour;
    }

    // A script object of the class carrying the id only: the data a file
    // holds names an object by id, whether or not it exists yet.
    template <class T>
    static brisol::Ref<T> NamedBy(const ::Object& native)
    {
        brisol::Ref<T> standIn = brisol::New<T>();
        ScriptingObjectSetInstanceID(standIn.Get(), native.GetInstanceID());
        return standIn;
    }

    static dynamic_array<uint8_t> WriteBehaviour(MonoBehaviour& behaviour)
    {
        dynamic_array<uint8_t> bytes;
        MemoryCacheWriter writer(bytes);
        StreamWriteTransfer write;
        write.GetCachedWriter().InitWrite(writer);
        behaviour.Transfer(write);
        EXPECT_TRUE(write.GetCachedWriter().CompleteWriting());
        return bytes;
    }

    static void ReadBehaviour(const dynamic_array<uint8_t>& bytes, MonoBehaviour& behaviour,
                              TransferInstructionFlags flags)
    {
        MemoryCacheReader reader(bytes);
        StreamReadTransfer read(flags);
        read.GetCachedReader().InitRead(reader, 0, bytes.size());
        behaviour.Transfer(read);
        EXPECT_EQ(read.GetCachedReader().End(), bytes.size());
    }
};

// The loader's order: both behaviours are made empty, read in local-id order,
// then woken. The first names the second in every kind of reference field;
// the second names the first, which has its script object when it is read.
TEST_F(ForwardReferenceTest, AReferenceToABehaviourReadLaterResolvesWhenTheLoadWakes)
{
    const TransferInstructionFlags readFlags[] = {kNoTransferInstructionFlags,
                                                  kTransferThreadSafeReferenceLookup};
    for (TransferInstructionFlags flags : readFlags)
    {
        SCOPED_TRACE(flags);
        MonoBehaviour& first = *MakeNative<MonoBehaviour>();
        MonoBehaviour& second = *MakeNative<MonoBehaviour>();

        MonoBehaviour& firstData = MakePartner();
        PartnerOf(firstData).partner = NamedBy<Partner>(second);
        PartnerOf(firstData).component = NamedBy<Partner>(second);
        PartnerOf(firstData).partners = PartnerArray({NamedBy<Partner>(second), NamedBy<Partner>(first)});
        // Of the wrong class for the field: it stays null, as it always did.
        PartnerOf(firstData).stranger = NamedBy<Stranger>(second);
        PartnerOf(firstData).holder = brisol::New<Holder>();
        PartnerOf(firstData).holder->held = NamedBy<Partner>(second);
        MonoBehaviour& secondData = MakePartner();
        PartnerOf(secondData).partner = NamedBy<Partner>(first);

        ReadBehaviour(WriteBehaviour(firstData), first, flags);
        ReadBehaviour(WriteBehaviour(secondData), second, flags);
        EXPECT_EQ(Slot(PartnerOf(second).partner), first.GetInstance());
        first.AwakeFromLoad(kDidLoadFromDisk);
        second.AwakeFromLoad(kDidLoadFromDisk);

        const Partner& loaded = PartnerOf(first);
        EXPECT_EQ(Slot(loaded.partner), second.GetInstance());
        EXPECT_EQ(Slot(loaded.component), second.GetInstance());
        ASSERT_FALSE(loaded.partners.IsNull());
        EXPECT_EQ(loaded.partners->GetObject(0).GetObject(), second.GetInstance());
        EXPECT_EQ(loaded.partners->GetObject(1).GetObject(), first.GetInstance());
        EXPECT_TRUE(loaded.stranger.IsNull());
        ASSERT_FALSE(loaded.holder.IsNull());
        EXPECT_EQ(Slot(loaded.holder->held), second.GetInstance());
        EXPECT_EQ(Slot(PartnerOf(second).partner), first.GetInstance());
    }
}

// A named behaviour that never gets a script object (its script is missing)
// leaves the field null; a field set between the read and the wake keeps the
// value it was set to.
TEST_F(ForwardReferenceTest, AReferenceThatCannotResolveStaysNullAndASetFieldKeepsItsValue)
{
    MonoBehaviour& first = *MakeNative<MonoBehaviour>();
    MonoBehaviour& scriptless = *MakeNative<MonoBehaviour>();
    MonoBehaviour& later = *MakeNative<MonoBehaviour>();
    MonoBehaviour& other = MakePartner();

    MonoBehaviour& firstData = MakePartner();
    PartnerOf(firstData).partner = NamedBy<Partner>(scriptless);
    PartnerOf(firstData).component = NamedBy<Partner>(later);
    ReadBehaviour(WriteBehaviour(firstData), first, kNoTransferInstructionFlags);
    PartnerOf(first).component =
        brisol::Ref<OrvexEngine::Component>(static_cast<OrvexEngine::Component*>(other.GetInstance()));
    later.SetScript(ScriptOf(Partner::StaticClass()));
    first.AwakeFromLoad(kDidLoadFromDisk);

    EXPECT_TRUE(PartnerOf(first).partner.IsNull());
    EXPECT_EQ(Slot(PartnerOf(first).component), other.GetInstance());
}

// Each element of a long array waits on its own: all are filled on wake.
TEST_F(ForwardReferenceTest, EveryElementOfALongArrayOfForwardReferencesIsFilled)
{
    constexpr size_t kCount = 100000;
    MonoBehaviour& first = *MakeNative<MonoBehaviour>();
    MonoBehaviour& second = *MakeNative<MonoBehaviour>();
    MonoBehaviour& firstData = MakePartner();
    PartnerOf(firstData).partners =
        PartnerArray(std::vector<brisol::Ref<Partner>>(kCount, NamedBy<Partner>(second)));
    MonoBehaviour& secondData = MakePartner();

    ReadBehaviour(WriteBehaviour(firstData), first, kNoTransferInstructionFlags);
    ReadBehaviour(WriteBehaviour(secondData), second, kNoTransferInstructionFlags);
    first.AwakeFromLoad(kDidLoadFromDisk);

    const auto& partners = PartnerOf(first).partners;
    ASSERT_FALSE(partners.IsNull());
    ASSERT_EQ(partners->GetLength(), kCount);
    size_t filled = 0;
    for (size_t index = 0; index < kCount; ++index)
        filled += partners->GetObject(index).GetObject() == second.GetInstance() ? 1 : 0;
    EXPECT_EQ(filled, kCount);
}

// The safe reader (data laid out otherwise than the class) reads an array
// apart, then copies it into the array the field already holds when the
// lengths agree: the elements naming a behaviour read later are filled into
// the field's array, not into the copy that is thrown away.
TEST_F(ForwardReferenceTest, AnArrayTheSafeReaderCopiesIntoTheFieldsOwnIsFilledWhenTheLoadWakes)
{
    MonoBehaviour& later = *MakeNative<MonoBehaviour>();
    const brisol::Ref<Partner> data = Make<Partner>();
    data->partners = PartnerArray({NamedBy<Partner>(later), NamedBy<Partner>(later)});
    TypeTree tree;
    GenerateTree(data.Get(), tree);
    const dynamic_array<uint8_t> bytes = Write(data.Get());

    const brisol::Ref<Partner> read = Make<Partner>();
    read->partners = PartnerArray({nullptr, nullptr});
    const brisol::Object* kept = read->partners.GetObject();
    DeferredScriptReferences deferred;
    {
        const ScopedScriptReferenceDeferral reading(deferred, read.Get());
        SafeRead(bytes, tree, read.Get());
    }
    later.SetScript(ScriptOf(Partner::StaticClass()));
    deferred.Resolve();

    ASSERT_EQ(read->partners.GetObject(), kept) << "overwritten in place";
    EXPECT_EQ(read->partners->GetObject(0).GetObject(), later.GetInstance());
    EXPECT_EQ(read->partners->GetObject(1).GetObject(), later.GetInstance());
}

// Instantiate copies a hierarchy's objects one at a time in the order of
// their source ids: the clone of a later behaviour has no script object when
// an earlier one's references are remapped to it.
TEST_F(ForwardReferenceTest, AClonedBehaviourReferencesTheCloneOfALaterBehaviour)
{
    GameObject& source = *static_cast<GameObject*>(
        ::Object::Produce(ClassID::GameObject, 0, kMemBaseObject, kCreateObjectDefault));
    source.AddComponentInternal(static_cast<Component*>(
        ::Object::Produce(ClassID::Transform, 0, kMemBaseObject, kCreateObjectDefault)));
    MonoBehaviour* behaviours[2];
    for (MonoBehaviour*& behaviour : behaviours)
    {
        behaviour = static_cast<MonoBehaviour*>(
            ::Object::Produce(ClassID::MonoBehaviour, 0, kMemBaseObject, kCreateObjectDefault));
        source.AddComponentInternal(behaviour);
        behaviour->SetScript(ScriptOf(Partner::StaticClass()));
        ASSERT_TRUE(behaviour->HasLiveInstance());
    }
    // The one copied first refers to the one copied after it.
    const int firstIndex = behaviours[0]->GetInstanceID() < behaviours[1]->GetInstanceID() ? 0 : 1;
    MonoBehaviour& first = *behaviours[firstIndex];
    MonoBehaviour& second = *behaviours[1 - firstIndex];
    PartnerOf(first).partner = brisol::Ref<Partner>(&PartnerOf(second));
    PartnerOf(first).component = brisol::Ref<OrvexEngine::Component>(&PartnerOf(second));
    PartnerOf(first).partners =
        PartnerArray({brisol::Ref<Partner>(&PartnerOf(second)), brisol::Ref<Partner>(&PartnerOf(first))});
    PartnerOf(second).partner = brisol::Ref<Partner>(&PartnerOf(first));

    GameObject* clone = static_cast<GameObject*>(CloneObject(source));
    ASSERT_NE(clone, nullptr);
    ASSERT_EQ(clone->GetComponentCount(), 3);
    const MonoBehaviour& firstClone = static_cast<MonoBehaviour&>(clone->GetComponentAtIndex(1 + firstIndex));
    const MonoBehaviour& secondClone =
        static_cast<MonoBehaviour&>(clone->GetComponentAtIndex(2 - firstIndex));
    ASSERT_NE(secondClone.GetInstance(), nullptr);
    EXPECT_EQ(Slot(PartnerOf(firstClone).partner), secondClone.GetInstance());
    EXPECT_EQ(Slot(PartnerOf(firstClone).component), secondClone.GetInstance());
    ASSERT_FALSE(PartnerOf(firstClone).partners.IsNull());
    EXPECT_EQ(PartnerOf(firstClone).partners->GetObject(0).GetObject(), secondClone.GetInstance());
    EXPECT_EQ(PartnerOf(firstClone).partners->GetObject(1).GetObject(), firstClone.GetInstance());
    EXPECT_EQ(Slot(PartnerOf(secondClone).partner), firstClone.GetInstance());

    DestroyObjectWithChecks(clone);
    DestroyObjectWithChecks(&source);
}

// The same through the persistent manager: a file holding the script (local
// id 1) and two behaviours, the one at id 2 naming the one at id 5, loaded
// whole, as a scene is.
class ForwardReferenceFileTest : public ForwardReferenceTest
{
protected:
    void SetUp() override
    {
        ForwardReferenceTest::SetUp();
        CreateFileSystem();
        CreateAsyncReadManager();
        InitPersistentManager();
    }
    void TearDown() override
    {
        for (int32_t instanceID : m_Loaded)
            DeleteObjectUnderLock(FindLiveObject(instanceID));
        CleanupPersistentManager();
        DestroyAsyncReadManager();
        DestroyFileSystem();
        ForwardReferenceTest::TearDown();
    }
    MonoBehaviour* LoadedBehaviour(const std::string& path, int64_t localID)
    {
        const int32_t instanceID = GetPersistentManager().GetInstanceIDFromPathAndLocalID(path, localID);
        m_Loaded.push_back(instanceID);
        return static_cast<MonoBehaviour*>(FindLiveObject(instanceID));
    }

    TemporaryFolder m_Folder;
    std::vector<int32_t> m_Loaded;
};

TEST_F(ForwardReferenceFileTest, AWholeFileLoadFillsAReferenceToABehaviourOfAHigherLocalID)
{
    MonoScript* script = ScriptOf(Partner::StaticClass());
    MonoBehaviour& first = MakePartner();
    MonoBehaviour& second = MakePartner();
    PartnerOf(first).partner = brisol::Ref<Partner>(&PartnerOf(second));
    PartnerOf(first).component = brisol::Ref<OrvexEngine::Component>(&PartnerOf(second));
    PartnerOf(second).partner = brisol::Ref<Partner>(&PartnerOf(first));

    const std::string path = m_Folder / "level";
    MapWriteTarget target;
    SerializedFileWriter writer(target);
    writer.AddObject(1, *script);
    writer.AddObject(2, first);
    writer.AddObject(5, second);
    ASSERT_TRUE(writer.WriteToFile(path.c_str()));
    m_Loaded.push_back(GetPersistentManager().GetInstanceIDFromPathAndLocalID(path, 1));

    ASSERT_EQ(GetPersistentManager().ReadWholeFile(path), 0);
    MonoBehaviour* loadedFirst = LoadedBehaviour(path, 2);
    MonoBehaviour* loadedSecond = LoadedBehaviour(path, 5);
    ASSERT_NE(loadedFirst, nullptr);
    ASSERT_NE(loadedSecond, nullptr);
    ASSERT_NE(loadedSecond->GetInstance(), nullptr);
    EXPECT_EQ(Slot(PartnerOf(*loadedFirst).partner), loadedSecond->GetInstance());
    EXPECT_EQ(Slot(PartnerOf(*loadedFirst).component), loadedSecond->GetInstance());
    EXPECT_EQ(Slot(PartnerOf(*loadedSecond).partner), loadedFirst->GetInstance());
}

} // namespace
