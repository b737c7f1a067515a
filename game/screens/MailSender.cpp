/*
 * Drives one platform mail composer per sender. A mail call makes the composer, opens it (pausing
 * the director and becoming its delegate), fills it and presents it. The delegate callback resumes
 * the director and tells whichever owner started the mail that it finished. A sent mail also
 * schedules the mail achievements half a second later. Each entry point holds a reference to
 * itself, because telling the owner may release the sender.
 */
#include "MailSender.h"

#include "MenuLayer.h"
#include "engine/core/KxDirector.h"
#include "game/core/gData.h"
#include "game/levels/FileReader.h"
#include "game/online/FlurryHandler.h"
#include "game/online/GameCenterHandler.h"
#include "game/online/MakerServer.h"
#include "game/online/OpenFeintHandler.h"
#include "platform/KxLog.h"
#include "platform/RunLoop.h"

namespace {

bool debugging()
{
    return gData::getSingleton()->debugLevel() != 0;
}

} // namespace

MailSender::~MailSender()
{
    KXLOG("deallocing mail sender");
    // The composer is detached only if it still points at this sender as its delegate.
    if (picker_ && picker_->mailComposeDelegate() == this)
        picker_->setMailComposeDelegate(nullptr);
}

void MailSender::openComposer()
{
    KxDirector::sharedDirector()->pause();
    picker_->setMailComposeDelegate(this);
}

void MailSender::mailLevelDataForLevel(int level, const std::string& withFilename)
{
    // The owner may let go of this sender before the call returns.
    KxRef<MailSender> keep(this);
    if (debugging())
        KXLOG("Formatting mail to send..");
    // This flag makes tellOwner notify the save panel.
    picker_ = kxMake<platform::MailComposer>();
    loadedFromFileReader_ = true;
    // Without mail support the composer is never opened, so the director is not paused and no
    // delegate callback will come.
    if (!platform::MailComposer::canSendMail()) {
        FileReader::getSingleton()->mailFinished();
        return;
    }
    openComposer();
    const KxValue exported = FileReader::getSingleton()->makeDictForCurrentDesignWithLevel(level);
    // An empty result is still attached; the failure is only logged when debugging.
    std::vector<uint8_t> data = exported.toPropertyList(KxValue::Format::Xml);
    if (data.empty() && debugging())
        KXLOG("the level could not be turned into a property list");
    picker_->addAttachmentData(std::move(data), "", withFilename + ".plist");
    picker_->setSubject("Levels...");
    picker_->setMessageBody("Levelki", true);
    picker_->present();
    if (debugging())
        KXLOG("Formatting mail to send.. FINISHED");
}

void MailSender::mailRecommend()
{
    KxRef<MailSender> keep(this);
    if (debugging())
        KXLOG("Formatting mail to send..");
    picker_ = kxMake<platform::MailComposer>();
    loadedFromMenu_ = true;
    if (!platform::MailComposer::canSendMail()) {
        tellOwner();
        return;
    }
    openComposer();
    picker_->setSubject("Quorbit - try this game !");
    picker_->setMessageBody(std::string("Hey !<br>I have been playing Quorbit recently: it is a really cool puzzle "
                                        "game made by Vantor, you should check it out!<p><a href=\"") +
                                kStoreURL + "\"><img src=\"" + MakerServer::urlForPath(MakerServer::kMailPicturePath) + "\"></a>",
                            true);
    picker_->present();
}

void MailSender::mailComposeController(platform::MailComposer*, int result, const std::string&)
{
    KxRef<MailSender> keep(this);
    switch (result) {
    case platform::kMailComposeResultCancelled: KXLOG("MFMailComposeResultCancelled"); break;
    case platform::kMailComposeResultSaved: KXLOG("MFMailComposeResultSaved"); break;
    case platform::kMailComposeResultSent:
        KXLOG("MFMailComposeResultSent");
        // The lambda holds its own reference, so the sender outlives the owner's release until the
        // achievements run 0.5 s later.
        platform::RunLoop::mainRunLoop().performSelector(
            this, "sendAchiev", [keep] { keep->sendAchiev(); }, 0.5);
        break;
    case platform::kMailComposeResultFailed: KXLOG("MFMailComposeResultFailed"); break;
    default: KXLOG("default MAIL"); break;
    }
    // Runs for every result, undoing the pause made in openComposer.
    KxDirector::sharedDirector()->resume();
    tellOwner();
}

void MailSender::tellOwner()
{
    // If one sender served both kinds of mail, both flags are set and both owners are told.
    if (loadedFromMenu_)
        if (auto* menu = dynamic_cast<MenuLayer*>(gData::getSingleton()->menuLayer()))
            menu->mailFinished();
    if (loadedFromFileReader_)
        FileReader::getSingleton()->mailFinished();
}

void MailSender::sendAchiev()
{
    OpenFeintHandler::getSingleton()->sendAchievement(kMailSocialAchievement);
    GameCenterHandler::getSingleton()->submitAchievement(GameCenterHandler::kEmailAchievement, 100.0f);
    FlurryHandler::getSingleton()->registerEvent(FlurryHandler::kEventEmailSent);
}
