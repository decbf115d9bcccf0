/*
 * Every body is empty: the pointers are never read and the colour is not kept for later calls.
 */
#include "Runtime/Camera/GizmosInternalCalls.h"

namespace GizmosInternalCalls
{

void INTERNAL_CALL_DrawLine(const Vector3f*, const Vector3f*) {}

void INTERNAL_CALL_DrawWireSphere(const Vector3f*, float) {}

void INTERNAL_CALL_DrawSphere(const Vector3f*, float) {}

void INTERNAL_CALL_DrawWireCube(const Vector3f*, const Vector3f*) {}

void INTERNAL_set_color(const ColorRGBAf*) {}

} // namespace GizmosInternalCalls
