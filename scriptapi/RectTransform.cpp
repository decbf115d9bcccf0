/*
 * Registers the rect transform and its handler type with the script runtime, and passes a reapply
 * request from the engine on to the event's subscribers.
 */
#include "scriptapi/RectTransform.h"

namespace OrvexEngine
{

BRISOL_REGISTER(RectTransform, "OrvexEngine", "OrvexEngine")
void RectTransform::Bind(brisol::ClassBuilder<RectTransform>& c)
{
    // The engine finds this method by name, so the string must stay as it is.
    c.Method<&RectTransform::SendReapplyDrivenProperties>("SendReapplyDrivenProperties");
}

BRISOL_REGISTER_NAMED(RectTransform::ReapplyDrivenPropertiesHandler, "OrvexEngine", "OrvexEngine",
                      "ReapplyDrivenPropertiesHandler")
void RectTransform::ReapplyDrivenPropertiesHandler::Bind(brisol::ClassBuilder<ReapplyDrivenPropertiesHandler>&) {}

void RectTransform::SendReapplyDrivenProperties(brisol::Ref<RectTransform> driven)
{
    reapplyDrivenProperties.Invoke(driven);
}

} // namespace OrvexEngine
