/*
 * Turns the callbacks of a type tree walk into DumpWriter calls. Plain structures and arrays open
 * a field that is closed when the walk leaves them, while the contents of strings, references and
 * byte arrays are gathered leaf by leaf in a single capture and written at their end. A stack of
 * array frames, kept up during captures too, tells an array's size leaf from its elements and
 * numbers the elements. The callbacks must come properly nested, since an end undoes the latest
 * begin.
 */
#include "FieldPrinter.h"

#include "Runtime/Serialize/SwapEndianBytes.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{
bool IsOneByteLeaf(TypeTreeIterator node)
{
    return !node.IsNull() && node.FirstChild().IsNull() && node.GetNode().m_IsArray == 0 &&
           node.GetNode().m_ByteSize == 1;
}

// An array node's first child is its size, the next one its element. Without children the null
// size is handed back, which IsOneByteLeaf answers with false.
TypeTreeIterator ArrayElement(TypeTreeIterator array)
{
    const TypeTreeIterator size = array.FirstChild();
    return size.IsNull() ? size : size.Next();
}

bool IsLeafNamed(TypeTreeIterator node, const char* name)
{
    return !node.IsNull() && node.FirstChild().IsNull() && node.GetNode().m_IsArray == 0 &&
           std::strcmp(node.GetName(), name) == 0;
}

// Text is captured only in exactly this shape: one child, an array of
// one-byte leaves. Anything more is printed as the structure it is.
bool IsStringShape(TypeTreeIterator node)
{
    const TypeTreeIterator array = node.FirstChild();
    return std::strcmp(node.GetType(), "string") == 0 && !array.IsNull() && array.Next().IsNull() &&
           array.GetNode().m_IsArray != 0 && IsOneByteLeaf(ArrayElement(array));
}

// A reference is captured only in exactly this shape: a 4-byte m_FileID leaf
// and a 4- or 8-byte m_PathID leaf, and nothing else.
bool IsReferenceShape(TypeTreeIterator node)
{
    if (std::strncmp(node.GetType(), "PPtr<", 5) != 0)
        return false;
    const TypeTreeIterator file = node.FirstChild();
    const TypeTreeIterator path = file.IsNull() ? file : file.Next();
    return IsLeafNamed(file, "m_FileID") && file.GetNode().m_ByteSize == 4 && IsLeafNamed(path, "m_PathID") &&
           (path.GetNode().m_ByteSize == 4 || path.GetNode().m_ByteSize == 8) && path.Next().IsNull();
}

bool Is(const char* type, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (std::strcmp(type, name) == 0)
            return true;
    return false;
}

std::string Hex(const uint8_t* bytes, size_t count)
{
    std::string text;
    char pair[3];
    for (size_t i = 0; i < count; ++i)
    {
        std::snprintf(pair, sizeof(pair), "%02x", bytes[i]);
        text += pair;
    }
    return text;
}

template <class T>
std::string FloatText(T value, const char* format)
{
    char text[48];
    std::snprintf(text, sizeof(text), format, static_cast<double>(value));
    return text;
}
} // namespace

// Copied, because the address need not be aligned for T.
template <class T>
T FieldPrinter::Load(const uint8_t* bytes) const
{
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    if (m_Swapped)
        SwapEndianBytes(value);
    return value;
}

// Naming an element uses up its index: the first call gives "[0]", the next "[1]". Call it once
// for each element written.
std::string FieldPrinter::NameOf(TypeTreeIterator node)
{
    if (!m_Arrays.empty() && m_Arrays.back().elementNode == node.GetIndex())
        return "[" + std::to_string(m_Arrays.back().nextElement++) + "]";
    return node.GetName();
}

bool FieldPrinter::IsArraySize(TypeTreeIterator node) const
{
    return !m_Arrays.empty() && m_Arrays.back().sizeNode == node.GetIndex();
}

void FieldPrinter::Open(TypeTreeIterator node, int64_t count)
{
    m_Out.BeginField(NameOf(node), node.GetType(), count);
    ++m_OpenFields;
}

void FieldPrinter::Close()
{
    m_Out.EndField();
    --m_OpenFields;
}

// An unfinished capture is dropped, as its text is partial. It needs no close of its own, because
// only fields opened through Open are counted.
void FieldPrinter::CloseOpenFields()
{
    m_Capture = Capture::kNone;
    while (m_OpenFields > 0)
        Close();
}

void FieldPrinter::BeginNode(TypeTreeIterator node)
{
    // Returning before any NameOf call keeps captured nodes from using up element indexes.
    if (m_Capture != Capture::kNone)
        return;
    if (IsStringShape(node))
    {
        m_Capture = Capture::kString;
    }
    else if (IsReferenceShape(node))
    {
        m_Capture = Capture::kReference;
        m_FileID = 0;
        m_PathID = 0;
    }
    else
    {
        Open(node, -1);
        return;
    }
    m_CaptureNode = node.GetIndex();
    m_CaptureName = NameOf(node);
    m_Captured.clear();
}

void FieldPrinter::EndNode(TypeTreeIterator node)
{
    if (m_Capture == Capture::kNone)
    {
        Close();
        return;
    }
    // Nodes inside the capture end here too; only the one that began it writes the value.
    if (node.GetIndex() != m_CaptureNode)
        return;
    if (m_Capture == Capture::kString)
        m_Out.FieldValue(m_CaptureName, node.GetType(), m_Captured, true);
    else
        m_Out.FieldReference(m_CaptureName, node.GetType(), m_FileID, m_PathID);
    m_Capture = Capture::kNone;
}

void FieldPrinter::BeginArray(TypeTreeIterator node, uint32_t count)
{
    const TypeTreeIterator element = ArrayElement(node);
    if (m_Capture == Capture::kNone)
    {
        // The array is named before its own frame is pushed. With the frame pushed first, an array
        // that is itself an element would lose its "[n]".
        Open(node, count);
        if (IsOneByteLeaf(element))
        {
            m_Capture = Capture::kBytes;
            m_CaptureNode = node.GetIndex();
            m_Captured.clear();
        }
    }
    // Pushed during a capture too: a string's inner array needs its size leaf skipped, and
    // EndArray pops in every case.
    m_Arrays.push_back({node.FirstChild().GetIndex(), element.GetIndex(), 0});
}

void FieldPrinter::EndArray(TypeTreeIterator node)
{
    m_Arrays.pop_back();
    // The hex goes inside the field opened for the array, and clearing the capture lets the test
    // below close that field. A string's inner array opened nothing, so its capture runs on and
    // nothing is closed.
    if (m_Capture == Capture::kBytes && node.GetIndex() == m_CaptureNode)
    {
        m_Out.FieldValue("bytes", "hex", m_Captured, true);
        m_Capture = Capture::kNone;
    }
    if (m_Capture == Capture::kNone)
        Close();
}

void FieldPrinter::Leaf(TypeTreeIterator node, uint8_t* bytes)
{
    // BeginArray already had the count; in a capture these bytes would join the text.
    if (IsArraySize(node))
        return;
    // The capture shapes fix each captured leaf's size: a one-byte element,
    // a 4-byte file id, a 4- or 8-byte path id.
    switch (m_Capture)
    {
    case Capture::kString:
        m_Captured += static_cast<char>(bytes[0]);
        return;
    case Capture::kBytes:
        m_Captured += Hex(bytes, 1);
        return;
    case Capture::kReference:
        // A 4-byte path id is read as signed, so ff ff ff ff becomes -1, not 4294967295.
        if (std::strcmp(node.GetName(), "m_FileID") == 0)
            m_FileID = Load<int32_t>(bytes);
        else if (node.GetNode().m_ByteSize == 8)
            m_PathID = Load<int64_t>(bytes);
        else
            m_PathID = Load<int32_t>(bytes);
        return;
    case Capture::kNone:
        PrintValue(node, bytes);
        return;
    }
}

void FieldPrinter::PrintValue(TypeTreeIterator node, const uint8_t* bytes)
{
    const std::string name = NameOf(node);
    const char* type = node.GetType();
    const int32_t size = node.GetNode().m_ByteSize;
    std::string value;
    bool quoted = false;
    // Name and size must both match, or the value falls through to the unsigned cases: the byte ff
    // is -1 as SInt8 and 255 under an unlisted type.
    if (size == 1 && std::strcmp(type, "bool") == 0)
        value = bytes[0] != 0 ? "true" : "false";
    else if (size == 1 && std::strcmp(type, "SInt8") == 0)
        value = Digits(static_cast<int8_t>(bytes[0]));
    else if (size == 2 && Is(type, {"SInt16", "short"}))
        value = Digits(Load<int16_t>(bytes));
    else if (size == 4 && Is(type, {"int", "SInt32"}))
        value = Digits(Load<int32_t>(bytes));
    else if (size == 8 && Is(type, {"SInt64", "long long"}))
        value = Digits(Load<int64_t>(bytes));
    else if (size == 8 && Is(type, {"UInt64", "unsigned long long"}))
        value = std::to_string(Load<uint64_t>(bytes));
    else if (size == 4 && std::strcmp(type, "float") == 0)
    {
        const float f = Load<float>(bytes);
        // Nine significant digits restore a float exactly, as seventeen do a double. Infinity and
        // NaN are quoted because JSON has no number for them.
        value = FloatText(f, "%.9g");
        quoted = !std::isfinite(f);
    }
    else if (size == 8 && std::strcmp(type, "double") == 0)
    {
        const double d = Load<double>(bytes);
        value = FloatText(d, "%.17g");
        quoted = !std::isfinite(d);
    }
    else if (size == 1)
        value = Digits(bytes[0]);
    else if (size == 2)
        value = Digits(Load<uint16_t>(bytes));
    else if (size == 4)
        value = Digits(Load<uint32_t>(bytes));
    else if (size == 8)
        value = std::to_string(Load<uint64_t>(bytes));
    else
    {
        value = Hex(bytes, static_cast<size_t>(size));
        quoted = true;
    }
    m_Out.FieldValue(name, type, value, quoted);
}
