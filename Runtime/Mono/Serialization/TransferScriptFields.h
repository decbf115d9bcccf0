#pragma once

// The entry of script-field serialization: a script component (or scriptable
// object) hands its script instance to the overload of the transfer kind
// after its own fields. The class's plans come from the plan cache its
// MonoScriptCache holds; without one a plan is built for the call.

#include "Runtime/Mono/Serialization/ScriptFieldPlanCache.h"

class StreamWriteTransfer;
class StreamReadTransfer;
class SwappedStreamReadTransfer;
class PPtrRemapTransfer;
class TypeTreeGenTransfer;
class SafeReadTransfer;

void TransferScriptFields(StreamWriteTransfer& transfer, brisol::Object* instance, ScriptingClassPtr klass,
                          ScriptFieldPlanCacheWord* cacheWord);
void TransferScriptFields(StreamReadTransfer& transfer, brisol::Object* instance, ScriptingClassPtr klass,
                          ScriptFieldPlanCacheWord* cacheWord);
// Always through a plan built for the call: files of the other byte order
// are rare.
void TransferScriptFields(SwappedStreamReadTransfer& transfer, brisol::Object* instance,
                          ScriptingClassPtr klass, ScriptFieldPlanCacheWord* cacheWord);
void TransferScriptFields(PPtrRemapTransfer& transfer, brisol::Object* instance, ScriptingClassPtr klass,
                          ScriptFieldPlanCacheWord* cacheWord);
// Also gives the transfer the instance's memory, whose field offsets the
// tree records.
void TransferScriptFields(TypeTreeGenTransfer& transfer, brisol::Object* instance, ScriptingClassPtr klass,
                          ScriptFieldPlanCacheWord* cacheWord);
// Called with the stored root open: renamed fields are looked up under the
// script class's name while the plan runs.
void TransferScriptFields(SafeReadTransfer& transfer, brisol::Object* instance, ScriptingClassPtr klass,
                          ScriptFieldPlanCacheWord* cacheWord);
