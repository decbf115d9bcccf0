#include "ScriptFieldTest.h"

#include "Runtime/Serialize/PPtrRemapTransfer.h"

namespace
{

class Holder;

// A nested class whose callbacks drop everything its holder is walking: the
// list and the array it is an element of, and the nested object it may be;
// then they may throw.
class Meddler : public brisol::Object, public OrvexEngine::ISerializationCallbackReceiver
{
    BRISOL_CLASS(Meddler, brisol::Object)
public:
    void OnBeforeSerialize() override { Meddle(); }
    void OnAfterDeserialize() override { Meddle(); }
    void Meddle();
    int32_t value = 0;
    brisol::Ref<brisol::String> label;
    static inline Holder* s_Holder = nullptr;
    static inline bool s_Throw = false;
};

class Holder : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(Holder, OrvexEngine::MonoBehaviour)
public:
    brisol::Ref<brisol::List<brisol::Ref<Meddler>>> items;
    brisol::Ref<brisol::ArrayOf<brisol::Ref<Meddler>>> array;
    brisol::Ref<Meddler> child;
    int32_t tail = 0;
};

BRISOL_REGISTER(Meddler, "Bilm", "Game")
void Meddler::Bind(brisol::ClassBuilder<Meddler>& c)
{
    c.Flags(brisol::kClassSerializable);
    c.Interface<OrvexEngine::ISerializationCallbackReceiver>();
    c.Field("value", &Meddler::value).Field("label", &Meddler::label);
    c.Method<&Meddler::OnBeforeSerialize>("OnBeforeSerialize");
    c.Method<&Meddler::OnAfterDeserialize>("OnAfterDeserialize");
}

BRISOL_REGISTER(Holder, "Bilm", "Game")
void Holder::Bind(brisol::ClassBuilder<Holder>& c)
{
    c.Field("items", &Holder::items).Field("array", &Holder::array).Field("child", &Holder::child);
    c.Field("tail", &Holder::tail);
}

void Meddler::Meddle()
{
    label = nullptr;
    if (s_Holder == nullptr)
        return;
    s_Holder->items = nullptr;
    s_Holder->array = nullptr;
    s_Holder->child = nullptr;
    if (s_Throw)
        brisol::RaiseNullReferenceOnAccess();
}

brisol::Ref<Meddler> MakeMeddler(int32_t value)
{
    brisol::Ref<Meddler> meddler = brisol::New<Meddler>();
    meddler->value = value;
    meddler->label = Text("label");
    return meddler;
}

brisol::Ref<Holder> MakeHolder()
{
    brisol::Ref<Holder> holder = brisol::New<Holder>();
    holder->items = brisol::New<brisol::List<brisol::Ref<Meddler>>>();
    for (int32_t value = 1; value <= 3; ++value)
        holder->items->Add(MakeMeddler(value));
    brisol::Ref<brisol::Array> array = brisol::NewArray(Meddler::StaticClass(), 2);
    holder->array = brisol::Ref<brisol::ArrayOf<brisol::Ref<Meddler>>>::FromObject(array.Get());
    holder->child = MakeMeddler(9);
    holder->tail = 77;
    return holder;
}

class IdentityIDs : public GenerateIDFunctor
{
public:
    int32_t GenerateInstanceID(int32_t instanceID, TransferMetaFlags) override { return instanceID; }
};

class MeddlingCallbackTest : public ScriptFieldTest
{
protected:
    void TearDown() override
    {
        Meddler::s_Holder = nullptr;
        Meddler::s_Throw = false;
        ScriptFieldTest::TearDown();
    }
};

// Callbacks that drop the containers being walked, and throw, leave every
// transfer with the objects it started on: nothing is freed under it, and the
// stream stays whole (the tail field is found where it was written).
TEST_F(MeddlingCallbackTest, CallbacksDroppingTheContainersBeingWalkedLeaveEveryTransferWhole)
{
    for (bool throws : {false, true})
    {
        SCOPED_TRACE(throws ? "throwing" : "returning");
        Meddler::s_Throw = throws;
        brisol::Ref<Holder> source = MakeHolder();
        Meddler::s_Holder = source.Get();
        const dynamic_array<uint8_t> bytes = Write(source.Get());
        // The first element's callback dropped them all.
        EXPECT_TRUE(source->items.IsNull() && source->array.IsNull() && source->child.IsNull());
        TypeTree tree;
        GenerateTree(source.Get(), tree);

        for (int kind = 0; kind < 4; ++kind)
        {
            SCOPED_TRACE(kind);
            brisol::Ref<Holder> target = MakeHolder();
            target->tail = 0;
            Meddler::s_Holder = target.Get();
            if (kind == 0)
                EXPECT_EQ(Read(bytes, target.Get()), bytes.size());
            else if (kind == 1)
                SafeRead(bytes, tree, target.Get());
            else if (kind == 2)
                Write(target.Get());
            else
            {
                IdentityIDs identity;
                PPtrRemapTransfer transfer(kNoTransferInstructionFlags, true);
                transfer.SetGenerateIDFunctor(&identity);
                TransferScriptFields(transfer, target.Get(), target->GetClass(), nullptr);
            }
            Meddler::s_Holder = nullptr;
            // The reads find the tail where it was written; the others leave it.
            EXPECT_EQ(target->tail, kind < 2 ? 77 : 0);
        }
    }
}

} // namespace
