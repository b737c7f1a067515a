// CrashReporter: the local stand-in of the crash-capture library and its report uploader.
//
// start() turns crash capture on for this run: a fatal signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL,
// SIGABRT) writes a small record (the signal, the time, the return addresses of the crashing
// thread, the program's load address and build id) to the pending file, then goes on to the
// handler that was there before (by default the program ends). The record is made whole beside
// the pending file and renamed over it; a link in the pending file's place is never written
// through nor replaced. When a record of an earlier run is pending, start() also sends it as a
// CrashReport record (CrashReport.proto: the record plus the application, its version, the
// device and the system) POSTed to the submission URL on a worker thread. The delegate hears
// connectionOpened before the upload and connectionClosed after it, on the main run loop. The
// record is deleted once the server has taken it (a 2xx answer); with another answer or none it
// stays for the next run. A record that cannot be read is kept aside unsent
// (platform/DamagedFile), and the player is not told.
//
// No message about the report is ever shown to the player here, whatever the feedback
// switch says. Main thread only (the signal handler excepted).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class CrashReporterDelegate {
public:
    virtual ~CrashReporterDelegate() = default;
    virtual void connectionOpened() = 0;
    virtual void connectionClosed() = 0;
};

class CrashReporter {
public:
    static constexpr const char* kPendingFile = "crash.pending";
    static constexpr const char* kContentType = "application/x-protobuf";

    // The reporter keeping a crash's record at pendingPath.
    explicit CrashReporter(std::string pendingPath);
    ~CrashReporter();

    // Made on first use with its record in the documents folder.
    static CrashReporter& sharedReporter();
    static void purgeSharedReporter();

    void setSubmissionURL(std::string url) { submissionURL_ = std::move(url); }
    // Not retained.
    void setDelegate(CrashReporterDelegate* delegate) { delegate_ = delegate; }
    CrashReporterDelegate* delegate() const { return delegate_; }
    void setFeedbackEnabled(bool enabled) { feedbackEnabled_ = enabled; }
    bool feedbackEnabled() const { return feedbackEnabled_; }

    // Turns capture on and sends a pending report; true when one is being sent.
    bool start();

    // The report made of a pending record's bytes (packed CrashReport), or none when the
    // bytes are not a whole record of this program.
    static std::optional<std::vector<uint8_t>> reportFromRecord(std::span<const uint8_t> record);

private:
    std::string pendingPath_;
    std::string submissionURL_;
    CrashReporterDelegate* delegate_ = nullptr;
    bool feedbackEnabled_ = true;
    // Lets an upload's completion know whether the reporter is still there.
    std::shared_ptr<CrashReporter*> self_;
};
