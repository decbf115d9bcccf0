#include "platform/brisol/ClassLibrary.h"

#include "platform/brisol/Aes.h"
#include "platform/brisol/ArrayList.h"
#include "platform/brisol/Closure.h"
#include "platform/brisol/DateTime.h"
#include "platform/brisol/Delegate.h"
#include "platform/brisol/Enumerator.h"
#include "platform/brisol/FileStream.h"
#include "platform/brisol/GC.h"
#include "platform/brisol/Guid.h"
#include "platform/brisol/HMACSHA1.h"
#include "platform/brisol/HashAlgorithm.h"
#include "platform/brisol/Hashtable.h"
#include "platform/brisol/Math.h"
#include "platform/brisol/Regex.h"
#include "platform/brisol/SerializationInfo.h"
#include "platform/brisol/TimeSpan.h"
#include "platform/brisol/Type.h"
#include "platform/brisol/Uri.h"
#include "platform/brisol/Version.h"

namespace brisol
{

void RegisterClassLibrary()
{
    RegisterClasses<String, Array, Type, GC, Math, DateTime, TimeSpan, Delegate, MulticastDelegate, Closure,
                    IDisposable, IEnumerator, CoroutineEnumerator, IList, IDictionary, ArrayList, Hashtable,
                    Regex, Guid, Version>();
    RegisterClasses<HashAlgorithm, HMACSHA1, Aes, CryptographicException, Uri, UriFormatException,
                    FileStream>();
    RegisterClasses<Exception, SystemException, NullReferenceException, ArgumentException,
                    ArgumentNullException, ArgumentOutOfRangeException, InvalidOperationException,
                    ObjectDisposedException, IndexOutOfRangeException, InvalidCastException,
                    ArrayTypeMismatchException, NotSupportedException, NotImplementedException,
                    FormatException, ArithmeticException, DivideByZeroException, OverflowException,
                    OutOfMemoryException, MemberAccessException, MissingMemberException,
                    MissingMethodException, MissingFieldException, KeyNotFoundException, SecurityException>();
    RegisterClasses<SerializationException, SerializationInfo, StreamingContext>();
    // The generic definitions; their instances are made per element type.
    GetGenericListDefinition();
    GetGenericDictionaryDefinition();
    GetGenericStackDefinition();
}

} // namespace brisol
