/*
 * Answers reachability questions from the default route's flags, escapes query values, posts data
 * to the maker's server and builds a recommendation mail. isInternetAvailable goes through
 * isCarrierNetworkAvailable, which reads the flags through isNetworkAvailableFlags. The push-token
 * registration builds a form body with urlEncodeValue and hands it to sendToURL, whose
 * asynchronous answer is passed on to the caller's handler. The mail path checks reachability
 * first, fills a two-slot pattern with two HTML links, then escapes subject and body into a mailto
 * address.
 */
#include "ConnectionManager.h"

#include <cstdio>
#include <random>

#include "game/online/FlurryHandler.h"
#include "game/online/MakerServer.h"
#include "platform/AlertView.h"
#include "platform/Bundle.h"
#include "platform/Device.h"
#include "platform/HttpClient.h"
#include "platform/KxLog.h"
#include "platform/KxSingleton.h"
#include "platform/Md5.h"
#include "platform/Reachability.h"
#include "platform/UrlOpener.h"

namespace {

// Starting text for makeNewRandomMac; its length sets the range of positions that can be replaced.
constexpr const char* kRandomMacTemplate = "5d1f0c27a93be4806c1d2f7e9b3a54c8d0e6f172";

// Holds exactly two %s, filled in order by the store link and the site link; format always passes
// two strings, so no other conversion may be added.
constexpr const char* kMailBodyFormat =
    "Hey I'm currently playing this great game called Tunefold Gildra!.\nHave you seen it?\n%s\n"
    "You can also visit the website of the guys that made this game at:\n%s\n"
    "Be sure to reply and tell me if you like it! :)";

// Characters that may stand in a URL unescaped and carry no meaning in a query value.
bool isKeptInValue(unsigned char c)
{
    // Only ASCII letters and digits pass here; bytes of 128 and above, as in UTF-8 sequences, fall
    // through to false and are escaped.
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
        return true;
    // Space, '?', '=', '&', '+', '%' and '#' are absent from this list, so they are escaped and
    // cannot split or end a query value.
    switch (c) {
    case '-': case '.': case '_': case '~': case '!': case '$': case '\'': case '(': case ')':
    case '*': case ',': case '/': case ':': case ';': case '@':
        return true;
    default:
        return false;
    }
}

// Two passes of snprintf: the first only measures, the second writes into a buffer one longer for
// the terminator, which pop_back then removes; e.g. "%s-%s" with "a" and "bc" measures 4, writes
// into 5 bytes, returns "a-bc".
std::string format(const char* pattern, const std::string& a, const std::string& b)
{
    const int size = std::snprintf(nullptr, 0, pattern, a.c_str(), b.c_str());
    std::string text(size_t(size) + 1, '\0');
    std::snprintf(text.data(), text.size(), pattern, a.c_str(), b.c_str());
    text.pop_back();
    return text;
}

} // namespace

ConnectionManager* ConnectionManager::getSingleton()
{
    return KxSingleton<ConnectionManager>::shared();
}

bool ConnectionManager::isInternetAvailable() const
{
    return isCarrierNetworkAvailable() != 0;
}

// The order of the tests decides the result: a direct link gives 0 even when reachable, and flags
// with both the transient and reachable bits give 1, because the transient bit is tested first.
int ConnectionManager::isCarrierNetworkAvailable() const
{
    uint32_t flags = 0;
    if (!isNetworkAvailableFlags(&flags))
        return 0;
    if (flags & platform::Reachability::kIsDirect)
        return 0;
    if (flags & platform::Reachability::kTransientConnection)
        return 1;
    if (flags & platform::Reachability::kReachable)
        return 2;
    return 0;
}

bool ConnectionManager::isNetworkAvailableFlags(uint32_t* flags) const
{
    const std::optional<uint32_t> read = platform::Reachability::defaultRouteFlags();
    if (!read)
        return false;
    // flags may be null when the caller only wants to know whether the flags can be read.
    if (flags)
        *flags = *read;
    return true;
}

std::string ConnectionManager::urlEncodeValue(const std::string& text)
{
    static const char* digits = "0123456789ABCDEF";
    std::string escaped;
    // Iterating as unsigned char keeps c >> 4 within 0..15 for high bytes; e.g. space 0x20 becomes
    // "%20", byte 0xC3 becomes "%C3".
    for (unsigned char c : text) {
        if (isKeptInValue(c)) {
            escaped += char(c);
        } else {
            escaped += '%';
            escaped += digits[c >> 4];
            escaped += digits[c & 0xf];
        }
    }
    return escaped;
}

void ConnectionManager::sendToURL(const std::string& url, const std::string& withData, ReplyHandler done)
{
    platform::HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.body = withData;
    request.onlyNeededHeaders = true;
    // done is moved into the callback; reply stays empty when no answer came, so the handler sees
    // none rather than an empty body.
    platform::HttpClient::sendAsync(std::move(request), [done = std::move(done)](platform::HttpResponse response) {
        Reply reply;
        if (response.answered()) {
            KXLOG("ping OK");
            reply = std::move(response.body);
        } else {
            KXLOG("ping FAIL");
        }
        if (done)
            done(std::move(reply));
    });
}

void ConnectionManager::sendMyPushToken(const std::string& token, bool useDevelopmentMode, ReplyHandler done)
{
    KXLOG("ConnectionManager::sendMyPushToken:useDevelopmentMode");
    platform::Device& device = platform::Device::currentDevice();
    // values and keys are paired by index, so both arrays must keep the same order and length.
    const std::string values[] = {token,
                                  device.uniqueIdentifier(),
                                  platform::Bundle::kBundleName,
                                  device.model(),
                                  device.systemVersion(),
                                  platform::Bundle::kBundleVersion};
    const char* keys[] = {"tok", "udid", "app", "model", "os", "ver"};
    std::string body;
    // Only the first pair has no leading "&": the body reads "tok=...&udid=...&app=..." with each
    // value escaped.
    for (size_t i = 0; i < std::size(keys); ++i)
        body += std::string(i ? "&" : "") + keys[i] + "=" + urlEncodeValue(values[i]);
    const char* path = useDevelopmentMode ? MakerServer::kPushTokenDevelopmentPath : MakerServer::kPushTokenPath;
    sendToURL(MakerServer::urlForPath(path), body, [done = std::move(done)](Reply reply) {
        KXLOG("ConnectionManager::sendMyPushToken:useDevelopmentMode ... DONE");
        if (done)
            done(std::move(reply));
    });
}

std::string ConnectionManager::md5(const std::string& text) const
{
    return platform::md5Hex(text, true);
}

std::string ConnectionManager::makeLocalCRCwithName(const std::string&, float) const
{
    return md5("");
}

std::string ConnectionManager::makeNewRandomMac() const
{
    std::random_device random;
    std::string mac = kRandomMacTemplate;
    for (int i = 0; i < kRandomMacChanges; ++i) {
        // Positions may repeat and a new digit may equal the old one, so at most kRandomMacChanges
        // characters actually change.
        const size_t position = random() % mac.size();
        mac[position] = char('0' + random() % 10);
    }
    return mac;
}

void ConnectionManager::sendMail()
{
    FlurryHandler::getSingleton()->registerEvent(FlurryHandler::kEventRecommended);
    // The event is registered before this test, so offline attempts are counted too.
    if (!isInternetAvailable()) {
        platform::AlertView::alertWithTitle("Info", "An internet connection is required in order to perform this action",
                                            nullptr, "OK")
            ->show();
        return;
    }
    const std::string storeLink =
        std::string("<a href=\"") + kRecommendedGameURL + "\">get the app for your iPhone</a><br>";
    const std::string siteLink = std::string("<a href=\"") + kMakerWebSite + "\">" + kMakerWebSite + "</a><br>";
    const std::string body = format(kMailBodyFormat, storeLink, siteLink);
    // Subject and body are both escaped so that '&', '=' and '#' inside the HTML body cannot end
    // the mailto query early.
    platform::UrlOpener::shared().openURL("mailto:?subject=" + urlEncodeValue(kMailSubject) +
                                          "&body=" + urlEncodeValue(body));
}
