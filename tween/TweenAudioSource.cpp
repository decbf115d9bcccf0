/*
 * Picks the component an audio tween acts on, with a source named in the table taking priority
 * over the component lookup.
 */
#include "tween/TweenAudioSource.h"

#include "tween/TweenTable.h"

namespace Tween
{

brisol::Ref<OrvexEngine::AudioSource> FindAudioSource(OrvexEngine::GameObject& object,
                                                      brisol::Hashtable& table)
{
    brisol::Ref<OrvexEngine::AudioSource> source =
        Table::Has(table, Word::AudioSource)
            ? Table::GetObject<OrvexEngine::AudioSource>(table, Word::AudioSource)
            : object.GetComponent<OrvexEngine::AudioSource>();
    // The truth test turns a reference to a destroyed source into a plain null.
    return source ? source : nullptr;
}

} // namespace Tween
