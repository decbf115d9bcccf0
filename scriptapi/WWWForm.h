#pragma once

// OrvexEngine.WWWForm: the fields of an HTTP form in the order they are
// added, as a URL-encoded body, or as a multipart body with a random
// 40-character boundary once any file field is added.

#include "platform/brisol/Array.h"
#include "platform/brisol/Registration.h"
#include "platform/brisol/Dictionary.h"
#include "platform/brisol/String.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace OrvexEngine
{

using brisol::Ref;

class WWWForm : public brisol::Object
{
    BRISOL_CLASS(WWWForm, brisol::Object)

public:
    static constexpr size_t kBoundaryLength = 40;

    void ctor();
    // The value as UTF-8.
    void AddField(Ref<brisol::String> fieldName, Ref<brisol::String> value);
    // A null file name becomes the field name with ".png" for PNG contents,
    // else ".dat"; a null type "image/png" or "application/octet-stream".
    void AddFileField(Ref<brisol::String> fieldName, Ref<brisol::Array> contents, Ref<brisol::String> fileName,
                      Ref<brisol::String> mimeType);
    Ref<brisol::Dictionary<Ref<brisol::String>, Ref<brisol::String>>> get_headers();
    Ref<brisol::Array> get_data();

    std::string Boundary() const { return std::string(m_Boundary, m_Boundary + kBoundaryLength); }

private:
    using Bytes = std::vector<uint8_t>;
    Bytes UrlEncodedBody() const;
    Bytes MultipartBody() const;

    std::vector<Bytes> m_Values;
    std::vector<std::optional<std::string>> m_Names; // null names raise when the body is built
    std::vector<std::optional<std::string>> m_FileNames;
    std::vector<std::string> m_ContentTypes;
    uint8_t m_Boundary[kBoundaryLength] = {};
    bool m_HasFileField = false;
};

} // namespace OrvexEngine
