// FacebookService: the local stand-in of the Facebook client: a session made with the
// application's API key and secret (settings of the game, never in the code) that remembers its
// log-in on disk ("facebook.plist" in the documents folder; a damaged one is kept aside,
// platform/DamagedFile) and resumes it at the next start; the log-in, permission and stream
// (post) dialogs; and REST requests, of which it answers the FQL queries the game makes (a
// permission of the user, the user's name).
//
// The dialogs are service screens (ServiceScreen): closing the log-in dialog logs the player
// in, closing the permission dialog grants the permission, closing the stream dialog posts the
// story (kept on disk). A scripted failure of "login" makes the log-in dialog close without a
// log-in; of "permissionDialog", the player cancels; of "streamDialog" or "request", the
// dialog or request fails, or, with the code kRequestCancelled, the request is cancelled.
// Without a key or a secret every log-in fails.
//
// Answers arrive on the main run loop, never during the call that caused them, except the
// log-out's, which come at once. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Lifetime.h"
#include "ServiceError.h"
#include "ServiceResponder.h"
#include "ServiceScreen.h"
#include "platform/KxValue.h"

// What the client tells its delegate; every operation has a default.
class FacebookDelegate {
public:
    virtual ~FacebookDelegate() = default;
    // Session.
    virtual void sessionDidLogin(uint64_t) {}
    virtual void sessionDidNotLogin() {}
    virtual void sessionWillLogout(uint64_t) {}
    virtual void sessionDidLogout() {}
    // Requests, by the identifier request() returned; the result is an array of rows.
    virtual void requestDidLoad(int, const KxValue&) {}
    virtual void requestDidFail(int, const ServiceError&) {}
    virtual void requestWasCancelled(int) {}
    // Steps of a request that this stand-in never reports: its answer begun (with the HTTP
    // status), about to be sent.
    virtual void requestDidReceiveResponse(int, int) {}
    virtual void requestLoading(int) {}
    // Dialogs, by the identifier their show call returned.
    virtual void dialogDidSucceed(int) {}
    virtual void dialogDidCancel(int) {}
    virtual void dialogDidFail(int, const ServiceError&) {}
};

class FacebookService {
public:
    static constexpr const char* kStateFile = "facebook.plist";
    // The user the stand-in logs in.
    static constexpr uint64_t kLocalUserId = 100001234567890ull;
    static constexpr const char* kLocalUserName = "Quorbit Player";
    // The code of a scripted "request" failure that cancels the request instead.
    static constexpr int kRequestCancelled = -999;

    struct Post {
        std::string userMessagePrompt;
        std::string attachment;
        std::string actionLinks;
    };

    // The service keeping its state in the file at statePath.
    explicit FacebookService(std::string statePath);

    static FacebookService& sharedService();
    // The shared service for an owner to keep: it lives on after a purge until its owners let go.
    static std::shared_ptr<FacebookService> sharedSession();
    static void purgeSharedService();

    ServiceResponder& responder() { return responder_; }
    void setScreenPresenter(ServiceScreenPresenter presenter) { presenter_ = std::move(presenter); }

    // The session for the application; the delegate is not retained (clear it before it ends).
    void startSession(const std::string& apiKey, const std::string& secret, FacebookDelegate* delegate);
    void setDelegate(FacebookDelegate* delegate) { delegate_ = delegate; }
    // Resumes the stored log-in: true and, on the next turn, sessionDidLogin; false without one.
    bool resumeSession();
    bool isConnected() const { return userId_.has_value(); }
    void logout();

    void showLoginDialog();
    // A REST call; returns the request's identifier.
    int request(const std::string& method, const std::map<std::string, std::string>& parameters);
    // Return the dialog's identifier.
    int showPermissionDialog(const std::string& permission);
    int showStreamDialog(const std::string& userMessagePrompt, const std::string& attachment,
                         const std::string& actionLinks);

    bool hasPermission(const std::string& permission) const;
    const std::vector<Post>& posts() const { return posts_; }

private:
    void load();
    void save() const;
    void later(std::function<void()> work);
    // The answer to an FQL query, or a failure.
    std::optional<KxValue> query(const std::string& fql, ServiceError& error) const;

    std::string statePath_;
    ServiceResponder responder_;
    ServiceScreenPresenter presenter_;
    FacebookDelegate* delegate_ = nullptr;
    bool hasCredentials_ = false;
    std::optional<uint64_t> userId_;
    std::optional<uint64_t> storedUserId_;
    std::map<std::string, bool> permissions_;
    std::vector<Post> posts_;
    int nextId_ = 1;
    Lifetime lifetime_;
};
