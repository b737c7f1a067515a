/*
 * Connects crash reporting to the shared uploader: startCrashReport sets the endpoint, this
 * handler as delegate and no feedback, then starts it; purgeSingleton detaches the handler before
 * dropping it.
 */
#include "CrashHandler.h"

#include "game/online/MakerServer.h"
#include "platform/KxLog.h"
#include "platform/KxSingleton.h"

CrashHandler* CrashHandler::getSingleton()
{
    return KxSingleton<CrashHandler>::shared();
}

void CrashHandler::purgeSingleton()
{
    // getSingleton would create an instance, so a purge with none existing returns here instead.
    if (!KxSingleton<CrashHandler>::exists())
        return;
    CrashReporter& reporter = CrashReporter::sharedReporter();
    // The delegate is cleared only when it is this handler, leaving any other delegate in place.
    if (reporter.delegate() == getSingleton())
        reporter.setDelegate(nullptr);
    KxSingleton<CrashHandler>::purge();
}

void CrashHandler::startCrashReport()
{
    KXLOG("CrashHandler :: starting crash report handling");
    CrashReporter& reporter = CrashReporter::sharedReporter();
    reporter.setSubmissionURL(MakerServer::urlForPath(MakerServer::kCrashReportPath));
    // The delegate and options are set before start so they are in place when the uploader begins.
    reporter.setDelegate(this);
    reporter.setFeedbackEnabled(false);
    reporter.start();
}

void CrashHandler::connectionOpened()
{
    KXLOG("crash report connectionOpened");
}

void CrashHandler::connectionClosed()
{
    KXLOG("crash report connectionClosed");
}
