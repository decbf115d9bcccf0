/*
 * Holds the one installed provider in a class-wide slot; Install replaces it, and Get hands out a
 * pointer without ownership.
 */
#include "game/gameplay/ContentEnvironments.h"

#include "platform/brisol/ClassStatics.h"

namespace Game
{
namespace
{
brisol::ClassStatic<std::shared_ptr<ContentEnvironments>> s_Provider;
} // namespace

ContentEnvironments* ContentEnvironments::Get()
{
    return s_Provider->get();
}

void ContentEnvironments::Install(std::shared_ptr<ContentEnvironments> provider)
{
    s_Provider = std::move(provider);
}
} // namespace Game
