/*
 * Builds the level list of the current pack each time it comes on stage. onEnter reads the pack
 * and its progress through FileReader and adds one row per level listed in the progress: a dot, a
 * title, a line, a miniature of the board, then a status stamp or the stars, best moves and
 * completion, plus a touch area unless the row is locked. Miniatures are render textures drawn
 * from the pack's block entries with temporary copies of the play layer's block prototypes. onExit
 * removes pictures and rows. A touched row sets gData's level, switches to the kept game scene and
 * loads the level there.
 */
#include "LevelSelectionLayer.h"
#include "game/screens/KeptScene.h"

#include "PackSelectionScene.h"
#include "engine/core/KxDirector.h"
#include "game/core/DebugLevel.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/core/blocks/BlockType.h"
#include "game/core/gData.h"
#include "game/levels/FileReader.h"
#include "game/levels/PackFormat.h"
#include "game/theme/TextureLoader.h"
#include "platform/KxLog.h"
#include "platform/KxNumber.h"

namespace {

// Level 1's row lies at 266, each next row 100 lower.
constexpr float kRowTop = 366;
constexpr float kRowPitch = 100;
// The scroll height per level.
constexpr float kScrollPerLevel = 73;
// The vertical size handed to addTouchArea for each row.
constexpr float kTouchAreaScaleY = 45;
constexpr float kStampRotation = -30;
constexpr float kStarPitch = 30;
// A board cell in points, and the picture's scale of the board.
constexpr float kCell = 20;
constexpr float kPictureScale = 0.25f;
const KxPoint kLeft = KxPointMake(0, 0.5f);
const kxColor3B kWhite = {255, 255, 255};

// The cell's centre on the board shrunk to a quarter, moved in by the picture's frame.
KxPoint pictureCentreOfCell(int x, int y)
{
    // Example, cell (2, 3): x = 1 + (40 + 10) x 0.25 = 13.5, y = 1 + (60 + 10) x 0.25 = 18.5.
    return KxPointMake(1 + (kCell * float(x) + kCell / 2) * kPictureScale,
                       1 + (kCell * float(y) + kCell / 2) * kPictureScale);
}

void drawBlock(BlockType* block)
{
    KxSprite* sprite = block->mySprite();
    const KxPoint at = pictureCentreOfCell(block->posX(), block->posY());
    // A sprite outside a batch node is rescaled, moved and drawn in place; this changes the
    // block's own sprite, which here always belongs to a temporary copy.
    if (!sprite->usesBatchNode()) {
        sprite->setScale(kPictureScale);
        sprite->setPosition(at);
        sprite->visit();
        return;
    }
    // A batched sprite is not visited directly: a standalone sprite of the same frame and rotation
    // is drawn instead, and nothing is drawn if the frame is missing.
    KxSpriteFrame* frame = TextureLoader::getSingleton()->fetchSpriteFrame(block->mySpriteName());
    if (!frame)
        return;
    KxRef<KxSprite> alone = KxSprite::spriteWithSpriteFrame(frame);
    alone->setScale(kPictureScale);
    alone->setPosition(at);
    alone->setRotation(sprite->rotation());
    alone->visit();
}

}  // namespace

KxRef<LevelSelectionLayer> LevelSelectionLayer::node()
{
    KxRef<LevelSelectionLayer> layer = kxMake<LevelSelectionLayer>();
    layer->init();
    return layer;
}

void LevelSelectionLayer::init()
{
    rtItems_.reserve(20);
    // The fixed parts of the list use a fresh LevelScrollLayer as the scroller, and their back
    // button leads to goBack.
    buildFixedParts(LevelScrollLayer::node().get(), "Pack", KxPointMake(216, 16), &LevelSelectionLayer::goBack);
}

LevelSelectionLayer::~LevelSelectionLayer()
{
    GAMELOG_DEBUG("LEVEL SELECTION LAYER DEALLOC");
    rtItems_.clear();
    // gData's slot is cleared only while it still points here, and only while gData exists.
    if (gData::exists() && gData::getSingleton()->levelLayer() == this)
        gData::getSingleton()->setLevelLayer(nullptr);
    GAMELOG_DEBUG("LEVEL SELECTION LAYER DEALLOC ENDED");
}

void LevelSelectionLayer::onEnter()
{
    ListLayer::onEnter();
    reloadLayer();
    gData* data = gData::getSingleton();
    const int pack = data->currPack();
    // Pack 0 is shown as "Pack 1".
    packLabel()->setString(numbered("Pack %d", pack + 1));
    prepareRows();

    FileReader* reader = FileReader::getSingleton();
    const KxValue& packResource = reader->fetchPack(pack);
    // Both early returns leave the prepared but empty list and still hide the spinner, as the
    // normal path does.
    if (!packResource.isDictionary()) {
        KXLOG("A co to ? pusta plista ?");
        data->hideSpinner();
        return;
    }
    const KxValue& levels = packResource["levels"];
    if (!levels.isDictionary()) {
        KXLOG("EMPTY LEVELS DICTIONARY!! RETURNING!");
        data->hideSpinner();
        return;
    }
    // Rows are counted from the progress file's levels, not from the pack's; progress and pack
    // entries are looked up by the same key from 1 up. Ten levels give a scroll height of 730.
    const KxValue progress = reader->performNecessaryUpdates(pack);
    KXLOG("START !!!");
    const KxValue& progressLevels = progress["levels"];
    const int count = int(progressLevels.size());
    scLayer()->setupScrollHeight(kScrollPerLevel * float(count));
    for (int i = 1; i <= count; ++i)
        addLevelRow(i, progressLevels[pack::levelKey(i)], levels[pack::levelKey(i)]);
    KXLOG("STOP !!!");
    data->hideSpinner();
}

void LevelSelectionLayer::addLevelRow(int i, const KxValue& progress, const KxValue& level)
{
    // Level 1 lies at y 266 and level 3 at 66.
    const float y = kRowTop - kRowPitch * float(i);
    // A level the progress file does not know is shown locked.
    int desiredStars = 0;
    int desiredMoves = 0;
    int bestStars = 0;
    int bestMoves = 0;
    int status = kLevelLocked;
    if (progress.isDictionary()) {
        desiredStars = pack::intOf(progress, "desired stars");
        desiredMoves = pack::intOf(progress, "desired moves");
        bestStars = pack::intOf(progress, "best stars");
        bestMoves = pack::intOf(progress, "best moves");
        status = pack::intOf(progress, "status");
    } else {
        KXLOG("DUPA NIE MA LEVELA NA DEVICIE ZAPISANEGO!");
    }
    // A best of 0 or less reads "N/A".
    const std::string bestMovesText = bestMoves > 0 ? numbered("best moves: %d", bestMoves) : "best moves: N/A";
    // Lit when the best is within the goal: desired 20 and best 18 give the lit award, which is
    // only drawn when bestMoves > 0.
    const char* award = desiredMoves >= bestMoves ? "menu_award_on.png" : "menu_award_off.png";
    const bool locked = status == kLevelLocked;
    const char* font = locked ? kRowFontDisabled : kRowFont;

    addRowPicture(locked ? "menu_dot_disabled.png" : "menu_dot_normal.png", KxPointMake(451.2f, y), sheetScroll());
    const KxPoint titleAt = KxPointMake(192, y);
    addRowLabel(numbered("Level %d", i), font, titleAt, kBlack);
    addRowPicture("menu_black_line.png", KxPointMake(240, titleAt.y + 50), sheetScroll());
    // The picture is kept in rtItems_ so that removePictures can release it on exit.
    if (level.isDictionary()) {
        if (KxRef<KxRenderTexture> picture = makePicForLevel(level)) {
            picture->setPosition(KxPointMake(72, y));
            scLayer()->addChild(picture.get());
            rtItems_.push_back(picture);
        }
    }

    const KxPoint stampAt = KxPointMake(336, y);
    // Each stamp is a label at (336, y) turned by -30 degrees; addRowLabel may return null.
    auto stamp = [&](const char* text, kxColor3B color) {
        if (KxLabelBMFont* label = addRowLabel(text, kRowFont, stampAt, color))
            label->setRotation(kStampRotation);
    };
    switch (status) {
    case kLevelLocked: stamp("L O C K E D", kRed); break;
    case kLevelNew: stamp("N E W", kBlack); break;
    case kLevelSkipped: stamp("S K I P P E D", kBlack); break;
    case kLevelCompleted: {
        // Stars sit 30 points above the title, at x 264 + 30k: desired 3 with best 2 gives lit
        // stars at 264 and 294 and an unlit one at 324.
        const float ys = y + 30;
        if (desiredStars > 0) {
            for (int k = 0; k < desiredStars; ++k)
                addRowPicture(k < bestStars ? "menu_star_on.png" : "menu_star_off.png",
                              KxPointMake(264 + kStarPitch * float(k), ys), sheetScroll());
        } else {
            addRowLabel("no stars", font, KxPointMake(254.4f, ys), kBlack, kLeft);
        }
        addRowLabel(bestMovesText, font, KxPointMake(254.4f, y), kBlack, kLeft);
        if (progress.isDictionary()) {
            // The fraction is turned into a percentage and rounded: 0.756 prints "complete 76%".
            const float completion = 100 * FileReader::getSingleton()->fetchCompletionPercentForLevel(progress);
            char text[64];
            snprintf(text, sizeof text, "complete %.0f%%", double(completion));
            addRowLabel(text, font, KxPointMake(254.4f, y - 30), kBlack, kLeft);
        }
        if (bestMoves > 0)
            addRowPicture(award, KxPointMake(422.4f, ys), sheetScroll());
        break;
    }
    default: break;
    }
    // Locked rows get no touch area; the boxed row number reaches launchLevel as its argument.
    if (!locked) {
        KxRef<KxNumber> argument = KxNumber::numberWithInt(i);
        addTouchArea(KxPointMake(240, y), kTouchAreaScaleY, &LevelSelectionLayer::launchLevel, argument.get());
    }
}

KxRef<KxRenderTexture> LevelSelectionLayer::makePicForLevel(const KxValue& level)
{
    KxRef<KxRenderTexture> picture = KxRenderTexture::renderTextureWithWidth(kPictureWidth, kPictureHeight);
    if (!picture)
        return nullptr;
    // Everything visited between begin and end is drawn into the texture.
    picture->begin();
    if (KxSpriteFrame* frame = TextureLoader::getSingleton()->fetchSpriteFrame(
            TextureLoader::themedName("background_mini.png"))) {
        KxRef<KxSprite> background = KxSprite::spriteWithSpriteFrame(frame);
        background->setAnchorPoint(KxPointMake(0.5f, 0.5f));
        // The background is drawn twice: black at double scale centred at (60, 40), then at normal
        // scale and white at (61, 41), one point up and right.
        background->setScale(2);
        background->setColor(kBlack);
        background->setPosition(KxPointMake(60, 40));
        background->visit();
        background->setScale(1);
        background->setColor(kWhite);
        background->setPosition(KxPointMake(61, 41));
        background->visit();
    }
    GameLayer* game = gData::getSingleton()->gameLayer();
    const KxValue& blocks = level["blocks"];
    // Without a play layer the picture holds the background alone.
    if (game && blocks.isDictionary()) {
        for (const auto& [key, entry] : blocks.dictionaryValue()) {
            // An unknown block type gives null and is skipped.
            KxRef<BlockType> block = game->getBlockOfType(pack::intOf(entry, "block type"));
            if (!block)
                continue;
            block->setPosX(pack::intOf(entry, "posX"));
            block->setPosY(pack::intOf(entry, "posY"));
            block->setState(pack::intOf(entry, "myState"));
            if (block->mySprite())
                drawBlock(block.get());
            // The copy is only drawn, then cleaned up at once.
            block->Cleanup();
        }
    }
    picture->end();
    return picture;
}

void LevelSelectionLayer::onExit()
{
    ListLayer::onExit();
    // Rows and pictures are rebuilt on each onEnter, so they are dropped here.
    removePictures();
    removeRows();
}

void LevelSelectionLayer::removePictures()
{
    // Released from the last one back to the first.
    for (auto picture = rtItems_.rbegin(); picture != rtItems_.rend(); ++picture)
        (*picture)->cleanup();
    rtItems_.clear();
}

void LevelSelectionLayer::launchLevel(KxObject* level)
{
    // An argument that is not a number launches level 1.
    auto* number = kxCast<KxNumber>(level);
    gData* data = gData::getSingleton();
    data->showSpinner();
    data->setCurrLevel(number ? number->intValue() : 1);
    FileReader::getSingleton()->fetchMaxAndBestValuesForLevel(data->currLevel());
    // The game scene is made on first use and reused later; loadLevel runs only after the scene
    // switch and the started-from-menu flag.
    KxDirector::sharedDirector()->replaceScene(keptScene<GameScene>(&gData::gameScene, &gData::setGameScene));
    data->setLevelStartedFromMenu(true);
    if (GameLayer* game = data->gameLayer())
        game->loadLevel();
}

void LevelSelectionLayer::goBack()
{
    KxDirector::sharedDirector()->replaceScene(PackSelectionScene::sharedScene());
    gData::getSingleton()->showSpinner();
}
