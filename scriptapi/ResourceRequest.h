#pragma once

// OrvexEngine.ResourceRequest: a resource loading in the background; its
// asset is looked up by path and type whenever it is read, at once once the
// load is done.

#include "platform/brisol/Type.h"
#include "scriptapi/AsyncOperation.h"
#include "scriptapi/Object.h"

namespace OrvexEngine
{

class ResourceRequest : public AsyncOperation
{
    BRISOL_CLASS(ResourceRequest, AsyncOperation)

public:
    Ref<OrvexEngine::Object> get_asset();

    Ref<brisol::String> m_Path;
    Ref<brisol::Type> m_Type;
};

} // namespace OrvexEngine
