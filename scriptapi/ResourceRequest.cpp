/*
 * Reading the asset runs Resources::Load again with the path and type that Resources::LoadAsync
 * stored in the request, so both must be set first and no result is cached.
 */
#include "scriptapi/ResourceRequest.h"

#include "scriptapi/Resources.h"

namespace OrvexEngine
{

BRISOL_REGISTER(ResourceRequest, "OrvexEngine", "OrvexEngine")
void ResourceRequest::Bind(brisol::ClassBuilder<ResourceRequest>& c)
{
    c.Field("m_Path", &ResourceRequest::m_Path, brisol::kFieldPrivate);
    c.Field("m_Type", &ResourceRequest::m_Type, brisol::kFieldPrivate);
    c.Method<&ResourceRequest::get_asset>("get_asset");
}

Ref<OrvexEngine::Object> ResourceRequest::get_asset()
{
    return Resources::Load(m_Path, m_Type);
}

} // namespace OrvexEngine
