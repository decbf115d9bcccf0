#pragma once

// The native side of OrvexEngine.Gizmos. Gizmos are drawn only by an editor,
// so in the player every call accepts its arguments and does nothing.

struct ColorRGBAf;
struct Vector3f;

namespace GizmosInternalCalls
{

void INTERNAL_CALL_DrawLine(const Vector3f* from, const Vector3f* to);
void INTERNAL_CALL_DrawWireSphere(const Vector3f* center, float radius);
void INTERNAL_CALL_DrawSphere(const Vector3f* center, float radius);
void INTERNAL_CALL_DrawWireCube(const Vector3f* center, const Vector3f* size);
void INTERNAL_set_color(const ColorRGBAf* color);

} // namespace GizmosInternalCalls
