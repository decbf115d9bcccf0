/*
 * Turns four hash words into script text and looks up a layer's number by its name.
 */
#include "Runtime/Mono/SmallRecordInternalCalls.h"

#include "Runtime/BaseClasses/TagManager.h"
#include "Runtime/Files/Guid.h"
#include "Runtime/Mono/InternalCallConventions.h"

namespace SmallRecordInternalCalls
{

ScriptingStringRef Hash128_Internal_Hash128ToString(uint32_t word0, uint32_t word1, uint32_t word2,
                                                    uint32_t word3)
{
    return ScriptingStringFromNative(Hash128ToStringFromWords(word0, word1, word2, word3));
}

int32_t LayerMask_NameToLayer(brisol::String* layerName)
{
    // The tag manager may be absent, and then the answer is the same -1 that scripts get for an
    // unknown name.
    const TagManager* tags = GetTagManager();
    if (tags == nullptr)
        return -1;
    return tags->StringToLayer(ICallString(layerName).ToUTF8());
}

} // namespace SmallRecordInternalCalls
