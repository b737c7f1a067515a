/*
 * Tests menus and menu items: routing touches and tracking selection, item actions, the zoom of
 * label items, image switching of sprite items, toggles, alignment layouts, and golden images. The
 * fixture's touch helper takes points in GL coordinates of the 320 x 480 portrait window and flips
 * them to view coordinates. It moves or ends each touch and delivers the set through the
 * director's GL view, so touches reach the menu through the real dispatcher. LoggingItem and
 * BehindLayer append to one shared log, so each case compares the whole sequence of selection,
 * activation and fall-through events.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/KxLayerColor.h"
#include "engine/core/KxScheduler.h"
#include "engine/core/KxTouchDispatcher.h"
#include "engine/labels/KxLabelProtocol.h"
#include "engine/menus/KxMenu.h"
#include "engine/labels/KxLabelTTF.h"
#include "engine/menus/KxMenuItemAtlasFont.h"
#include "engine/menus/KxMenuItemFont.h"
#include "engine/menus/KxMenuItemImage.h"
#include "engine/menus/KxMenuItemLabel.h"
#include "engine/menus/KxMenuItemSprite.h"
#include "engine/menus/KxMenuItemToggle.h"
#include "engine/platform/EAGLView.h"
#include "engine/support/KxPointExtension.h"
#include "platform/KxAssert.h"
#include "tests/engine/core/SceneRenderFixture.h"
#include "tests/engine/labels/PixelFont.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using platform::Touch;
using platform::TouchSet;

// A coloured layer, 100 x 40 by default, used as an item's image.
KxRef<KxLayerColor> box(kxColor4B color, float w = 100, float h = 40)
{
    return KxLayerColor::layerWithColor(color, w, h);
}

// A sprite item that logs its selection as "A+" / "A-".
struct LoggingItem : KxMenuItemSprite {
    // A grey normal image, a white selected image and no disabled image; the action is passed on
    // unchanged.
    LoggingItem(std::string name, std::vector<std::string>* log, KxMenuAction action)
        : KxMenuItemSprite(box({200, 200, 200, 255}), box({255, 255, 255, 255}), nullptr, std::move(action)),
          name(std::move(name)),
          log(log)
    {
    }
    void selected() override
    {
        // The base call runs first, so the images have switched before the event is logged.
        KxMenuItemSprite::selected();
        log->push_back(name + "+");
    }
    void unselected() override
    {
        KxMenuItemSprite::unselected();
        log->push_back(name + "-");
    }
    std::string name;
    std::vector<std::string>* log;
};

// A standard layer behind the menu that logs what reaches it.
struct BehindLayer : KxLayer {
    std::vector<std::string>* log = nullptr;
    // log starts null and must be set before any touch reaches the layer.
    void kxTouchesBegan(const TouchSet&, const platform::Event&) override { log->push_back("behind:began"); }
    void kxTouchesMoved(const TouchSet&, const platform::Event&) override { log->push_back("behind:moved"); }
    void kxTouchesEnded(const TouchSet&, const platform::Event&) override { log->push_back("behind:ended"); }
};

// A minimal label: a node of a fixed size with a text and a colour.
struct StubLabel : KxNode, KxLabelProtocol, KxRGBAProtocol {
    // 80 x 20 until setString sets a width of 10 per character.
    StubLabel() { setContentSize(KxSizeMake(80, 20)); }
    void setString(const std::string& s) override
    {
        text = s;
        // 10 points per character: "hello, world" has 12, giving 120.
        setContentSize(KxSizeMake(10 * float(s.size()), 20));
    }
    const std::string& string() const override { return text; }
    kxColor3B color() const override { return c; }
    void setColor(kxColor3B color) override { c = color; }
    uint8_t opacity() const override { return o; }
    void setOpacity(uint8_t opacity) override { o = opacity; }
    std::string text;
    kxColor3B c{255, 255, 255};
    uint8_t o = 255;
};

// Offers one member function with a sender and one without, so both kinds of target action can be
// checked.
struct Target : KxObject {
    std::vector<KxObject*> senders;
    int plainCalls = 0;
    void withSender(KxObject* sender) { senders.push_back(sender); }
    void plain() { ++plainCalls; }
};

class KxMenuTest : public SceneRenderTest {
protected:
    // Touches are given in GL points of the portrait window.
    void touch(char phase, std::vector<std::pair<Touch*, KxPoint>> touches)
    {
        TouchSet set;
        for (auto [t, gl] : touches) {
            // View y is 480 minus GL y, which holds only in the portrait window; Alignment turns
            // the window to landscape but sends no touches.
            KxPoint view = kxp(gl.x, 480 - gl.y);
            // A 'b' touch keeps the position finger gave it.
            if (phase == 'm')
                t->move(view, 0);
            else if (phase == 'e')
                t->end(view, 0);
            set.push_back(t);
        }
        platform::Event event{0, set};
        EAGLView* view = director->openGLView();
        // Any phase other than 'b' or 'm' is delivered as ended.
        if (phase == 'b')
            view->touchesBegan(set, event);
        else if (phase == 'm')
            view->touchesMoved(set, event);
        else
            view->touchesEnded(set, event);
    }
    // Makes a touch already placed at the point, in view coordinates.
    static KxRef<Touch> finger(KxPoint gl) { return kxMake<Touch>(kxp(gl.x, 480 - gl.y), 0); }
};

}  // namespace

TEST_F(KxMenuTest, TouchesSelectTrackAndActivateItems)
{
    attach();
    // Items A at (160, 285) and B at (160, 240), each 100 x 40 centred there; C hidden, D disabled.
    struct Case {
        const char* what;
        std::vector<std::pair<char, KxPoint>> steps;  // one finger; 'B' begins a second finger
        std::vector<std::string> log;
        bool menuVisible = true;
    };
    // A spans x 110 to 210 and y 265 to 305, B the same 45 lower; the edge case touches x = 210
    // and y = 305, which lie on A's right and top edges. In the second-finger case the touch on B
    // falls through to the layer behind, and only the first finger's end activates A.
    const Case cases[] = {
        {"a tap on A", {{'b', kxp(160, 285)}, {'e', kxp(160, 285)}}, {"A+", "A-", "activate:A"}},
        {"outside every item: left to the layers behind",
         {{'b', kxp(20, 20)}, {'m', kxp(160, 285)}, {'e', kxp(160, 285)}},
         {"behind:began", "behind:moved", "behind:ended"}},
        {"slid off A and lifted outside", {{'b', kxp(160, 285)}, {'m', kxp(20, 20)}, {'e', kxp(20, 20)}}, {"A+", "A-"}},
        {"slid from A onto B", {{'b', kxp(160, 285)}, {'m', kxp(160, 240)}, {'e', kxp(160, 240)}},
         {"A+", "A-", "B+", "B-", "activate:B"}},
        {"right and top edges are outside", {{'b', kxp(210, 265)}, {'b', kxp(150, 305)}}, {"behind:began", "behind:began"}},
        {"hidden and disabled items are never hit", {{'b', kxp(160, 195)}, {'b', kxp(160, 150)}},
         {"behind:began", "behind:began"}},
        {"a second finger while tracking is not claimed",
         {{'b', kxp(160, 285)}, {'B', kxp(160, 240)}, {'e', kxp(160, 285)}},
         {"A+", "behind:began", "A-", "activate:A"}},
        {"an invisible menu claims nothing", {{'b', kxp(160, 285)}}, {"behind:began"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> log;
        auto make = [&](const char* name) {
            return kxMake<LoggingItem>(name, &log, [&log, name](KxObject*) { log.push_back(std::string("activate:") + name); });
        };
        // C sits at (160, 195) and D at (160, 150), where the hidden and disabled case touches.
        auto a = make("A"), b = make("B"), hidden = make("C"), disabled = make("D");
        hidden->setVisible(false);
        disabled->setIsEnabled(false);
        auto menu = KxMenu::menuWithItems({a, b, hidden, disabled});
        // The menu sits at (160, 240).
        a->setPosition(kxp(0, 45));
        b->setPosition(kxp(0, 0));
        hidden->setPosition(kxp(0, -45));
        disabled->setPosition(kxp(0, -90));
        menu->setVisible(c.menuVisible);
        auto behind = kxMake<BehindLayer>();
        behind->log = &log;
        behind->setIsTouchEnabled(true);
        auto scene = KxScene::node();
        scene->addChild(behind);
        scene->addChild(menu);
        show(scene);
        // Every point in the cases depends on the menu sitting at the window's centre.
        ASSERT_EQ(menu->position(), kxp(160, 240));

        KxRef<Touch> first, second;
        for (auto [phase, at] : c.steps) {
            if (phase == 'B') {
                second = finger(at);
                touch('b', {{second, at}});
                continue;
            }
            if (phase == 'b')
                first = finger(at);
            // 'm' and 'e' steps reuse the first finger, so each case must begin with 'b'.
            touch(phase, {{first, at}});
        }
        EXPECT_EQ(log, c.log);
        // A fresh fixture for the next case leaves no handlers or nodes from this one.
        TearDown();
        SetUp();
        attach();
    }
}

TEST_F(KxMenuTest, LeavingTheStageWhileTrackingUnselects)
{
    attach();
    std::vector<std::string> log;
    auto a = kxMake<LoggingItem>("A", &log, KxMenuAction{});
    auto menu = KxMenu::menuWithItems({a});
    auto scene = KxScene::node();
    scene->addChild(menu);
    show(scene);
    auto f = finger(kxp(160, 240));
    touch('b', {{f, kxp(160, 240)}});
    EXPECT_TRUE(a->isSelected());
    EXPECT_TRUE(a->selectedImage()->visible());
    // Removing the menu mid-touch unselects the item, returns the menu to waiting and unregisters
    // its touch handler.
    scene->removeChild(menu, true);
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(a->normalImage()->visible());
    EXPECT_EQ(menu->state(), kKxMenuStateWaiting);
    EXPECT_TRUE(KxTouchDispatcher::sharedDispatcher()->targetedHandlers().empty());
}

TEST_F(KxMenuTest, AnActionMayRemoveItsOwnMenu)
{
    attach();
    auto scene = KxScene::node();
    KxMenu* menuPointer = nullptr;
    // The action removes every item and then the menu itself. After item = nullptr the test holds
    // no reference to the item, yet the action reads the sender after those removals, so the item
    // must stay alive through its own activation.
    auto item = KxMenuItemSprite::itemFromNormalSprite(box({255, 0, 0, 255}), nullptr, [&](KxObject* sender) {
        menuPointer->removeAllChildrenWithCleanup(true);
        scene->removeChild(menuPointer, true);
        EXPECT_EQ(static_cast<KxMenuItem*>(sender)->parent(), nullptr);
    });
    {
        auto menu = KxMenu::menuWithItems({item});
        menuPointer = menu;
        scene->addChild(menu);
    }
    item = nullptr;
    show(scene);
    auto f = finger(kxp(160, 240));
    touch('b', {{f, kxp(160, 240)}});
    touch('e', {{f, kxp(160, 240)}});
    EXPECT_EQ(scene->children()->count(), 0u);
    EXPECT_TRUE(KxTouchDispatcher::sharedDispatcher()->targetedHandlers().empty());
}

TEST_F(KxMenuTest, ItemActions)
{
    auto target = kxMake<Target>();
    // itemWithTarget takes an object and one of its member functions, with or without a sender; an
    // empty target does nothing.
    auto withSender = KxMenuItem::itemWithTarget({target.get(), &Target::withSender});
    auto plain = KxMenuItem::itemWithTarget({target.get(), &Target::plain});
    auto none = KxMenuItem::itemWithTarget({});
    withSender->activate();
    plain->activate();
    none->activate();
    EXPECT_EQ(target->senders, std::vector<KxObject*>{withSender.get()});
    EXPECT_EQ(target->plainCalls, 1);
    // Items do not retain their target, so the test's reference is the only one.
    EXPECT_EQ(target->retainCount(), 1u) << "targets are not retained";

    plain->setIsEnabled(false);
    plain->activate();
    // A disabled item's activate does not call its target.
    EXPECT_EQ(target->plainCalls, 1);

    withSender->setPosition(kxp(50, 60));
    withSender->setContentSize(KxSizeMake(20, 10));
    // The rect is centred on the position: 50 - 10 = 40 and 60 - 5 = 55.
    EXPECT_EQ(withSender->rect(), KxRectMake(40, 55, 20, 10));
}

TEST_F(KxMenuTest, LabelItemZoomsWhilePressedAndGreysWhenDisabled)
{
    attach();
    auto label = kxMake<StubLabel>();
    int calls = 0;
    auto item = KxMenuItemLabel::itemWithLabel(label, [&](KxObject*) { ++calls; });
    EXPECT_EQ(item->contentSize(), KxSizeMake(80, 20));
    EXPECT_EQ(label->anchorPoint(), kxp(0, 0));
    auto scene = KxScene::node();
    scene->addChild(item);
    show(scene);
    // An action's first step only starts its clock.
    auto run = [](float dt) {
        KxScheduler::sharedScheduler()->tick(0);
        KxScheduler::sharedScheduler()->tick(dt);
    };

    // Zooming starts from the scale the item has, here 1.5, toward 1.2 times it, which is 1.8.
    item->setScale(1.5f);
    item->selected();
    run(0.05f);
    // Halfway after 0.05 seconds, so the zoom-in takes 0.1 seconds.
    EXPECT_NEAR(item->scaleX(), 1.5f + 0.15f, 1e-4) << "half way to 1.2 times";
    item->activate();
    // Activation stops the zoom and puts back the scale from before the press.
    EXPECT_EQ(item->scale(), 1.5f) << "a tap leaves the scale it had";
    EXPECT_EQ(item->numberOfRunningActions(), 0u);
    EXPECT_EQ(calls, 1);

    // Off and on again during the zoom-out: the partly restored scale becomes the base.
    item->selected();
    run(0.1f);
    item->unselected();
    run(0.05f);
    float partway = item->scaleX();
    item->selected();
    run(0.2f);
    EXPECT_NEAR(item->scaleX(), partway * 1.2f, 1e-4);

    item->setString("hello, world");
    // setString passes the text to the label, and the item takes the label's new size.
    EXPECT_EQ(item->contentSize(), KxSizeMake(120, 20));

    label->setColor({255, 0, 0});
    item->setIsEnabled(false);
    // Disabling shows the label in grey 126, 126, 126, and enabling restores the colour it had.
    EXPECT_EQ(label->color(), (kxColor3B{126, 126, 126}));
    float before = item->scaleX();
    item->selected();
    item->activate();
    EXPECT_EQ(item->scaleX(), before) << "a disabled label item ignores presses";
    EXPECT_EQ(calls, 1);
    item->setIsEnabled(true);
    EXPECT_EQ(label->color(), (kxColor3B{255, 0, 0}));

    // A node that is not a label is refused with an assertion.
    EXPECT_THROW(KxMenuItemLabel::itemWithLabel(KxNode::node()), KxAssertionError);
}

TEST_F(KxMenuTest, SpriteItemImagesFollowTheState)
{
    auto normal = box({1, 1, 1, 255}), pressed = box({2, 2, 2, 255}), off = box({3, 3, 3, 255});
    // One character for each image: 1 shown, 0 hidden, - absent.
    auto visibleImages = [](KxMenuItemSprite* item) {
        std::string out;
        for (KxNode* image : {item->normalImage(), item->selectedImage(), item->disabledImage()})
            out += image ? (image->visible() ? "1" : "0") : "-";
        return out;
    };
    auto full = KxMenuItemSprite::itemFromNormalSprite(normal, pressed, off);
    auto bare = KxMenuItemSprite::itemFromNormalSprite(box({4, 4, 4, 255}), nullptr);
    EXPECT_EQ(full->contentSize(), KxSizeMake(100, 40));
    EXPECT_EQ(visibleImages(full), "100");
    full->selected();
    bare->selected();
    EXPECT_EQ(visibleImages(full), "010");
    // An item with only a normal image keeps it shown when selected or disabled.
    EXPECT_EQ(visibleImages(bare), "1--") << "no selected image: the normal one stays";
    full->unselected();
    full->setIsEnabled(false);
    bare->setIsEnabled(false);
    EXPECT_EQ(visibleImages(full), "001");
    EXPECT_EQ(visibleImages(bare), "1--");

    full->setColor({9, 8, 7});
    full->setOpacity(100);
    // The colour reaches every image, the disabled one included.
    EXPECT_EQ(off->color(), (kxColor3B{9, 8, 7}));
    EXPECT_EQ(full->opacity(), 100);
    full->setSelectedImage(nullptr);
    // Replacing the selected image detaches the old one from the item.
    EXPECT_EQ(pressed->parent(), nullptr);
}

TEST_F(KxMenuTest, ToggleCyclesAndActsAfterMoving)
{
    auto a = KxMenuItemSprite::itemFromNormalSprite(box({1, 1, 1, 255}, 10, 10), nullptr);
    auto b = KxMenuItemSprite::itemFromNormalSprite(box({2, 2, 2, 255}, 20, 30), nullptr);
    auto c = KxMenuItemSprite::itemFromNormalSprite(box({3, 3, 3, 255}, 40, 10), nullptr);
    std::vector<unsigned> seen;
    KxMenuItemToggle* togglePointer = nullptr;
    // togglePointer is set after creation because the block is built first. The action reads the
    // index after it has advanced, so three activations see 1, 2 and then 0 as it wraps.
    auto toggle = KxMenuItemToggle::itemWithBlock([&](KxObject*) { seen.push_back(togglePointer->selectedIndex()); },
                                                  {a, b, c});
    togglePointer = toggle;
    EXPECT_EQ(toggle->getChildByTag(kKxCurrentItemTag), a.get());
    for (int i = 0; i < 3; ++i)
        toggle->activate();
    EXPECT_EQ(seen, (std::vector<unsigned>{1, 2, 0}));
    toggle->setSelectedIndex(1);
    // The toggle takes the current item's size, 20 x 30, places it at its centre (10, 15), and
    // keeps only that item as a child.
    EXPECT_EQ(toggle->contentSize(), KxSizeMake(20, 30));
    EXPECT_EQ(b->position(), kxp(10, 15));
    EXPECT_EQ(toggle->children()->count(), 1u);

    toggle->selected();
    EXPECT_TRUE(b->isSelected());
    toggle->setIsEnabled(false);
    // Disabling the toggle disables every sub-item, and a disabled toggle's activate leaves the
    // index at 1.
    EXPECT_FALSE(c->isEnabled());
    toggle->activate();
    EXPECT_EQ(toggle->selectedIndex(), 1u);
}

TEST_F(KxMenuTest, ReplacedSubItemsShowAtTheCurrentIndex)
{
    auto a = KxMenuItemSprite::itemFromNormalSprite(box({1, 1, 1, 255}, 10, 10), nullptr);
    auto b = KxMenuItemSprite::itemFromNormalSprite(box({2, 2, 2, 255}, 20, 30), nullptr);
    auto c = KxMenuItemSprite::itemFromNormalSprite(box({3, 3, 3, 255}, 40, 10), nullptr);
    auto d = KxMenuItemSprite::itemFromNormalSprite(box({4, 4, 4, 255}, 6, 8), nullptr);
    auto toggle = KxMenuItemToggle::itemWithTarget(KxMenuAction(), {a, b});
    toggle->setSelectedIndex(1);

    // The index stays 1, so d shows with its 6 x 8 size and the old item is detached; activate
    // then wraps to index 0, which is c.
    toggle->setSubItems({c, d});
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_EQ(toggle->getChildByTag(kKxCurrentItemTag), d.get());
    EXPECT_EQ(toggle->contentSize(), KxSizeMake(6, 8));
    toggle->activate();
    EXPECT_EQ(toggle->selectedItem(), c.get());

    toggle->setSelectedIndex(1);
    // A list with no item at the current index, or an empty list, is refused and leaves the
    // sub-items as they were.
    EXPECT_THROW(toggle->setSubItems({a}), KxAssertionError);
    EXPECT_THROW(toggle->setSubItems({}), KxAssertionError);
    EXPECT_EQ(toggle->subItems().size(), 2u) << "a refused list changes nothing";
}

TEST_F(KxMenuTest, Alignment)
{
    // The menu centres itself in the 480 x 320 window, at (240, 160).
    attach(1, kKxDeviceOrientationLandscapeLeft);  // a 480 x 320 window
    auto positions = [](KxMenu* menu) {
        std::vector<KxPoint> out;
        for (KxObject* child : *menu->children())
            out.push_back(static_cast<KxNode*>(child)->position());
        return out;
    };
    auto menuOf = [](int n) {
        std::vector<KxRef<KxMenuItem>> items;
        for (int i = 0; i < n; ++i)
            items.push_back(KxMenuItemSprite::itemFromNormalSprite(box({1, 1, 1, 255}), nullptr));
        auto menu = KxMenu::menuWithItems({});
        for (auto& item : items)
            menu->addChild(item);
        return menu;
    };
    auto three = menuOf(3);
    EXPECT_EQ(three->position(), kxp(240, 160));
    three->alignItemsVertically();
    // Items 40 high with a gap of 5 span 130; the top centre is 65 - 20 = 45, and each next one is
    // 45 lower.
    EXPECT_EQ(positions(three), (std::vector<KxPoint>{kxp(0, 45), kxp(0, 0), kxp(0, -45)}));
    three->alignItemsHorizontallyWithPadding(10);
    // Items 100 wide with padding 10 are centred 110 apart.
    EXPECT_EQ(positions(three), (std::vector<KxPoint>{kxp(-110, 0), kxp(0, 0), kxp(110, 0)}));

    auto two = menuOf(2);
    two->alignItemsInColumns({2});
    EXPECT_EQ(positions(two), (std::vector<KxPoint>{kxp(-80, 0), kxp(90, 0)}));
    two->alignItemsInRows({2});
    EXPECT_EQ(positions(two), (std::vector<KxPoint>{kxp(0, 42.5f), kxp(0, -7.5f)}));

    struct Refusal {
        std::vector<int> counts;
        bool rows;
        const char* message;
    };
    // The menu has three items: one column of 1 holds too few, {2, 2} asks for four, and zero
    // counts are refused; each message must match exactly.
    for (const Refusal& r : {Refusal{{1}, false, "Too many menu items for the amount of rows/columns."},
                             Refusal{{0, 3}, false, "Can't have zero columns on a row"},
                             Refusal{{2, 2}, false, "Too many rows/columns for available menu items."},
                             Refusal{{0}, true, "Can't have zero rows on a column"},
                             Refusal{{4}, true, "Too many rows/columns for available menu items."}}) {
        try {
            r.rows ? three->alignItemsInRows(r.counts) : three->alignItemsInColumns(r.counts);
            ADD_FAILURE() << "accepted: " << r.message;
        } catch (const KxAssertionError& e) {
            EXPECT_STREQ(e.what(), r.message);
        }
    }
    // A menu accepts only menu items as children.
    EXPECT_THROW(three->addChild(KxNode::node()), KxAssertionError);
}

TEST_F(KxMenuTest, GridMenusDraw)
{
    attach();
    const kxColor4B colors[] = {{230, 60, 50, 255}, {60, 180, 75, 255}, {0, 130, 200, 255},
                                {245, 130, 48, 255}, {145, 30, 180, 255}};
    auto item = [&](int i, float w, float h) {
        return KxMenuItemSprite::itemFromNormalSprite(box(colors[i], w, h), box({255, 255, 255, 255}, w, h));
    };
    auto columns = KxMenu::menuWithItems({item(0, 60, 40), item(1, 60, 30), item(2, 40, 40), item(3, 90, 50),
                                          item(4, 50, 50)});
    columns->alignItemsInColumns({3, 2});
    columns->setPosition(kxp(160, 340));
    auto rows = KxMenu::menuWithItems({item(4, 40, 40), item(3, 60, 30), item(2, 70, 60), item(1, 30, 30),
                                       item(0, 50, 20)});
    rows->alignItemsInRows({2, 3});
    rows->setPosition(kxp(160, 120));
    auto scene = KxScene::node();
    scene->addChild(columns);
    scene->addChild(rows);
    show(scene);
    // The first item of the lower menu is pressed: its white selected image shows.
    KxPoint pressed = rows->convertToWorldSpace(static_cast<KxNode*>(rows->children()->objectAtIndex(0))->position());
    auto f = finger(pressed);
    touch('b', {{f, pressed}});
    EXPECT_TRUE(matchesGolden("engine/menus/menu_grid", render()));
}

TEST_F(KxMenuTest, FontAtlasAndImageItems)
{
    attach();
    // New font items start with Marker Felt at 32; the test sets the defaults back afterwards
    // because they are shared by later items.
    auto font = KxMenuItemFont::itemFromString("Play");
    auto* label = dynamic_cast<KxLabelTTF*>(font->label());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->fontName(), "Marker Felt");
    EXPECT_EQ(label->fontSize(), 32);
    EXPECT_EQ(font->contentSize(), label->contentSize());
    KxMenuItemFont::setFontName("DejaVu Sans");
    KxMenuItemFont::setFontSize(20);
    EXPECT_EQ(dynamic_cast<KxLabelTTF*>(KxMenuItemFont::itemFromString("Quit")->label())->fontSize(), 20);
    KxMenuItemFont::setFontName("Marker Felt");
    KxMenuItemFont::setFontSize(32);
    try {
        KxMenuItemFont::itemFromString("");
        ADD_FAILURE() << "an empty text was accepted";
    } catch (const KxAssertionError& e) {
        EXPECT_STREQ(e.what(), "Value length must be greater than 0");
    }

    TempDir dir;
    pixelCharMap("0123456789").writePNG(dir.file("digits.png"));
    auto atlas = KxMenuItemAtlasFont::itemFromString("42", dir.file("digits.png"), 12, 16, '0');
    ASSERT_TRUE(atlas);
    // Two digits of 12 x 16 make 24 x 16.
    EXPECT_EQ(atlas->contentSize(), KxSizeMake(24, 16));
    EXPECT_THROW(KxMenuItemAtlasFont::itemFromString("", dir.file("digits.png"), 12, 16, '0'), KxAssertionError);

    platform::Image(4, 2, std::vector<uint8_t>(32, 255)).writePNG(dir.file("on.png"));
    // An empty selected path gives no selected image, while a selected image that cannot be loaded
    // refuses the item and logs its name.
    auto image = KxMenuItemImage::itemFromNormalImage(dir.file("on.png"), "");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->contentSize(), KxSizeMake(4, 2));
    EXPECT_EQ(image->selectedImage(), nullptr);
    LogCapture log;
    EXPECT_FALSE(KxMenuItemImage::itemFromNormalImage(dir.file("on.png"), dir.file("off.png")));
    EXPECT_TRUE(log.hasError("off.png"));
}
