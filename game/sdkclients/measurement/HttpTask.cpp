#include "game/sdkclients/measurement/HttpTask.h"

#include "game/sdkclients/measurement/AnalyticsRecords.h"
#include "platform/brisol/Encoding.h"
#include "platform/brisol/StringFunctions.h"
#include "scriptapi/WWW.h"

namespace Game
{
using brisol::Ref;

BRISOL_REGISTER(HttpTask, "Bilm", "Game")
void HttpTask::Bind(brisol::ClassBuilder<HttpTask>& c)
{
    c.Method<&HttpTask::Run>("Run");
}

namespace
{
Ref<HttpTaskRequest> RequestIn(const Ref<TaskArguments>& args)
{
    if (args.IsNull())
        brisol::RaiseNullReference();
    if (args->GetLength() == 0)
        brisol::Raise<brisol::IndexOutOfRangeException>("Index was outside the bounds of the array.");
    return brisol::RefCast<HttpTaskRequest>(args->GetObject(0));
}

Ref<brisol::String> WithQuery(const Ref<brisol::String>& url, const Ref<brisol::String>& query)
{
    const bool hasQuery = brisol::IndexOf(url.Get(), u'?') >= 0;
    return brisol::Concat({url.Get(), brisol::NewStringFromUTF8(hasQuery ? "&" : "?").Get(), query.Get()});
}
} // namespace

Ref<brisol::IEnumerator> HttpTask::Run(Ref<TaskArguments> args)
{
    brisol::FrameRef<HttpTaskRequest> request = RequestIn(args);
    brisol::FrameRef<HttpTaskResponse> response = brisol::New<HttpTaskResponse>();
    response->error = brisol::NewStringFromUTF8(kUnfinishedError);
    result = Ref<brisol::Object>(response.Get());
    if (request.IsNull())
        brisol::RaiseNullReference();
    response->batch = request->batch;
    response->fromStore = request->fromStore;
    brisol::FrameRef<OrvexEngine::WWW> transfer = brisol::New<OrvexEngine::WWW>();
    if (request->method != HttpTaskRequest::kPost)
    {
        Ref<brisol::String> url = request->url;
        if (request->body)
            url = WithQuery(url, request->body);
        transfer->ctor(url);
    }
    else
    {
        const Ref<brisol::Encoding> utf8 = brisol::Encoding::get_UTF8();
        transfer->ctor(request->url, utf8->GetBytes(request->body ? request->body : brisol::NewStringFromUTF8("")));
    }
    co_yield Ref<brisol::Object>(transfer.Get());
    response->text = transfer->get_text();
    response->error = transfer->get_error();
    transfer->Dispose();
}
} // namespace Game
