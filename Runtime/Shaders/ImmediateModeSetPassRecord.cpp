#include "Runtime/Shaders/ImmediateModeSetPassRecord.h"

#include "Runtime/Shaders/Shader.h"

ImmediateModeSetPassRecord& GetImmediateModeSetPassRecord()
{
    static ImmediateModeSetPassRecord record;
    return record;
}

void RecordScriptSetPass(const Shader* shader, const BindingSlotSet* channels)
{
    ImmediateModeSetPassRecord& record = GetImmediateModeSetPassRecord();
    record.shaderInstanceID = shader != nullptr ? shader->GetInstanceID() : 0;
    record.channels = channels;
}

void ForgetScriptSetPassChannels(const Shader& shader)
{
    ImmediateModeSetPassRecord& record = GetImmediateModeSetPassRecord();
    if (record.shaderInstanceID == shader.GetInstanceID())
        record.channels = nullptr;
}
