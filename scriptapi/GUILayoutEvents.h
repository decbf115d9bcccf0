#pragma once

// What the layout asks of the current GUI event. A missing event raises
// NullReferenceException, as any use of it does.

#include <cstdint>

namespace OrvexEngine
{

// The event in which requests are recorded and the tree is laid out.
constexpr int32_t kLayoutEventType = 8;
// An event some control has used: requests neither record nor read.
constexpr int32_t kUsedEventType = 12;

int32_t CurrentEventType();
int32_t CurrentEventRawType();

} // namespace OrvexEngine
