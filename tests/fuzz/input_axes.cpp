// Reading an input manager's stored axis table from arbitrary bytes, then a
// frame of axis updates over whatever was read.
#include "FuzzSupport.h"

#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Serialize/ObjectMemoryCopy.h"

namespace
{
InputManager& FuzzedManager()
{
    static InputManager* manager = []
    {
        InitializeObjectTables();
        RegisterEngineClasses();
        RegisterEngineClassOf<InputManager>();
        BuildClassDerivationMatrix();
        return static_cast<InputManager*>(
            Object::Produce(InputManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    }();
    return *manager;
}
} // namespace

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    fuzz::SetUpProcess(false);
    InputManager& input = FuzzedManager();
    dynamic_array<uint8_t> bytes;
    bytes.assign(data, data + size);
    ReadObjectFromVector(input, bytes);
    input.SetKeyState(275, true);
    input.SetJoystickAxis(1, 0, 0.5f);
    input.ProcessInput(0.02f);
    input.InputEndFrame();
    input.ResetInputAxes();
    return 0;
}
