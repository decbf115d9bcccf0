#pragma once

// The native side of the scripts' BitStream: each call reads or writes one
// value through the packer the script object's handle names, by the
// packer's direction and delta rules. A script object without a handle (one
// a script made itself, or one whose callback has returned) raises
// NullReferenceException "CHECK_PTR".

#include "Runtime/Mono/ScriptingAPI.h"
#include "Runtime/Networking/ScriptNetworkValues.h"

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"

#include <cstdint>

class StatePacker;

// A BitStream script object over the packer, for one serialization callback;
// null when the engine assembly has no BitStream class.
ScriptingObjectRef NewScriptBitStream(StatePacker& packer);
// Called once the callback returns: a script that kept the object gets
// "CHECK_PTR" instead of a packer that is gone.
void DetachScriptBitStream(brisol::Object* stream);

// A bool carried in an int32: any nonzero value travels as true; 0 or 1 is
// written back.
void BitStreamSerializeBool(brisol::Object* self, int32_t* value);
// The low byte of the character travels.
void BitStreamSerializeChar(brisol::Object* self, char16_t* value);
void BitStreamSerializeShort(brisol::Object* self, int16_t* value);
void BitStreamSerializeInt(brisol::Object* self, int32_t* value);
void BitStreamSerializeFloat(brisol::Object* self, float* value, float maxDelta);
void BitStreamSerializeQuaternion(brisol::Object* self, Quaternionf* value, float maxDelta);
void BitStreamSerializeVector3(brisol::Object* self, Vector3f* value, float maxDelta);
void BitStreamSerializeViewID(brisol::Object* self, ScriptNetworkViewID* value);
// Writing sends the string's UTF-8 text; reading replaces the string with a
// new one of exactly the bytes read.
void BitStreamSerializeString(brisol::Object* self, brisol::Ref<brisol::String>* value);
bool BitStreamGetIsReading(brisol::Object* self);
bool BitStreamGetIsWriting(brisol::Object* self);
