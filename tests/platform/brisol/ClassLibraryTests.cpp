/*
 * Registers the class library once, then looks up a table of namespace and class name pairs in the
 * core library image and expects a record for each. The lookup goes by text alone, with no C++
 * type named, so a misspelt registration shows here even where code using the type directly would
 * still work.
 */
#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/Class.h"

#include <gtest/gtest.h>

namespace brisol::testing
{
namespace
{

TEST(ClassLibraryTest, EveryClassOfTheCoreLibraryIsFoundByNameAfterRegistration)
{
    // Registration has to come before the lookups, so the test does it itself and doesn't lean on
    // another test having run first.
    RegisterClassLibrary();
    const Image* core = GetCoreLibraryImage();
    // Generic classes are listed under their metadata names, where the number after the backtick
    // counts the type parameters: one for the list, two for the dictionary.
    const std::pair<const char*, const char*> classes[] = {
        {"System", "Object"},
        {"System", "String"},
        {"System", "Array"},
        {"System", "GC"},
        {"System", "Math"},
        {"System", "DateTime"},
        {"System", "TimeSpan"},
        {"System", "Delegate"},
        {"System", "MulticastDelegate"},
        {"System", "IDisposable"},
        {"System.Collections", "IEnumerator"},
        {"System.Collections", "IList"},
        {"System.Collections", "IDictionary"},
        {"System.Collections", "ArrayList"},
        {"System.Collections", "Hashtable"},
        {"System.Collections.Generic", "List`1"},
        {"System.Collections.Generic", "Dictionary`2"},
        {"System.Collections.Generic", "Stack`1"},
        {"System.Collections.Generic", "KeyNotFoundException"},
        {"System.Runtime.CompilerServices", "Closure"},
        {"System.Runtime.CompilerServices", "CoroutineEnumerator"},
        {"System", "Exception"},
        {"System", "InvalidOperationException"},
        {"System", "MissingMethodException"},
        {"System.Security", "SecurityException"},
        {"System.Text.RegularExpressions", "Regex"},
        {"System.Security.Cryptography", "HashAlgorithm"},
        {"System.Security.Cryptography", "HMACSHA1"},
        {"System.Security.Cryptography", "Aes"},
        {"System.Security.Cryptography", "CryptographicException"},
        {"System", "Uri"},
        {"System", "UriFormatException"},
        {"System.IO", "FileStream"},
        {"System.Runtime.Serialization", "SerializationInfo"},
        {"System.Runtime.Serialization", "StreamingContext"},
        {"System.Runtime.Serialization", "SerializationException"},
    };
    // An expectation, not an assertion, so one run reports every missing class by its full name
    // and doesn't stop at the first.
    for (const auto& [namespaceName, className] : classes)
        EXPECT_NE(FindClass(core, namespaceName, className), nullptr) << namespaceName << "." << className;
}

} // namespace
} // namespace brisol::testing
