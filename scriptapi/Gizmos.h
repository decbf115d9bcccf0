#pragma once

// OrvexEngine.Gizmos: editor-only debug drawing; the player accepts the calls
// and draws nothing.

#include "platform/brisol/Registration.h"
#include "scriptapi/Color.h"
#include "scriptapi/Vector3.h"

namespace OrvexEngine
{

class Gizmos : public brisol::Object
{
    BRISOL_CLASS(Gizmos, brisol::Object)

public:
    static void DrawLine(Vector3 from, Vector3 to);
    static void DrawWireSphere(Vector3 center, float radius);
    static void DrawSphere(Vector3 center, float radius);
    static void DrawWireCube(Vector3 center, Vector3 size);
    static void set_color(Color value);
};

} // namespace OrvexEngine
