// ConnectionManager: the game's network utility. Whether the internet is reachable (which
// gates every online feature), the push-token registration with the maker's server, URL
// escaping and MD5; and two helpers nothing in the game calls: a randomised device
// identifier and a recommendation mail.
//
// Reachability is read afresh at every question (platform::Reachability, the default route):
// a route that is a direct link with no gateway counts as offline.
//
// One shared instance. Main thread only. Requests never block it: they run on a worker
// thread and their answers come back on the main run loop.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/KxObject.h"

class ConnectionManager : public KxObject {
public:
    // The recommended game's store page and the maker's web site, named in the mail.
    static constexpr const char* kRecommendedGameURL = "https://apps.example.com/app/tunefold-gildra/id4040001003";
    static constexpr const char* kMakerWebSite = "https://vantor.example.com";
    static constexpr const char* kMailSubject = "Great music memory game Tunefold Gildra!";
    static constexpr int kRandomMacChanges = 15;

    static ConnectionManager* getSingleton();

    // True when isCarrierNetworkAvailable() is not 0.
    bool isInternetAvailable() const;
    // 0 none (also: flags unreadable, or a direct link), 1 reachable through a connection
    // made on demand, 2 reachable.
    int isCarrierNetworkAvailable() const;
    // Reads the reachability flags of the default route into flags (when given); false when
    // they cannot be read.
    bool isNetworkAvailableFlags(uint32_t* flags) const;

    // The text with percent escapes (UTF-8 bytes) for every character that may not stand in
    // a URL and for "?", "=", "&", "+", "%" and "#", so that it is safe as one query or
    // form value.
    static std::string urlEncodeValue(const std::string& text);

    // The answer's bytes, or none when no answer came.
    using Reply = std::optional<std::vector<uint8_t>>;
    using ReplyHandler = std::function<void(Reply)>;

    // One POST of the body to the URL, with no header of the game's own (only Host and
    // Content-Length). When the answer or the failure is in, on the main run loop: logs
    // "ping OK" when an answer came back, "ping FAIL" otherwise, then done (may be empty).
    void sendToURL(const std::string& url, const std::string& withData, ReplyHandler done = {});
    // Registers the push token with the maker's server ("/pehap/token", or "/pehap/tokenDEV"
    // in development mode): token, device identifier, application name, device model,
    // system version and application version. done hears the server's answer, or none.
    void sendMyPushToken(const std::string& token, bool useDevelopmentMode, ReplyHandler done = {});

    // The MD5 digest of the text's UTF-8 bytes as 32 upper-case hexadecimal digits.
    std::string md5(const std::string& text) const;
    // Nothing in the game calls it: it digests no text at all (both arguments are ignored).
    std::string makeLocalCRCwithName(const std::string& name, float andScore) const;
    // A device-identifier-like text: the 40-digit template with up to fifteen random
    // positions replaced by random decimal digits.
    std::string makeNewRandomMac() const;
    // The recommendation mail: logs the "Recommended" event; offline, an "Info" alert says a
    // connection is needed; online, a mailto address with the subject and the body is opened.
    void sendMail();
};
