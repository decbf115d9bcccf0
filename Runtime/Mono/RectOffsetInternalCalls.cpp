/*
 * Gives scripts access to a native record of four margins, reached through the handle stored in
 * the script object. Init must run before the accessors on an object that owns its record, and
 * Cleanup ends that ownership. The getters and setters work directly on the record, while the sums
 * and the shrunken rectangle are computed afresh on each call, so no derived value can go stale.
 */
#include "Runtime/Mono/RectOffsetInternalCalls.h"

#include "Runtime/Math/Rectf.h"
#include "Runtime/Mono/InternalCallConventions.h"

namespace RectOffsetInternalCalls
{

namespace
{

// Returns a reference into the record itself, so a setter's assignment changes the stored margin.
// The reference must not be kept past Cleanup, which frees an owned record.
RectOffsetRecord& RecordOf(brisol::Object* self)
{
    return *ScriptingObjectToNativeHandle<RectOffsetRecord>(self);
}

// Script integers wrap instead of overflowing.
int32_t WrappingSum(int32_t a, int32_t b)
{
    // Signed overflow is undefined in C++, while unsigned addition wraps. For example, 2147483647
    // + 1 becomes 2147483648 unsigned, which converts back to -2147483648. Negative margins work
    // too: -3 + 5 gives 2.
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

} // namespace

void Init(brisol::Object* self)
{
    // Allocated with plain new to match the delete in Cleanup. The record's initialisers start all
    // four margins at zero.
    ScriptingObjectToHandleObject(self).m_NativeHandle = new RectOffsetRecord();
}

void Cleanup(brisol::Object* self)
{
    // Deleting a null pointer does nothing, so an object without a record needs no test here.
    delete ScriptingObjectTakeNativeHandle<RectOffsetRecord>(self);
}

int32_t get_left(brisol::Object* self)
{
    return RecordOf(self).left;
}
void set_left(brisol::Object* self, int32_t value)
{
    RecordOf(self).left = value;
}
int32_t get_right(brisol::Object* self)
{
    return RecordOf(self).right;
}
void set_right(brisol::Object* self, int32_t value)
{
    RecordOf(self).right = value;
}
int32_t get_top(brisol::Object* self)
{
    return RecordOf(self).top;
}
void set_top(brisol::Object* self, int32_t value)
{
    RecordOf(self).top = value;
}
int32_t get_bottom(brisol::Object* self)
{
    return RecordOf(self).bottom;
}
void set_bottom(brisol::Object* self, int32_t value)
{
    RecordOf(self).bottom = value;
}

int32_t get_horizontal(brisol::Object* self)
{
    const RectOffsetRecord& record = RecordOf(self);
    // Left 3 and right 5 give 8. The sum wraps on overflow, unlike the float arithmetic in
    // INTERNAL_CALL_Remove.
    return WrappingSum(record.left, record.right);
}

int32_t get_vertical(brisol::Object* self)
{
    const RectOffsetRecord& record = RecordOf(self);
    return WrappingSum(record.top, record.bottom);
}

void INTERNAL_CALL_Remove(brisol::Object* self, const Rectf* rect, Rectf* result)
{
    // With left 3, right 5, top 2 and bottom 4, the rectangle (10, 20, 100, 50) becomes (13, 22,
    // 92, 44). The size is not clamped: width 6 with left 4 and right 5 gives -3. Each margin is
    // converted to float before it is used, so large margins cannot overflow an integer sum here.
    // The new rectangle is complete before it is assigned, so rect and result may point to the
    // same one.
    const RectOffsetRecord& record = RecordOf(self);
    *result = Rectf{rect->x + float(record.left), rect->y + float(record.top),
                    rect->width - float(record.left) - float(record.right),
                    rect->height - float(record.top) - float(record.bottom)};
}

} // namespace RectOffsetInternalCalls
