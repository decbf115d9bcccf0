#pragma once

// The native side of OrvexEngine.RectOffset: four integer margins in a record
// the script object owns (made by Init, freed by Cleanup) or borrows from a
// GUI style. A null object or a missing record raises NullReferenceException
// "GetRef", except for Cleanup, which then does nothing.

#include "Runtime/Mono/ScriptingAPI.h"

#include <cstdint>

struct Rectf;

struct RectOffsetRecord
{
    int32_t left = 0;
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;
};

namespace RectOffsetInternalCalls
{

void Init(brisol::Object* self);
// Clears the handle before freeing, so a later call finds no record instead
// of freed memory.
void Cleanup(brisol::Object* self);
int32_t get_left(brisol::Object* self);
void set_left(brisol::Object* self, int32_t value);
int32_t get_right(brisol::Object* self);
void set_right(brisol::Object* self, int32_t value);
int32_t get_top(brisol::Object* self);
void set_top(brisol::Object* self, int32_t value);
int32_t get_bottom(brisol::Object* self);
void set_bottom(brisol::Object* self, int32_t value);
int32_t get_horizontal(brisol::Object* self);
int32_t get_vertical(brisol::Object* self);
// The rectangle shrunk by the margins.
void INTERNAL_CALL_Remove(brisol::Object* self, const Rectf* rect, Rectf* result);

} // namespace RectOffsetInternalCalls
