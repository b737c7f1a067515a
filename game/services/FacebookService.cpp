#include "FacebookService.h"

#include <memory>

#include "FqlQuery.h"
#include "platform/DamagedFile.h"
#include "platform/Folders.h"
#include "platform/KxLog.h"
#include "platform/KxNeverDestroyed.h"
#include "platform/RunLoop.h"

namespace {

constexpr const char* kFqlMethod = "facebook.fql.query";

// Made on first call. purgeSharedService empties the slot, but owners of the shared_ptr keep their
// service, and the next call builds a fresh one that reads the file again.
std::shared_ptr<FacebookService>& facebookInstance()
{
    static KxNeverDestroyed<std::shared_ptr<FacebookService>> service;
    return service.get();
}

} // namespace

FacebookService::FacebookService(std::string statePath) : statePath_(std::move(statePath))
{
    load();
}

FacebookService& FacebookService::sharedService()
{
    return *sharedSession();
}

std::shared_ptr<FacebookService> FacebookService::sharedSession()
{
    auto& service = facebookInstance();
    if (!service)
        service = std::make_shared<FacebookService>(platform::documentsFolder() + "/" + kStateFile);
    return service;
}

void FacebookService::purgeSharedService()
{
    facebookInstance().reset();
}

void FacebookService::load()
{
    const KxValue state = platform::readPlayerPropertyList(statePath_, platform::DamagedFileKind::Other,
                                                           [](const KxValue& stored) { return stored.isDictionary(); });
    if (state["session"]["uid"].isString()) {
        const std::string& text = state["session"]["uid"].stringValue();
        // Only 1 to 19 digits pass. The largest, 9999999999999999999, is below 2^64 (about
        // 1.8e19), so std::stoull cannot overflow. The id goes only to storedUserId_; the player
        // is logged in once resumeSession or the log-in dialog sets userId_.
        if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos && text.size() < 20)
            storedUserId_ = std::stoull(text);
    }
    for (const auto& [permission, granted] : state["permissions"].dictionaryValue())
        permissions_[permission] = granted.boolValue();
    for (const KxValue& post : state["posts"].arrayValue())
        posts_.push_back({post["prompt"].stringValue(), post["attachment"].stringValue(),
                          post["actionLinks"].stringValue()});
}

void FacebookService::save() const
{
    KxValue state = KxValue::Dictionary{};
    // The session is written only while userId_ is set, so a log-out, which clears it first,
    // removes the stored log-in.
    if (userId_)
        state.set("session", KxValue::Dictionary{{"uid", std::to_string(*userId_)}});
    KxValue permissions = KxValue::Dictionary{};
    for (const auto& [permission, granted] : permissions_)
        permissions.set(permission, granted);
    state.set("permissions", permissions);
    KxValue posts = KxValue::Array{};
    for (const Post& post : posts_)
        posts.append(KxValue::Dictionary{
            {"prompt", post.userMessagePrompt}, {"attachment", post.attachment}, {"actionLinks", post.actionLinks}});
    state.set("posts", posts);
    // The writer logs a failure, once until the file can be written again.
    state.writeToFile(statePath_);
}

void FacebookService::later(std::function<void()> work)
{
    // Wrapped by lifetime_, so a callback still queued when the service is destroyed does nothing.
    platform::RunLoop::mainRunLoop().post(lifetime_.guard(std::move(work)));
}

void FacebookService::startSession(const std::string& apiKey, const std::string& secret, FacebookDelegate* delegate)
{
    // Both must be non-empty; otherwise resumeSession returns false and every log-in dialog ends
    // in sessionDidNotLogin. The delegate is set either way.
    hasCredentials_ = !apiKey.empty() && !secret.empty();
    if (!hasCredentials_)
        KXLOGERROR("facebook stand-in: no API key or secret in the settings; nobody can log in");
    delegate_ = delegate;
}

bool FacebookService::resumeSession()
{
    if (!hasCredentials_ || !storedUserId_)
        return false;
    userId_ = storedUserId_;
    const uint64_t user = *userId_;
    // The id is copied in, but the delegate is read when the callback runs, so whichever delegate
    // is set by then is the one told.
    later([this, user] {
        if (delegate_)
            delegate_->sessionDidLogin(user);
    });
    return true;
}

void FacebookService::logout()
{
    if (!userId_)
        return;
    // Unlike the other answers, this one is synchronous: sessionWillLogout still sees the id, then
    // the session is cleared and saved before sessionDidLogout.
    if (delegate_)
        delegate_->sessionWillLogout(*userId_);
    userId_.reset();
    storedUserId_.reset();
    save();
    if (delegate_)
        delegate_->sessionDidLogout();
}

void FacebookService::showLoginDialog()
{
    presentServiceScreen(presenter_, "Log in to Facebook", {"Connect with " + std::string(kLocalUserName)},
                         lifetime_.guard([this] {
                             const std::optional<ServiceError> error = responder_.answer("login");
                             // A scripted "login" error or missing credentials leaves the session
                             // unchanged.
                             if (error || !hasCredentials_) {
                                 if (delegate_)
                                     delegate_->sessionDidNotLogin();
                                 return;
                             }
                             // Both ids are set: userId_ so that save() writes the session, and
                             // storedUserId_ so that resumeSession can restore it on a later
                             // start.
                             userId_ = storedUserId_ = kLocalUserId;
                             save();
                             if (delegate_)
                                 delegate_->sessionDidLogin(kLocalUserId);
                         }));
}

std::optional<KxValue> FacebookService::query(const std::string& fql, ServiceError& error) const
{
    const std::optional<FqlQuery> parsed = parseFqlQuery(fql);
    // The error is 601 when parseFqlQuery rejects the text, and 104 when nobody is logged in or
    // the query names another uid.
    if (!parsed) {
        error = {601, "Parser error: unexpected query"};
        return std::nullopt;
    }
    // Compared as text: "100001234567890" matches kLocalUserId, but "0100001234567890" does not.
    if (!userId_ || std::to_string(*userId_) != parsed->uid) {
        error = {104, "Requires valid session for the user"};
        return std::nullopt;
    }
    const std::string& field = parsed->field;
    const std::string& table = parsed->table;
    KxValue row = KxValue::Dictionary{};
    // A permissions row holds "1" or "0" under the field's name, with "0" for a permission never
    // granted; e.g. "select publish_stream from permissions where uid == 100001234567890" after
    // its grant answers [{publish_stream: "1"}].
    if (table == "permissions") {
        const auto found = permissions_.find(field);
        row.set(field, found != permissions_.end() && found->second ? "1" : "0");
    } else if (table == "user" && field == "name") {
        row.set(field, kLocalUserName);
    } else {
        error = {602, "Unknown field " + field + " of " + table};
        return std::nullopt;
    }
    return KxValue(KxValue::Array{row});
}

int FacebookService::request(const std::string& method, const std::map<std::string, std::string>& parameters)
{
    // Taken first, so every call, failing or not, gets a new identifier for the delegate's
    // callbacks.
    const int id = nextId_++;
    const auto found = parameters.find("query");
    // The responder is keyed by the query text when present, otherwise by the method name, so a
    // script can fail one particular query.
    const std::string argument = found == parameters.end() ? method : found->second;
    ServiceError error;
    std::optional<KxValue> result;
    // A scripted failure wins; otherwise only facebook.fql.query with a query parameter is
    // answered, and any other call fails with code 3.
    if (std::optional<ServiceError> scripted = responder_.answer("request", argument))
        error = *scripted;
    else if (method != kFqlMethod || found == parameters.end())
        error = {3, "Unknown method " + method};
    else
        result = query(found->second, error);
    // Result and error are copied in; the callback picks requestDidLoad, requestWasCancelled for
    // code kRequestCancelled (-999), or requestDidFail.
    later([this, id, result, error] {
        if (!delegate_)
            return;
        if (result)
            delegate_->requestDidLoad(id, *result);
        else if (error.code == kRequestCancelled)
            delegate_->requestWasCancelled(id);
        else
            delegate_->requestDidFail(id, error);
    });
    return id;
}

int FacebookService::showPermissionDialog(const std::string& permission)
{
    const int id = nextId_++;
    presentServiceScreen(presenter_, "Request for Permission", {"Allow Quorbit to " + permission + "?"},
                         lifetime_.guard([this, id, permission] {
                             // Any scripted error counts as the player cancelling; its code and
                             // text are dropped.
                             if (responder_.answer("permissionDialog", permission)) {
                                 if (delegate_)
                                     delegate_->dialogDidCancel(id);
                                 return;
                             }
                             permissions_[permission] = true;
                             save();
                             if (delegate_)
                                 delegate_->dialogDidSucceed(id);
                         }));
    return id;
}

int FacebookService::showStreamDialog(const std::string& userMessagePrompt, const std::string& attachment,
                                      const std::string& actionLinks)
{
    const int id = nextId_++;
    // The post is copied into the callback and kept only if the dialog succeeds.
    Post post{userMessagePrompt, attachment, actionLinks};
    presentServiceScreen(presenter_, "Publish this story?", {userMessagePrompt, attachment},
                         lifetime_.guard([this, id, post] {
                             if (std::optional<ServiceError> error = responder_.answer("streamDialog")) {
                                 if (delegate_)
                                     delegate_->dialogDidFail(id, *error);
                                 return;
                             }
                             posts_.push_back(post);
                             save();
                             if (delegate_)
                                 delegate_->dialogDidSucceed(id);
                         }));
    return id;
}

bool FacebookService::hasPermission(const std::string& permission) const
{
    const auto found = permissions_.find(permission);
    return found != permissions_.end() && found->second;
}
