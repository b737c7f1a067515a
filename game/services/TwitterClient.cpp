/*
 * Sends two kinds of Twitter request over HTTP with basic authorization and turns the JSON answers
 * into KxValue trees for the delegate. send() names each request at once, refuses any base that is
 * neither https nor loopback, and hands the answer or failure to the delegate later, through a
 * lifetime guard, under that name. Failures carry codes: -3 refused base, -1 no answer, -2
 * unreadable body, otherwise the HTTP status. base64 and formEncoded prepare the credentials
 * header and the form body.
 */
#include "TwitterClient.h"

#include <cctype>
#include <cstdint>

#include <yajl/yajl_tree.h>

#include "platform/HttpClient.h"
#include "platform/KxLog.h"
#include "platform/RunLoop.h"

namespace {

std::string base64(const std::string& text)
{
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < text.size(); i += 3) {
        // Bytes are widened through uint8_t so that chars above 127 do not sign-extend into the
        // higher bits.
        const uint32_t n = uint32_t(uint8_t(text[i])) << 16 | uint32_t(uint8_t(text[i + 1])) << 8 | uint8_t(text[i + 2]);
        for (int shift : {18, 12, 6, 0})
            out += kAlphabet[(n >> shift) & 63];
    }
    if (i + 1 == text.size()) {
        const uint32_t n = uint32_t(uint8_t(text[i])) << 16;
        out += std::string{kAlphabet[n >> 18], kAlphabet[(n >> 12) & 63], '=', '='};
    } else if (i + 2 == text.size()) {
        const uint32_t n = uint32_t(uint8_t(text[i])) << 16 | uint32_t(uint8_t(text[i + 1])) << 8;
        out += std::string{kAlphabet[n >> 18], kAlphabet[(n >> 12) & 63], kAlphabet[(n >> 6) & 63], '='};
    }
    return out;
}

std::string formEncoded(const std::string& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

KxValue fromTree(yajl_val node)
{
    if (YAJL_IS_STRING(node))
        return KxValue(std::string(YAJL_GET_STRING(node)));
    // Integers are tested before general numbers because a yajl integer also counts as a number;
    // the other order would turn every integer into a double.
    if (YAJL_IS_INTEGER(node))
        return KxValue(YAJL_GET_INTEGER(node));
    if (YAJL_IS_NUMBER(node))
        return KxValue(YAJL_GET_DOUBLE(node));
    if (YAJL_IS_TRUE(node))
        return KxValue(true);
    if (YAJL_IS_FALSE(node))
        return KxValue(false);
    // JSON nulls come back as null values and are left out of objects and arrays, so a key whose
    // value is null is simply absent.
    if (YAJL_IS_OBJECT(node)) {
        KxValue object = KxValue::Dictionary{};
        for (size_t i = 0; i < node->u.object.len; ++i) {
            KxValue value = fromTree(node->u.object.values[i]);
            if (!value.isNull())
                object.set(node->u.object.keys[i], std::move(value));
        }
        return object;
    }
    if (YAJL_IS_ARRAY(node)) {
        KxValue array = KxValue::Array{};
        for (size_t i = 0; i < node->u.array.len; ++i) {
            KxValue value = fromTree(node->u.array.values[i]);
            if (!value.isNull())
                array.append(std::move(value));
        }
        return array;
    }
    return {};
}

} // namespace

TwitterClient::TwitterClient(TwitterClientDelegate* delegate, std::string base)
    : delegate_(delegate), base_(std::move(base))
{
}

void TwitterClient::setUsernamePassword(const std::string& username, const std::string& password)
{
    username_ = username;
    password_ = password;
}

KxValue TwitterClient::parseJson(const std::string& text)
{
    char error[128] = "";
    // yajl_tree_parse gives null for text that is not JSON, and that becomes a null value.
    yajl_val tree = yajl_tree_parse(text.c_str(), error, sizeof error);
    if (!tree)
        return {};
    KxValue value = fromTree(tree);
    // Strings are copied into the KxValue tree before the yajl tree is freed.
    yajl_tree_free(tree);
    return value;
}

std::string TwitterClient::checkUserCredentials()
{
    return send("GET", "/account/verify_credentials.json", {}, Kind::userInfo);
}

std::string TwitterClient::sendUpdate(const std::string& status)
{
    return send("POST", "/statuses/update.json", "status=" + formEncoded(status), Kind::statuses);
}

std::string TwitterClient::send(const std::string& method, const std::string& path, const std::string& body,
                                Kind kind)
{
    // The identifier is taken before any check, so a refused request still gets its own name and
    // the counter keeps rising.
    const std::string identifier = "twitter-request-" + std::to_string(nextRequest_++);
    if (!platform::HttpClient::isHttpsURL(base_) && !platform::HttpClient::isLoopbackURL(base_)) {
        KXLOGERROR("twitter: %s is not an https address; the credentials are not sent there", base_.c_str());
        // The refusal is posted, not called, so the delegate never hears of a request before its
        // caller has the identifier.
        platform::RunLoop::mainRunLoop().post(lifetime_.guard([this, identifier] {
            if (delegate_)
                delegate_->requestFailed(identifier, {-3, "refused: the Twitter address is not https"});
        }));
        return identifier;
    }
    platform::HttpRequest request;
    request.method = method;
    request.url = base_ + path;
    request.body = body;
    // The header carries base64 of "username:password"; the credentials never reach a log line.
    request.headers.emplace_back("Authorization", "Basic " + base64(username_ + ":" + password_));
    // Only a request with a body, the status update, declares the form content type.
    if (!body.empty())
        request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    request.maxResponseBytes = kMaxAnswerBytes;
    platform::HttpClient::sendAsync(
        std::move(request), lifetime_.guard([this, identifier, kind](platform::HttpResponse response) {
            // A delegate that is null skips the answer entirely.
            if (!delegate_)
                return;
            if (!response.answered()) {
                delegate_->requestFailed(identifier, {-1, response.error});
                return;
            }
            if (!response.ok()) {
                delegate_->requestFailed(identifier, {response.status, "HTTP status " + std::to_string(response.status)});
                return;
            }
            const KxValue answer = parseJson(response.text());
            if (!answer.isDictionary()) {
                KXLOGERROR("twitter: the answer to %s is not a JSON object", identifier.c_str());
                delegate_->requestFailed(identifier, {-2, "unreadable answer"});
                return;
            }
            if (kind == Kind::userInfo)
                delegate_->userInfoReceived(answer, identifier);
            else
                delegate_->statusesReceived(KxValue::Array{answer}, identifier);
        }));
    return identifier;
}
