#pragma once

// OrvexEngine.Debug: scripts' logging entry. It logs nothing itself: every
// message goes to the default logger (a Logger over a DebugLogHandler, made
// by the class's static constructor), which filters it by type.

#include "platform/brisol/Ref.h"
#include "platform/brisol/Registration.h"
#include "scriptapi/Color.h"
#include "scriptapi/Logger.h"
#include "scriptapi/Vector3.h"

namespace OrvexEngine
{

class Debug : public brisol::Object
{
    BRISOL_CLASS(Debug, brisol::Object)

public:
    static brisol::Ref<ILogger> get_logger();

    // Plain message (3), warning (2) and error (0); a null message reads as
    // the logger's fixed text for null.
    static void Log(brisol::Ref<brisol::Object> message);
    static void LogWarning(brisol::Ref<brisol::Object> message);
    static void LogWarning(brisol::Ref<brisol::Object> message, brisol::Ref<brisol::Object> context);
    static void LogError(brisol::Ref<brisol::Object> message);
    static void LogError(brisol::Ref<brisol::Object> message, brisol::Ref<brisol::Object> context);

    // For 0 seconds with depth testing. A player draws no debug lines.
    static void DrawLine(Vector3 start, Vector3 end, Color color);
    static void Break();
    static bool get_isDebugBuild();

private:
    static void StaticConstructor();
    static void INTERNAL_CALL_DrawLine(Vector3* start, Vector3* end, Color* color, float duration,
                                       bool depthTest);
};

} // namespace OrvexEngine
