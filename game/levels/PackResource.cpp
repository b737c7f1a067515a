/*
 * Reads level pack property lists from the main bundle once per path and keeps them in read_. Each
 * newly read pack is checked with problemOf, and one that is no usable pack is logged and reported
 * as an unusable resource.
 */
#include "PackResource.h"

#include "engine/support/KxResourceFailure.h"
#include "platform/Bundle.h"
#include "platform/Folders.h"
#include "platform/KxLog.h"

namespace {

// What makes the dictionary read from a pack file no pack; empty for a usable pack.
std::string problemOf(const KxValue& packResource)
{
    if (!packResource.isDictionary())
        return "is no dictionary";
    const KxValue& levels = packResource["levels"];
    if (!levels.isDictionary() || levels.size() == 0)
        return "has no levels";
    const KxValue& filename = packResource["info"]["filename"];
    if (!filename.isString() || !platform::isPlainFileName(filename.stringValue()))
        return "names no progress file (\"info\" / \"filename\")";
    return {};
}

} // namespace

const KxValue& PackResources::pack(const std::string& name)
{
    // This static null is what a missing resource gets back. Nothing is stored for it, so the next
    // ask searches again.
    static const KxValue kNone;
    const std::string path = platform::Bundle::mainBundle().pathForResource(name, "plist");
    if (path.empty()) {
        KXLOGERROR("Level pack %s is not among the resources", name.c_str());
        return kNone;
    }
    // A kept pack is returned without being checked again, so an unusable pack is reported only
    // once.
    if (const auto kept = read_.find(path); kept != read_.end())
        return kept->second;
    // Collects what is logged while the file is read and checked, and that goes with the report.
    KxLogCapture loadErrors;
    // The value is stored even when it is null or unusable. References into a std::map stay valid,
    // so the caller can keep the returned reference.
    const KxValue& packResource = read_.emplace(path, KxValue::fromPropertyListFile(path)).first->second;
    const std::string problem = problemOf(packResource);
    if (problem.empty())
        return packResource;
    KXLOGERROR("Level pack %s.plist %s", name.c_str(), problem.c_str());
    kxReportUnusableResource(path, loadErrors);
    // If the failure handler returns, the caller gets whatever the file held.
    return packResource;
}
