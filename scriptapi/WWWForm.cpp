/*
 * Collects form fields and turns them into a request body with a matching Content-Type header.
 * AddField and AddFileField append to four parallel lists, and the body builders walk them by
 * index. Once a file field is added, both get_headers and get_data switch from URL-encoded to
 * multipart, so headers fetched before that no longer fit the body. The boundary is drawn in ctor,
 * which must run before either is used.
 */
#include "scriptapi/WWWForm.h"

#include "platform/brisol/Exception.h"
#include "platform/brisol/New.h"
#include "scriptapi/FormTranscoder.h"
#include "scriptapi/Random.h"

namespace OrvexEngine
{

namespace
{
using Bytes = std::vector<uint8_t>;

void Append(Bytes& out, const std::string& text)
{
    out.insert(out.end(), text.begin(), text.end());
}

void Append(Bytes& out, const Bytes& bytes)
{
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// Keeps null apart from an empty string: an empty field name is written as it is, while a null one
// raises once a body is built.
std::optional<std::string> Utf8OrNull(const Ref<brisol::String>& text)
{
    if (!text)
        return std::nullopt;
    return brisol::StringToUTF8(text.Get());
}

// A name that is not 7-bit clean, or that holds an encoded word's opener,
// becomes an encoded word of its UTF-8 bytes.
std::string HeaderWord(const std::string& name)
{
    const Bytes bytes(name.begin(), name.end());
    // A plain name containing "=?" is encoded as well, since a reader could otherwise take part of
    // it for an encoded word.
    if (FormTranscoder::IsPrintableAsciiBytes(bytes) && name.find("=?") == std::string::npos)
        return name;
    const Bytes encoded = FormTranscoder::QEncodeBytes(bytes);
    return "=?utf-8?Q?" + std::string(encoded.begin(), encoded.end()) + "?=";
}
} // namespace

BRISOL_REGISTER(WWWForm, "OrvexEngine", "OrvexEngine")
void WWWForm::Bind(brisol::ClassBuilder<WWWForm>& c)
{
    c.Method<&WWWForm::ctor>(".ctor");
    c.Method<&WWWForm::AddField>("AddField");
    c.Method<&WWWForm::AddFileField>("AddFileField");
    c.Method<&WWWForm::get_headers>("get_headers");
    c.Method<&WWWForm::get_data>("get_data");
}

void WWWForm::ctor()
{
    // Maps one run of numbers onto digits and letters by jumping the gaps in ASCII. 57 stays '9',
    // 58 becomes 65 'A', 84 becomes 91 and then 97 'a', and 109 becomes 116 and then 122 'z'. The
    // second test must see the already shifted value.
    for (uint8_t& byte : m_Boundary)
    {
        int32_t r = Random::Range(48, 110);
        if (r >= 58)
            r += 7;
        if (r >= 91)
            r += 6;
        byte = static_cast<uint8_t>(r);
    }
}

void WWWForm::AddField(Ref<brisol::String> fieldName, Ref<brisol::String> value)
{
    // Each add pushes exactly one entry to all four lists, so that index i means the same field in
    // each. The empty file name marks a plain field, which gets no filename attribute.
    m_Names.push_back(Utf8OrNull(fieldName));
    m_FileNames.push_back(std::nullopt);
    m_Values.push_back(FormTranscoder::Utf8Of(value));
    m_ContentTypes.push_back("text/plain; charset=\"utf-8\"");
}

void WWWForm::AddFileField(Ref<brisol::String> fieldName, Ref<brisol::Array> contents, Ref<brisol::String> fileName,
                           Ref<brisol::String> mimeType)
{
    m_HasFileField = true;
    const Bytes bytes = FormTranscoder::ToBytes(contents);
    static const uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // Needs at least one byte after the 8-byte signature, and the size test also keeps std::equal
    // from reading past short contents.
    const bool png = bytes.size() >= 9 && std::equal(std::begin(kPngSignature), std::end(kPngSignature), bytes.begin());
    const std::optional<std::string> name = Utf8OrNull(fieldName);
    std::optional<std::string> file = Utf8OrNull(fileName);
    // With both names null the file is called just ".png" or ".dat", though building the body
    // still raises for the null field name.
    if (!file)
        file = name.value_or("") + (png ? ".png" : ".dat");
    m_Names.push_back(name);
    m_FileNames.push_back(file);
    m_Values.push_back(bytes);
    m_ContentTypes.push_back(mimeType ? brisol::StringToUTF8(mimeType.Get())
                                      : std::string(png ? "image/png" : "application/octet-stream"));
}

Ref<brisol::Dictionary<Ref<brisol::String>, Ref<brisol::String>>> WWWForm::get_headers()
{
    auto headers = brisol::New<brisol::Dictionary<Ref<brisol::String>, Ref<brisol::String>>>();
    const std::string type = m_HasFileField ? "multipart/form-data; boundary=\"" + Boundary() + "\""
                                            : std::string("application/x-www-form-urlencoded");
    headers->set_Item(brisol::NewStringFromUTF8("Content-Type"), brisol::NewStringFromUTF8(type.c_str()));
    return headers;
}

Ref<brisol::Array> WWWForm::get_data()
{
    return FormTranscoder::ToArray(m_HasFileField ? MultipartBody() : UrlEncodedBody());
}

WWWForm::Bytes WWWForm::UrlEncodedBody() const
{
    // Fields a=1 and b=2 give "a=1&b=2". File names and content types play no part in this form of
    // the body.
    Bytes body;
    body.reserve(1024);
    for (size_t i = 0; i < m_Names.size(); ++i)
    {
        if (!m_Names[i])
            brisol::RaiseNullReference();
        if (i > 0)
            body.push_back('&');
        Append(body, FormTranscoder::UrlEncodeBytes(Bytes(m_Names[i]->begin(), m_Names[i]->end())));
        body.push_back('=');
        Append(body, FormTranscoder::UrlEncodeBytes(m_Values[i]));
    }
    return body;
}

WWWForm::Bytes WWWForm::MultipartBody() const
{
    const std::string boundary = Boundary();
    Bytes body;
    body.reserve(1024);
    for (size_t i = 0; i < m_Names.size(); ++i)
    {
        if (!m_Names[i])
            brisol::RaiseNullReference();
        // The line break before the dashes belongs to the delimiter, not to the preceding value,
        // so file bytes stay unchanged. The first part starts with one too.
        Append(body, "\r\n--" + boundary + "\r\n");
        Append(body, "Content-Type: " + m_ContentTypes[i] + "\r\n");
        Append(body, "Content-disposition: form-data; name=\"" + HeaderWord(*m_Names[i]) + "\"");
        if (m_FileNames[i])
            Append(body, "; filename=\"" + HeaderWord(*m_FileNames[i]) + "\"");
        Append(body, "\r\n\r\n");
        Append(body, m_Values[i]);
    }
    // The two extra dashes mark the end of the body; with no fields, this closing line is all
    // there is.
    Append(body, "\r\n--" + boundary + "--\r\n");
    return body;
}

} // namespace OrvexEngine
