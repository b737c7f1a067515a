// TwitterClient: the Twitter client the panel needs: it checks a user name and password and
// posts a status update, over HTTP to a configurable base (the setting "twitter.base"),
// answers read with yajl. Requests are made with the user's credentials (HTTP basic
// authorization) and named by an identifier the caller gets at once; the delegate hears the
// answer or the failure by that identifier, on the main run loop. The credentials are never
// logged, and never sent in the clear: a base that is plain http fails every request without
// sending it, unless its host is this machine (loopback). Main thread only.
//
//   check:  GET  <base>/account/verify_credentials.json  -> the user's object
//   update: POST <base>/statuses/update.json, form "status=..."  -> the status object
// A non-2xx status, no answer, or an answer that is not the expected JSON object fails.
#pragma once

#include <string>

#include "Lifetime.h"
#include "ServiceError.h"
#include "platform/KxValue.h"

class TwitterClientDelegate {
public:
    virtual ~TwitterClientDelegate() = default;
    virtual void userInfoReceived(const KxValue& /*userInfo*/, const std::string& /*forRequest*/) {}
    virtual void statusesReceived(const KxValue& /*statuses*/, const std::string& /*forRequest*/) {}
    virtual void requestFailed(const std::string& /*request*/, const ServiceError& /*error*/) {}
    // Answers of kinds this client never asks for.
    virtual void miscInfoReceived(const KxValue& /*miscInfo*/, const std::string& /*forRequest*/) {}
    virtual void directMessagesReceived(const KxValue& /*messages*/, const std::string& /*forRequest*/) {}
};

class TwitterClient {
public:
    static constexpr const char* kBaseSetting = "twitter.base";
    static constexpr const char* kDefaultBase = "http://127.0.0.1:8081";
    static constexpr size_t kMaxAnswerBytes = size_t(1) << 20;

    // The delegate is not retained; the client must end before it (its answers then stop).
    TwitterClient(TwitterClientDelegate* delegate, std::string base);

    void setUsernamePassword(const std::string& username, const std::string& password);
    std::string checkUserCredentials();
    std::string sendUpdate(const std::string& status);

    // The JSON text as a value (objects become dictionaries); null for text that is not JSON.
    static KxValue parseJson(const std::string& text);

private:
    enum class Kind { userInfo, statuses };
    std::string send(const std::string& method, const std::string& path, const std::string& body, Kind kind);

    TwitterClientDelegate* delegate_ = nullptr;
    std::string base_;
    std::string username_;
    std::string password_;
    int nextRequest_ = 1;
    Lifetime lifetime_;
};
