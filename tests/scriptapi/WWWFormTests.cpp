/*
 * Checks the request bodies and headers a script form produces, and the decoding of URL-escaped
 * text. A form stays URL-encoded while it holds text fields alone; one file field turns the entire
 * form into multipart, with earlier and later fields as parts between the same boundary. The
 * fixture's helpers convert between std::string and script strings or byte arrays, so the
 * expectations can be written as plain literals.
 */
#include "platform/brisol/New.h"
#include "scriptapi/FormTranscoder.h"
#include "scriptapi/WWWForm.h"
#include "tests/scriptapi/RaisedScriptException.h"
#include "tests/scriptapi/ValueTypeTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using brisol::Ref;
using OrvexEngine::FormTranscoder;
using OrvexEngine::WWWForm;

class WWWFormTest : public ValueTypeCallsTest
{
protected:
    static Ref<brisol::String> Text(const std::string& utf8) { return brisol::NewStringFromUTF8(utf8.c_str()); }
    static std::string BodyOf(WWWForm& form)
    {
        const FormTranscoder::Bytes bytes = FormTranscoder::ToBytes(form.get_data());
        // Built from a range rather than a C string, because file contents may hold zero bytes.
        return std::string(bytes.begin(), bytes.end());
    }
    static std::string ContentTypeOf(WWWForm& form)
    {
        return brisol::StringToUTF8(form.get_headers()->get_Item(Text("Content-Type")).Get());
    }
    static Ref<WWWForm> NewForm()
    {
        Ref<WWWForm> form = brisol::New<WWWForm>();
        // Construction has two steps: New makes the object, and ctor must run before the form is
        // used.
        form->ctor();
        return form;
    }
};

TEST_F(WWWFormTest, TextFieldsMakeAUrlEncodedBody)
{
    Ref<WWWForm> form = NewForm();
    EXPECT_EQ(BodyOf(*form), "");
    EXPECT_EQ(ContentTypeOf(*form), "application/x-www-form-urlencoded");
    form->AddField(Text("a"), Text("b c"));
    form->AddField(Text("name"), Text("\xC3\xA9"));
    // Fields are joined in the order added. A blank becomes "+", and the two UTF-8 bytes of the
    // accented letter are escaped one by one in lower-case hex.
    EXPECT_EQ(BodyOf(*form), "a=b+c&name=%c3%a9");
    EXPECT_EQ(ContentTypeOf(*form), "application/x-www-form-urlencoded");
}

TEST_F(WWWFormTest, AFileFieldMakesTheWholeFormMultipartUnderOneBoundary)
{
    Ref<WWWForm> form = NewForm();
    // Read before any field is added and compared with header and body later, so the boundary must
    // stay the same for the form's lifetime.
    const std::string boundary = form->Boundary();
    ASSERT_EQ(boundary.size(), 40u);
    EXPECT_EQ(boundary.find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"),
              std::string::npos);
    const FormTranscoder::Bytes png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0};
    // With both nulls the type and file name are worked out from the data and the field name:
    // "shot" becomes "shot.png".
    form->AddFileField(Text("shot"), FormTranscoder::ToArray(png), nullptr, nullptr);
    // Just the eight signature bytes, without the ninth: not enough to count as a PNG, so this
    // part falls back to octet-stream and "raw.dat".
    const FormTranscoder::Bytes signatureOnly(png.begin(), png.end() - 1);
    form->AddFileField(Text("raw"), FormTranscoder::ToArray(signatureOnly), nullptr, nullptr);
    // A name outside ASCII is written as a quoted-printable encoded word, with upper-case hex and
    // "_" for the blank, unlike the URL form.
    form->AddField(Text("\xC3\xA9 x"), Text("v"));
    EXPECT_EQ(ContentTypeOf(*form), "multipart/form-data; boundary=\"" + boundary + "\"");
    const std::string body = BodyOf(*form);
    const std::string expected =
        "\r\n--" + boundary + "\r\nContent-Type: image/png\r\nContent-disposition: form-data; name=\"shot\"; "
        "filename=\"shot.png\"\r\n\r\n" + std::string(png.begin(), png.end()) +
        "\r\n--" + boundary + "\r\nContent-Type: application/octet-stream\r\nContent-disposition: form-data; "
        "name=\"raw\"; filename=\"raw.dat\"\r\n\r\n" + std::string(signatureOnly.begin(), signatureOnly.end()) +
        "\r\n--" + boundary + "\r\nContent-Type: text/plain; charset=\"utf-8\"\r\nContent-disposition: form-data; "
        "name=\"=?utf-8?Q?=C3=A9_x?=\"\r\n\r\nv" +
        "\r\n--" + boundary + "--\r\n";
    EXPECT_EQ(body, expected);
}

TEST_F(WWWFormTest, UrlDecodingNeverFails)
{
    // An escape takes two digits, high one first: %41 is 4 * 16 + 1 = 65, "A". One bad digit turns
    // the whole escape into a single "?", and the bytes are read as UTF-8 after decoding.
    const struct
    {
        const char* encoded;
        std::string decoded;
    } cases[] = {
        {"a%41+b", "aA b"},
        {"a%4", "a%4"},      // an escape with one byte after it is copied
        {"%4G", "?"},        // a digit past F
        {"%GA", "?"},
        {"%c3%a9", "\xC3\xA9"},
        {"%\x01\x02", "\x12"}, // control bytes count as their own values
    };
    for (const auto& entry : cases)
        EXPECT_EQ(brisol::StringToUTF8(FormTranscoder::UrlDecodeText(Text(entry.encoded)).Get()), entry.decoded)
            << entry.encoded;
}

TEST_F(WWWFormTest, ANullNameRaisesWhenTheBodyIsBuilt)
{
    Ref<WWWForm> form = NewForm();
    // The null name is accepted here and raises once get_data encodes it, whereas null file
    // contents raise in AddFileField itself.
    form->AddField(nullptr, Text("v"));
    EXPECT_NE(CatchRaised([&] { form->get_data(); }).exceptionClass, nullptr);
    EXPECT_NE(CatchRaised([&] { form->AddFileField(Text("f"), nullptr, nullptr, nullptr); }).exceptionClass,
              nullptr);
}

} // namespace
