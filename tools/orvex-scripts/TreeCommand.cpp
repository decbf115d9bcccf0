/*
 * Prints the type tree of one script class, a line per node. The class is found by name, an
 * instance is created, and the script field transfer runs over it with a transfer that records
 * nodes in a tree. Either failure returns 1 before anything is written to the output stream.
 */
#include "ScriptsTool.h"

#include "Runtime/Mono/Serialization/TransferScriptFields.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "tools/orvex-dump/TypeTreeLine.h"

int PrintScriptTree(const std::string& className, FILE* out)
{
    ScriptingClassPtr klass = FindScriptClass(className);
    if (klass == nullptr)
    {
        std::fprintf(stderr, "orvex-scripts: no script class named '%s'\n", className.c_str());
        return 1;
    }
    // An object of the class without its constructor: the plan only needs
    // somewhere to describe.
    ScriptingObjectRef instance = ScriptingObjectNew(klass);
    if (instance.IsNull())
    {
        std::fprintf(stderr, "orvex-scripts: '%s' has no objects (abstract or an interface)\n",
                     className.c_str());
        return 1;
    }
    TypeTree tree;
    TypeTreeGenTransfer transfer(tree, kNoTransferInstructionFlags, nullptr, 0);
    // The root node has to be open while the fields are transferred so that they land beneath it;
    // EndTransfer closes it.
    transfer.BeginTransfer("Base", ScriptingClassGetName(klass), nullptr, kNoTransferMetaFlags);
    TransferScriptFields(transfer, instance.Get(), klass, nullptr);
    transfer.EndTransfer();
    for (uint32_t index = 0; index < tree.NodeCount(); ++index)
        std::fprintf(out, "%s\n", TypeTreeLine(tree, index).c_str());
    return 0;
}
