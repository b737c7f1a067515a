/*
 * Fetches a feed with one GET and returns its body on success; a failure is logged with the feed's
 * name and, when reason is given, its cause is stored there.
 */
#include "FeedDownload.h"

#include "platform/HttpClient.h"
#include "platform/KxLog.h"

std::optional<std::vector<uint8_t>> fetchFeed(const std::string& url, const char* what, std::string* reason)
{
    platform::HttpResponse response = platform::HttpClient::get(url);
    if (response.ok())
        return std::move(response.body);
    // A transport error's text is used when there is one; otherwise the status stands in, as in
    // "status 404".
    const std::string why = response.error.empty() ? "status " + std::to_string(response.status) : response.error;
    KXLOGERROR("%s %s could not be fetched (%s)", what, url.c_str(), why.c_str());
    if (reason)
        *reason = why;
    return std::nullopt;
}
