#pragma once

#include "DumpWriter.h"

#include "Runtime/Serialize/TypeTreeDataWalker.h"

#include <string>
#include <vector>

// Turns the walk of one object's stored data into fields of a DumpWriter:
// values decoded by their stored type, references as (file id, path id),
// strings as text, byte arrays as hex, other arrays with their counts.
class FieldPrinter : public TypeTreeDataVisitor
{
public:
    FieldPrinter(DumpWriter& out, bool swapped) : m_Out(out), m_Swapped(swapped) {}

    void BeginNode(TypeTreeIterator node) override;
    void EndNode(TypeTreeIterator node) override;
    void BeginArray(TypeTreeIterator node, uint32_t count) override;
    void EndArray(TypeTreeIterator node) override;
    void Leaf(TypeTreeIterator node, uint8_t* bytes) override;

    // Closes what a failed walk left open, so the output stays well-formed.
    void CloseOpenFields();

private:
    enum class Capture
    {
        kNone,
        kString,
        kBytes,
        kReference,
    };
    struct ArrayFrame
    {
        uint32_t sizeNode;
        uint32_t elementNode;
        uint32_t nextElement;
    };

    std::string NameOf(TypeTreeIterator node);
    bool IsArraySize(TypeTreeIterator node) const;
    void Open(TypeTreeIterator node, int64_t count);
    void Close();
    template <class T>
    T Load(const uint8_t* bytes) const;
    void PrintValue(TypeTreeIterator node, const uint8_t* bytes);

    DumpWriter& m_Out;
    bool m_Swapped;
    std::vector<ArrayFrame> m_Arrays;
    int m_OpenFields = 0;

    Capture m_Capture = Capture::kNone;
    uint32_t m_CaptureNode = 0;
    std::string m_CaptureName;
    std::string m_Captured;
    int32_t m_FileID = 0;
    int64_t m_PathID = 0;
};
