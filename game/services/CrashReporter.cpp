#include "CrashReporter.h"

#include <elf.h>
#include <execinfo.h>
#include <link.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>

#include "CrashReport.pb-c.h"
#include "platform/Bundle.h"
#include "platform/DamagedFile.h"
#include "platform/Device.h"
#include "platform/Folders.h"
#include "platform/HttpClient.h"
#include "platform/KxLog.h"
#include "platform/KxNeverDestroyed.h"

namespace {

constexpr int kMaxFrames = 32;
constexpr uint32_t kMaxBuildIdSize = 64;
constexpr char kMagic[4] = {'Q', 'C', 'R', '2'};
constexpr int kCaughtSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr const char* kPartialSuffix = ".partial";

// Where the program sits in memory and which build it is: with these, the frames can be
// symbolised against the program's debug information.
struct ProgramImage {
    uint64_t loadBase;
    uint32_t buildIdSize;
    uint8_t buildId[kMaxBuildIdSize];
};

// What the signal handler writes: plain bytes, no allocation.
struct PendingRecord {
    char magic[4];
    int32_t signal;
    int64_t time;
    ProgramImage image;
    uint32_t frameCount;
    uint64_t frames[kMaxFrames];
};

// The signal handler's state, set before it is installed: the record's path and the one it
// is written under first.
char pendingPathForSignal[PATH_MAX];
char partialPathForSignal[PATH_MAX];
ProgramImage programImage;
struct sigaction previousActions[NSIG];

// The GNU build-id note among the notes of one segment, if there is one.
void readBuildId(const uint8_t* notes, size_t size, ProgramImage& image)
{
    auto aligned = [](size_t n) { return (n + 3) & ~size_t(3); };
    size_t at = 0;
    while (size - at >= sizeof(ElfW(Nhdr))) {
        ElfW(Nhdr) header;
        std::memcpy(&header, notes + at, sizeof header);
        const size_t name = at + sizeof header;
        const size_t desc = name + aligned(header.n_namesz);
        if (desc > size || header.n_descsz > size - desc)
            return;
        if (header.n_type == NT_GNU_BUILD_ID && header.n_namesz == 4 && std::memcmp(notes + name, "GNU", 4) == 0 &&
            header.n_descsz <= kMaxBuildIdSize) {
            image.buildIdSize = header.n_descsz;
            std::memcpy(image.buildId, notes + desc, header.n_descsz);
            return;
        }
        at = desc + aligned(header.n_descsz);
    }
}

// The program itself is the first object the dynamic linker lists.
int readProgramImage(dl_phdr_info* info, size_t, void* data)
{
    auto& image = *static_cast<ProgramImage*>(data);
    image.loadBase = info->dlpi_addr;
    for (int i = 0; i < info->dlpi_phnum && image.buildIdSize == 0; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type == PT_NOTE)
            readBuildId(reinterpret_cast<const uint8_t*>(info->dlpi_addr + segment.p_vaddr), segment.p_memsz, image);
    }
    return 1;
}

std::string hex(const uint8_t* bytes, size_t size)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < size; ++i) {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0x0f];
    }
    return text;
}

// Written whole under the partial name (made anew, never through a link) and renamed over
// the record: a link in the record's place is left alone, and so is the file it names.
void writeRecord(const PendingRecord& record)
{
    unlink(partialPathForSignal);
    const int fd = open(partialPathForSignal, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    const bool written = write(fd, &record, sizeof record) == ssize_t(sizeof record);
    close(fd);
    struct stat target;
    const bool replaceable = lstat(pendingPathForSignal, &target) != 0 || S_ISREG(target.st_mode);
    if (!written || !replaceable || rename(partialPathForSignal, pendingPathForSignal) != 0)
        unlink(partialPathForSignal);
}

void onFatalSignal(int signal, siginfo_t* info, void*)
{
    PendingRecord record{};
    std::memcpy(record.magic, kMagic, sizeof kMagic);
    record.signal = signal;
    record.time = int64_t(time(nullptr));
    record.image = programImage;
    void* frames[kMaxFrames];
    const int count = backtrace(frames, kMaxFrames);
    record.frameCount = uint32_t(count > 0 ? count : 0);
    for (uint32_t i = 0; i < record.frameCount; ++i)
        record.frames[i] = uint64_t(reinterpret_cast<uintptr_t>(frames[i]));
    writeRecord(record);
    // On to the handler that was there before: a fault happens again when this returns, a
    // sent signal is sent again.
    sigaction(signal, &previousActions[signal], nullptr);
    if (info->si_code <= 0)
        raise(signal);
}

void installCapture(const std::string& pendingPath)
{
    const std::string partialPath = pendingPath + kPartialSuffix;
    if (partialPath.size() >= sizeof partialPathForSignal) {
        KXLOGERROR("Crash capture: the path %s is too long; crashes are not recorded", pendingPath.c_str());
        return;
    }
    std::memcpy(pendingPathForSignal, pendingPath.c_str(), pendingPath.size() + 1);
    std::memcpy(partialPathForSignal, partialPath.c_str(), partialPath.size() + 1);
    programImage = {};
    dl_iterate_phdr(readProgramImage, &programImage);
    // The first backtrace loads what it needs; later ones, in the handler, do not allocate.
    void* warmUp[1];
    backtrace(warmUp, 1);
    struct sigaction action {};
    action.sa_sigaction = onFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int signal : kCaughtSignals) {
        struct sigaction current {};
        sigaction(signal, nullptr, &current);
        // Installed once; the handler that was there before is kept to pass the signal on.
        if ((current.sa_flags & SA_SIGINFO) && current.sa_sigaction == onFatalSignal)
            continue;
        sigaction(signal, &action, &previousActions[signal]);
    }
}

std::unique_ptr<CrashReporter>& crashReporterInstance()
{
    static KxNeverDestroyed<std::unique_ptr<CrashReporter>> reporter;
    return reporter.get();
}

} // namespace

CrashReporter::CrashReporter(std::string pendingPath)
    : pendingPath_(std::move(pendingPath)), self_(std::make_shared<CrashReporter*>(this))
{
}

CrashReporter::~CrashReporter() = default;

CrashReporter& CrashReporter::sharedReporter()
{
    auto& reporter = crashReporterInstance();
    if (!reporter)
        reporter = std::make_unique<CrashReporter>(platform::documentsFolder() + "/" + kPendingFile);
    return *reporter;
}

void CrashReporter::purgeSharedReporter()
{
    crashReporterInstance().reset();
}

std::optional<std::vector<uint8_t>> CrashReporter::reportFromRecord(std::span<const uint8_t> bytes)
{
    PendingRecord record{};
    if (bytes.size() != sizeof record)
        return std::nullopt;
    std::memcpy(&record, bytes.data(), sizeof record);
    if (std::memcmp(record.magic, kMagic, sizeof kMagic) != 0 || record.frameCount > kMaxFrames ||
        record.signal <= 0 || record.signal >= NSIG || record.image.buildIdSize > kMaxBuildIdSize)
        return std::nullopt;

    platform::Device& device = platform::Device::currentDevice();
    const std::string deviceId = device.uniqueIdentifier();
    const std::string model = device.model();
    const std::string os = device.systemVersion();
    std::vector<uint64_t> frames(record.frames, record.frames + record.frameCount);
    const std::string buildId = hex(record.image.buildId, record.image.buildIdSize);
    CrashReport report = CRASH_REPORT__INIT;
    report.app = const_cast<char*>(platform::Bundle::kBundleName);
    report.version = const_cast<char*>(platform::Bundle::kBundleVersion);
    report.device_id = const_cast<char*>(deviceId.c_str());
    report.model = const_cast<char*>(model.c_str());
    report.os = const_cast<char*>(os.c_str());
    report.signal = record.signal;
    report.crash_time = record.time;
    report.n_frames = frames.size();
    report.frames = frames.data();
    report.has_load_base = true;
    report.load_base = record.image.loadBase;
    report.build_id = const_cast<char*>(buildId.c_str());
    std::vector<uint8_t> packed(crash_report__get_packed_size(&report));
    crash_report__pack(&report, packed.data());
    return packed;
}

bool CrashReporter::start()
{
    installCapture(pendingPath_);
    std::optional<std::vector<uint8_t>> report;
    platform::readPlayerFile(pendingPath_, platform::DamagedFileKind::Diagnostic,
                             [&report](std::span<const uint8_t> record) {
                                 report = reportFromRecord(record);
                                 return report.has_value();
                             });
    if (!report)
        return false;
    if (delegate_)
        delegate_->connectionOpened();
    platform::HttpRequest request;
    request.method = "POST";
    request.url = submissionURL_;
    request.body.assign(report->begin(), report->end());
    request.headers = {{"Content-Type", kContentType}};
    std::weak_ptr<CrashReporter*> alive = self_;
    platform::HttpClient::sendAsync(std::move(request), [alive](platform::HttpResponse response) {
        const std::shared_ptr<CrashReporter*> self = alive.lock();
        if (!self)
            return;
        CrashReporter* reporter = *self;
        // Only a success lets the record go: a server that failed may take it next time.
        if (response.ok())
            std::filesystem::remove(reporter->pendingPath_);
        else if (response.answered())
            KXLOGERROR("Crash report: refused with status %d; kept for the next run", response.status);
        else
            KXLOGERROR("Crash report: not sent (%s); kept for the next run", response.error.c_str());
        if (reporter->delegate_)
            reporter->delegate_->connectionClosed();
    });
    return true;
}
