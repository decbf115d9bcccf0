/*
 * Reads the current event afresh on each call and returns its type or raw type as a plain integer.
 */
#include "scriptapi/GUILayoutEvents.h"

#include "scriptapi/Event.h"

namespace OrvexEngine
{

int32_t CurrentEventType()
{
    return static_cast<int32_t>(Event::get_current()->get_type());
}

int32_t CurrentEventRawType()
{
    return static_cast<int32_t>(Event::get_current()->get_rawType());
}

} // namespace OrvexEngine
