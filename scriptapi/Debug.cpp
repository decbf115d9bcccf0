#include "scriptapi/Debug.h"

#include "platform/brisol/ClassStatics.h"
#include "scriptapi/DebugLogHandler.h"
#include "scriptapi/InternalCall.h"

namespace OrvexEngine
{

namespace
{
brisol::ClassStatic<brisol::Ref<Logger>> s_DefaultLogger;
} // namespace

BRISOL_REGISTER(Debug, "OrvexEngine", "OrvexEngine")
void Debug::Bind(brisol::ClassBuilder<Debug>& c)
{
    c.StaticConstructor(&Debug::StaticConstructor);
    c.Method<&Debug::get_logger>("get_logger");
    c.Method<&Debug::Log>("Log");
    c.Method<static_cast<void (*)(brisol::Ref<brisol::Object>)>(&Debug::LogWarning)>("LogWarning");
    c.Method<static_cast<void (*)(brisol::Ref<brisol::Object>, brisol::Ref<brisol::Object>)>(
        &Debug::LogWarning)>("LogWarning");
    c.Method<static_cast<void (*)(brisol::Ref<brisol::Object>)>(&Debug::LogError)>("LogError");
    c.Method<static_cast<void (*)(brisol::Ref<brisol::Object>, brisol::Ref<brisol::Object>)>(
        &Debug::LogError)>("LogError");
    c.Method<&Debug::DrawLine>("DrawLine");
    c.Method<&Debug::Break>("Break");
    c.Method<&Debug::get_isDebugBuild>("get_isDebugBuild");
}

void Debug::StaticConstructor()
{
    s_DefaultLogger = brisol::New<Logger>(brisol::Ref<ILogHandler>(brisol::New<DebugLogHandler>()));
}

brisol::Ref<ILogger> Debug::get_logger()
{
    StaticClass()->EnsureStaticInitialized();
    return brisol::Ref<ILogger>(*s_DefaultLogger);
}

void Debug::Log(brisol::Ref<brisol::Object> message)
{
    get_logger()->Log(kScriptLogLog, std::move(message));
}

void Debug::LogWarning(brisol::Ref<brisol::Object> message)
{
    get_logger()->Log(kScriptLogWarning, std::move(message));
}

void Debug::LogWarning(brisol::Ref<brisol::Object> message, brisol::Ref<brisol::Object> context)
{
    get_logger()->Log(kScriptLogWarning, std::move(message), std::move(context));
}

void Debug::LogError(brisol::Ref<brisol::Object> message)
{
    get_logger()->Log(kScriptLogError, std::move(message));
}

void Debug::LogError(brisol::Ref<brisol::Object> message, brisol::Ref<brisol::Object> context)
{
    get_logger()->Log(kScriptLogError, std::move(message), std::move(context));
}

void Debug::DrawLine(Vector3 start, Vector3 end, Color color)
{
    INTERNAL_CALL_DrawLine(&start, &end, &color, 0.0f, true);
}

void Debug::INTERNAL_CALL_DrawLine(Vector3* start, Vector3* end, Color* color, float duration, bool depthTest)
{
    static InternalCall<void(Vector3*, Vector3*, Color*, float, int32_t)> icall{
        "OrvexEngine.Debug::INTERNAL_CALL_DrawLine(OrvexEngine.Vector3&,OrvexEngine.Vector3&,OrvexEngine."
        "Color&,"
        "System.Single,System.Boolean)"};
    icall(start, end, color, duration, depthTest ? 1 : 0);
}

void Debug::Break()
{
    static InternalCall<void()> icall{"OrvexEngine.Debug::Break()"};
    icall();
}

bool Debug::get_isDebugBuild()
{
    static InternalCall<int32_t()> icall{"OrvexEngine.Debug::get_isDebugBuild()"};
    return icall() != 0;
}

} // namespace OrvexEngine
