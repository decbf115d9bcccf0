/*
 * Builds documents from HTML strings and checks the resulting element tree, attributes, selector
 * lookups and inline scripts. Elements are handled as indices into their document, with kNoElement
 * for a failed lookup, so most checks first find an element by id or selector and then ask the
 * document about it. Broken markup is part of the contract: stray, missing and unfinished tags
 * have a defined outcome. The last test nests elements a hundred thousand deep to show that depth
 * does not use up the call stack.
 */
#include "platform/webview/HtmlDocument.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using webview::HtmlDocument;
using webview::kNoElement;

// The element's tag and its ancestors' tags, innermost first: "b<p<body".
std::string Lineage(const HtmlDocument& document, webview::ElementIndex element)
{
    std::string text;
    // The ancestry begins with the element itself, so an element at the top yields just its own
    // tag.
    for (const webview::ElementIndex at : document.Ancestry(element))
        text += (text.empty() ? "" : "<") + document.TagName(at);
    return text;
}

TEST(HtmlDocument, ElementsNestAsBrowsersNestThemWhateverTheEndTagsSay)
{
    // Each lineage would change if its rule were dropped. Were the script's text read as markup,
    // its div would stay open and the fifth case would give b<div<body. Were the comment read as
    // markup, its p would carry the id x first and the last case would find that instead of the u.
    const struct
    {
        const char* html;
        const char* id;
        const char* lineage;
    } cases[] = {
        {"<HTML><Body><P ID=x>t</p></body></html>", "x", "p<body<html"},
        // A stray end tag changes nothing; a missing one leaves the element open.
        {"<div><span></i></b><em id=x>", "x", "em<span<div"},
        // An end tag closes whatever is open inside its element.
        {"<div><ul><li><b></div><p id=x>", "x", "p"},
        // Void elements hold nothing, self-closing or not.
        {"<body><meta name=a><img src=i.png/><br><i id=x>", "x", "i<body"},
        // Raw text is not markup, whatever it holds.
        {"<body><script>document.write('<div>')</script><title></title><style>a{}</style><b id=x>", "x",
         "b<body"},
        {"<!doctype html><!-- <p id=x> --><?xml x?><body><u id=x></u></body>", "x", "u<body"},
    };
    for (const auto& c : cases)
    {
        const HtmlDocument document(c.html);
        const webview::ElementIndex element = document.ElementById(c.id);
        // The lineage is meaningful only for a found element, so a failed lookup ends the test
        // here.
        ASSERT_NE(element, kNoElement) << c.html;
        EXPECT_EQ(Lineage(document, element), c.lineage) << c.html;
    }
}

TEST(HtmlDocument, AttributesAreReadInEveryQuotingWithTheirReferencesDecoded)
{
    // The alt value holds a hexadecimal and a decimal reference, which become A and the two UTF-8
    // bytes of U+00E9. An unknown name and an &amp without its semicolon stay as written. Of the
    // two class attributes the first counts.
    const HtmlDocument document(
        "<a id=link HREF=\"https://x.test/?a=1&amp;b=2\" title='it&#39;s' data-x=&lt;raw&gt; checked "
        "alt=\"&#x41;&#233;&bogus;&amp\" class=one class=two>"
        "<p id=\"unfinished");
    const webview::ElementIndex link = document.ElementById("link");
    ASSERT_NE(link, kNoElement);
    const struct
    {
        const char* name;
        const char* value; // nullptr: absent
    } cases[] = {
        {"href", "https://x.test/?a=1&b=2"}, {"Title", "it's"}, {"data-x", "<raw>"}, {"checked", ""},
        {"alt", "A\xc3\xa9&bogus;&amp"},     {"class", "one"},  {"style", nullptr},
    };
    for (const auto& c : cases)
    {
        // A null pointer means the attribute is absent, while one written without a value, such as
        // checked, gives an empty string. Names match in any letter case, so Title finds title.
        const std::string* value = document.Attribute(link, c.name);
        if (c.value == nullptr)
            EXPECT_EQ(value, nullptr) << c.name;
        else
            EXPECT_EQ(value ? *value : "(absent)", c.value) << c.name;
    }
    // The text ended inside the second tag: it is dropped.
    EXPECT_EQ(document.ElementCount(), 1u);

    HtmlDocument changed("<meta name=viewport content='width=320'>");
    const webview::ElementIndex meta = changed.QuerySelector("meta[name=viewport]");
    // The upper-case name must replace the existing content attribute; the lower-case read below
    // would return the old width if a second one were added.
    changed.SetAttribute(meta, "CONTENT", "width=375.000000;");
    changed.SetAttribute(meta, "data-new", "1");
    EXPECT_EQ(*changed.Attribute(meta, "content"), "width=375.000000;");
    EXPECT_EQ(*changed.Attribute(meta, "data-new"), "1");
}

TEST(HtmlDocument, SelectorsFindTheFirstMatchInDocumentOrderAndOthersFindNothing)
{
    const HtmlDocument document("<head><meta name=description><meta name=viewport content=a>"
                                "<meta name='viewport' content=b></head>"
                                "<body><div id=top><p id=close>1</p></div><p id=close>2</p></body>");
    const webview::ElementIndex viewport = document.QuerySelector("meta[name=viewport]");
    ASSERT_NE(viewport, kNoElement);
    // The description meta comes earlier but has another name, and of the two viewport metas the
    // first one wins, which gives a and not b.
    EXPECT_EQ(*document.Attribute(viewport, "content"), "a");
    EXPECT_EQ(document.QuerySelector("meta[name=\"viewport\"]"), viewport);
    EXPECT_EQ(document.QuerySelector("[name=viewport]"), viewport);
    EXPECT_EQ(document.QuerySelector("#close"), document.ElementById("close"));
    EXPECT_EQ(Lineage(document, document.QuerySelector("#close")), "p<div<body");
    EXPECT_EQ(document.QuerySelector("p#close"), document.ElementById("close"));
    // Tag and id must hold for the same element: a div does enclose the first #close, but its own
    // id is top.
    EXPECT_EQ(document.QuerySelector("div#close"), kNoElement);
    EXPECT_EQ(document.QuerySelector("body"), document.FirstByTag("BODY"));
    // Several of these would match in a browser, div p and meta[name] among them. Here a selector
    // outside the supported forms finds nothing, instead of being matched by the part that is
    // understood.
    for (const char* unsupported :
         {"", "#", "div p", ".close", "#a,#b", "meta[name]", "p:first-child", "[=x]"})
        EXPECT_EQ(document.QuerySelector(unsupported), kNoElement) << unsupported;
    EXPECT_EQ(document.AllByTag("meta").size(), 3u);
    EXPECT_EQ(document.ElementById(""), kNoElement);
}

TEST(HtmlDocument, OnlyInlineScriptElementsAreKeptAndInOrder)
{
    // A script counts as inline when it has no src; data-src is a different attribute and does not
    // exclude it. The end tag closes the script even inside a JavaScript string, in any letter
    // case, so that body is cut to var s = '. A script without an end tag runs to the end of the
    // text.
    const std::string html = "<html><SCRIPT>var a = 1;</SCRIPT><scripts>no</scripts>"
                             "<script src=\"x.js\">skipped()</script>"
                             "<script type='text/javascript'>a += 1;</script><p>text</p>"
                             "<script data-src=1>a *= 10</script><script>var s = '</SCRIPT>';</script>"
                             "<script>unterminated";
    EXPECT_EQ(HtmlDocument(html).InlineScripts(),
              (std::vector<std::string>{"var a = 1;", "a += 1;", "a *= 10", "var s = '", "unterminated"}));
    // The tag itself never reaches its closing bracket, so there is no element and no script body.
    EXPECT_TRUE(HtmlDocument("<script").InlineScripts().empty());
    EXPECT_TRUE(HtmlDocument(std::string(100000, '<') + "script").InlineScripts().empty());
}

TEST(HtmlDocument, APageNestedAHundredThousandDeepIsBuiltSearchedAndDestroyedWithoutRecursion)
{
    constexpr int kDepth = 100000;
    std::string html;
    for (int i = 0; i < kDepth; ++i)
        html += "<div>";
    html += "<a id=deep href=x>";
    for (int i = 0; i < kDepth; ++i)
        html += "</div>";
    html += "<p id=after>";
    {
        // The inner block ends the document's life here, so destroying the deep tree is part of
        // what is tested.
        const HtmlDocument document(html);
        // The divs, the link and the final paragraph make 100002.
        ASSERT_EQ(document.ElementCount(), static_cast<size_t>(kDepth + 2));
        const webview::ElementIndex deep = document.QuerySelector("#deep");
        ASSERT_NE(deep, kNoElement);
        // The link itself and the 100000 divs around it.
        EXPECT_EQ(document.Ancestry(deep).size(), static_cast<size_t>(kDepth + 1));
        // Every end tag closed its div: the paragraph is at the top again.
        EXPECT_EQ(document.Parent(document.ElementById("after")), kNoElement);
    }
    // Unclosed and mis-closed: every end tag names something not open.
    std::string open;
    for (int i = 0; i < kDepth; ++i)
        open += "<b>";
    for (int i = 0; i < kDepth; ++i)
        open += "</i>";
    // No </i> matches an open element, so all the b elements stay open and the last i lands inside
    // them, with an ancestry of 100001.
    const HtmlDocument unclosed(open + "<i id=last>");
    EXPECT_EQ(unclosed.Ancestry(unclosed.ElementById("last")).size(), static_cast<size_t>(kDepth + 1));
}
} // namespace
