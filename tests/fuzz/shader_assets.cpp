// Material and shader objects read from arbitrary stream bytes. The first
// byte picks the class: even a Material (saved maps, tag map, keywords), odd
// a Shader (source, compressed variant blob and its sizes, dependencies).
#include "FuzzSupport.h"

#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Serialize/ObjectMemoryCopy.h"
#include "Runtime/Shaders/ShaderClassList.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderTags.h"

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    fuzz::SetUpProcess(false);
    static const bool ready = []
    {
        InitializeObjectTables();
        RegisterEngineClasses();
        RegisterShaderClasses();
        BuildClassDerivationMatrix();
        ShaderKeywords::Create();
        InitializeShaderTags();
        return true;
    }();
    (void)ready;
    if (size == 0)
        return 0;
    const int32_t classID = (data[0] & 1) == 0 ? ClassID::Material : ClassID::Shader;
    Object* object = Object::Produce(classID, 0, kMemBaseObject, kCreateObjectFromNonMainThread);
    dynamic_array<uint8_t> bytes;
    bytes.assign(data + 1, data + size);
    ReadObjectFromVector(*object, bytes);
    DeleteObjectUnderLock(object);
    return 0;
}
