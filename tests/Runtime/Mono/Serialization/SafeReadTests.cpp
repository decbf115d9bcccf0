/*
 * Writes an instance of one script class to bytes, builds the type tree that describes those
 * bytes, and reads them back into an instance of another class through SafeRead. The two classes
 * share field names but differ in field types and order, so the test shows which stored values are
 * converted, which are refused and which fields are left alone. The values set on the target
 * before the read matter as much as the stored ones, since they reveal an untouched field.
 */
#include "ScriptFieldTest.h"

#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Transform/Transform.h"

namespace
{

// A script class as an older version of it was stored ...
class OldLayout : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(OldLayout, OrvexEngine::MonoBehaviour)
public:
    int32_t number = 0;
    int32_t narrow = 0;
    int64_t wide = 0;
    float single = 0;
    int32_t text = 0;
    brisol::Ref<brisol::ArrayOf<int32_t>> values;
    OrvexEngine::Vector2 point{};
    brisol::Ref<OrvexEngine::Component> target;
};

// ... and as it is now.
class NewLayout : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(NewLayout, OrvexEngine::MonoBehaviour)
public:
    // The value 99 differs from the member's initial 0, so it shows both that the constructor ran
    // and that a read without a stored "added" left the field alone.
    void ctor() { added = 99; }
    int32_t added = 0;
    float number = 0;
    uint8_t narrow = 0;
    int32_t wide = 0;
    int32_t single = 0;
    brisol::Ref<brisol::String> text;
    brisol::Ref<brisol::ArrayOf<float>> values;
    OrvexEngine::Vector3 point{};
    brisol::Ref<OrvexEngine::Transform> target;
};

BRISOL_REGISTER(OldLayout, "Bilm", "Game")
void OldLayout::Bind(brisol::ClassBuilder<OldLayout>& c)
{
    c.Field("number", &OldLayout::number).Field("narrow", &OldLayout::narrow).Field("wide", &OldLayout::wide);
    c.Field("single", &OldLayout::single).Field("text", &OldLayout::text).Field("values", &OldLayout::values);
    c.Field("point", &OldLayout::point).Field("target", &OldLayout::target);
}

BRISOL_REGISTER(NewLayout, "Bilm", "Game")
void NewLayout::Bind(brisol::ClassBuilder<NewLayout>& c)
{
    c.Field("added", &NewLayout::added)
        .Field("number", &NewLayout::number)
        .Field("narrow", &NewLayout::narrow);
    c.Field("wide", &NewLayout::wide).Field("single", &NewLayout::single).Field("text", &NewLayout::text);
    c.Field("values", &NewLayout::values)
        .Field("point", &NewLayout::point)
        .Field("target", &NewLayout::target);
}

using SafeReadTest = ScriptFieldTest;

TEST_F(SafeReadTest, AnOlderLayoutIsReadByNameWithConversions)
{
    Transform* native = MakeNative<Transform>();
    brisol::Ref<OldLayout> old = Make<OldLayout>();
    old->number = 7;
    // Does not fit the uint8_t it is read into; the low byte, 0x34, is expected to remain.
    old->narrow = 0x1234;
    old->wide = 5;
    old->single = 2.5f;
    old->text = 3;
    old->values = MakeArray<int32_t>({1, 2, 3, 4, 5});
    old->point = {1, 2};
    old->target = brisol::Ref<OrvexEngine::Component>::FromObject(ScriptingWrapperFor(native).Get());
    const dynamic_array<uint8_t> bytes = Write(old.Get());
    TypeTree stored;
    GenerateTree(old.Get(), stored);

    brisol::Ref<NewLayout> current = brisol::New<NewLayout>();
    // These values differ from the stored ones, so a field that was skipped can be told from one
    // that was converted.
    current->wide = -1;
    current->single = -2;
    current->text = Text("before");
    current->values = MakeArray<float>({9});
    current->point = {0, 0, 6};
    SafeRead(bytes, stored, current.Get());

    EXPECT_EQ(current->added, 99);
    EXPECT_EQ(current->number, 7.0f);
    EXPECT_EQ(current->narrow, 0x34);
    // No conversion is expected from int64_t to int32_t, nor from float to int32_t on the next
    // line: the stored 5 and 2.5 are dropped and the earlier values stay.
    EXPECT_EQ(current->wide, -1);
    EXPECT_EQ(current->single, -2);
    // Unlike the refused numbers, a string whose stored field is an int ends up empty and does not
    // keep "before".
    EXPECT_EQ(TextOf(current->text), "");
    EXPECT_EQ(ArrayValues(current->values), (std::vector<float>{1, 2, 3, 4, 5}));
    EXPECT_EQ(current->point.x, 1);
    EXPECT_EQ(current->point.y, 2);
    // The stored Vector2 has no z, so the 6 set before the read survives while x and y are
    // replaced.
    EXPECT_EQ(current->point.z, 6);
    EXPECT_EQ(ScriptingObjectGetInstanceID(current->target.Get()), native->GetInstanceID());
}

} // namespace
