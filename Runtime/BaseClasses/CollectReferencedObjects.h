#pragma once

#include "Runtime/Serialize/PPtrRemapTransfer.h"

#include <cstdint>
#include <set>
#include <vector>

class Object;

// Gathers every object reachable from a start object through strong
// references (fields whose flags, or those of a field around them, carry
// kMetaStrongReference). Objects not in memory are loaded from their files;
// ids that name nothing are left out. It never changes a reference.
class IDCollectorFunctor : public GenerateIDFunctor
{
public:
    explicit IDCollectorFunctor(std::set<int32_t>& instanceIDs) : m_InstanceIDs(instanceIDs) {}

    int32_t GenerateInstanceID(int32_t instanceID, TransferMetaFlags metaFlags) override;
    // Walks the references of every object collected and not yet walked. The
    // walk is a work list rather than nested passes, so a long chain of
    // references cannot exhaust the stack.
    void WalkPending();

private:
    std::set<int32_t>& m_InstanceIDs;
    std::vector<int32_t> m_Pending;
};

// Adds the object's id, and the ids of everything it reaches through strong
// references, to the set.
void CollectReferencedObjects(Object& object, std::set<int32_t>& instanceIDs);
