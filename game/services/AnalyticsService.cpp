/*
 * Keeps the analytics event queue in memory, reloads it from a property list when the service is
 * built, and rewrites the file after each accepted event.
 */
#include "AnalyticsService.h"

#include "platform/AtomicFile.h"
#include "platform/DamagedFile.h"
#include "platform/Folders.h"
#include "platform/KxLog.h"
#include "platform/KxNeverDestroyed.h"
#include "platform/KxValue.h"

namespace {

std::unique_ptr<AnalyticsService>& analyticsInstance()
{
    // KxNeverDestroyed keeps the holder alive past static destruction. purgeSharedService resets
    // it, and the next sharedService call builds a new service from the file.
    static KxNeverDestroyed<std::unique_ptr<AnalyticsService>> service;
    return service.get();
}

} // namespace

AnalyticsService::AnalyticsService(std::string statePath) : statePath_(std::move(statePath))
{
    // The validator accepts only an array. Entries that are not strings are skipped.
    const KxValue stored = platform::readPlayerPropertyList(statePath_, platform::DamagedFileKind::Other,
                                                            [](const KxValue& events) { return events.isArray(); });
    for (const KxValue& event : stored.arrayValue())
        if (event.isString())
            queued_.push_back(event.stringValue());
}

AnalyticsService& AnalyticsService::sharedService()
{
    auto& service = analyticsInstance();
    if (!service)
        service = std::make_unique<AnalyticsService>(platform::documentsFolder() + "/" + kStateFile);
    return *service;
}

void AnalyticsService::purgeSharedService()
{
    analyticsInstance().reset();
}

void AnalyticsService::startSession(const std::string& apiKey)
{
    responder_.answer("startSession");
    if (apiKey.empty())
        KXLOGERROR("Analytics: no application key (setting %s); the service will refuse the reports", kKeySetting);
    sessionStarted_ = true;
}

void AnalyticsService::logEvent(const std::string& name)
{
    // The call is recorded before any check, so a dropped event still shows in the responder.
    responder_.answer("logEvent", name);
    if (!sessionStarted_) {
        KXLOGERROR("Analytics: event \"%s\" logged before the session started; dropped", name.c_str());
        return;
    }
    queued_.push_back(name);
    // The oldest entries are erased: with 501 queued and a limit of 500, the first one goes.
    if (queued_.size() > kMaxQueued)
        queued_.erase(queued_.begin(), queued_.end() - kMaxQueued);
    // Each accepted event rewrites the whole file.
    save();
}

void AnalyticsService::save() const
{
    KxValue::Array events;
    for (const std::string& event : queued_)
        events.emplace_back(event);
    const std::vector<uint8_t> bytes = KxValue(std::move(events)).toPropertyList();
    // The writer logs a failure, once until the file can be written again.
    platform::writeFileAtomically(statePath_, bytes);
}
