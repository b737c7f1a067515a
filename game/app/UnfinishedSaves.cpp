/*
 * Recognises the files the game saves in its documents folder, so that only the leftover temporary
 * files of those saves are removed at launch.
 */
#include "UnfinishedSaves.h"

#include "game/levels/FileReader.h"
#include "game/online/BannerView.h"
#include "game/online/NewsHandler.h"
#include "game/services/AnalyticsService.h"
#include "game/services/FacebookService.h"
#include "game/services/GameCenterService.h"
#include "game/services/SocialGamingService.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"

bool isSavedDocument(std::string_view name)
{
    for (std::string_view saved :
         {FileReader::kDictionaryFile, AnalyticsService::kStateFile, FacebookService::kStateFile,
          GameCenterService::kStateFile, SocialGamingService::kStateFile, NewsHandler::kCacheFile,
          BannerView::kCacheFile})
        if (name == saved)
            return true;
    FileReader* reader = FileReader::getSingleton();
    // Each pack index from 0 up to the reader's pack count gives one on-device file name to
    // compare.
    for (int pack = 0, packs = reader->calculatePackCount(); pack < packs; ++pack)
        if (name == reader->fetchOnDevicePackFilename(pack))
            return true;
    return false;
}

int removeUnfinishedSaves()
{
    // The platform walks the folder and asks isSavedDocument which leftovers belong to the game;
    // its count is returned.
    return platform::removeLeftoverTemporaryFiles(platform::documentsFolder(), isSavedDocument);
}
