#include "platform/brisol/CollectionInterfaces.h"

#include "platform/brisol/Exception.h"

namespace brisol
{

BRISOL_REGISTER(IList, kCoreLibraryImageName, "System.Collections")
void IList::Bind(ClassBuilder<IList>&) {}

BRISOL_REGISTER(IDictionary, kCoreLibraryImageName, "System.Collections")
void IDictionary::Bind(ClassBuilder<IDictionary>&) {}

namespace
{

const Class* BuildGenericDefinition(const char* name)
{
    ClassRecordBuilder record(kCoreLibraryImageName, kGenericCollectionsNamespace, name,
                              Object::StaticClass());
    record.SetFlags(kClassGeneric);
    record.SetSizes(sizeof(Object), alignof(Object), 0);
    return record.Finish();
}

} // namespace

const Class* GetGenericListDefinition()
{
    static const Class* const definition = BuildGenericDefinition("List`1");
    return definition;
}

const Class* GetGenericDictionaryDefinition()
{
    static const Class* const definition = BuildGenericDefinition("Dictionary`2");
    return definition;
}

const Class* GetGenericStackDefinition()
{
    static const Class* const definition = BuildGenericDefinition("Stack`1");
    return definition;
}

void RaiseCollectionIndexOutOfRange()
{
    Raise<ArgumentOutOfRangeException>(kIndexOutOfRangeMessage);
}

void RaiseNullKey()
{
    Raise<ArgumentNullException>("Value cannot be null.\nParameter name: key");
}

} // namespace brisol
