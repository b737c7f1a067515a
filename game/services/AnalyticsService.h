// AnalyticsService: the local stand-in of the analytics client. A session starts with the
// application key (the setting "analytics.key"); named events logged after that are queued, as
// the client queues them until it sends them. The stand-in has no service to send to: the queue
// is kept on disk ("analytics.plist" in the documents folder, the newest kMaxQueued events)
// across runs; a damaged one is kept aside (platform/DamagedFile). An event logged before a
// session is dropped with a logged error.
//
// The responder records every call ("startSession", "logEvent NAME"). Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ServiceResponder.h"

class AnalyticsService {
public:
    static constexpr const char* kKeySetting = "analytics.key";
    static constexpr const char* kStateFile = "analytics.plist";
    static constexpr size_t kMaxQueued = 500;

    // The client keeping its queue in the file at statePath.
    explicit AnalyticsService(std::string statePath);

    // Made on first use with its file in the documents folder.
    static AnalyticsService& sharedService();
    static void purgeSharedService();

    ServiceResponder& responder() { return responder_; }

    // An empty key still starts the session (a refused key is the service's matter), but it
    // is logged.
    void startSession(const std::string& apiKey);
    bool sessionStarted() const { return sessionStarted_; }
    void setSessionReportsOnCloseEnabled(bool enabled) { reportsOnClose_ = enabled; }
    bool sessionReportsOnClose() const { return reportsOnClose_; }

    void logEvent(const std::string& name);
    // Oldest first.
    const std::vector<std::string>& queuedEvents() const { return queued_; }

private:
    void save() const;

    std::string statePath_;
    ServiceResponder responder_;
    bool sessionStarted_ = false;
    bool reportsOnClose_ = false;
    std::vector<std::string> queued_;
};
