// NewsView: the full-screen news panel: a dark see-through backdrop over the whole screen and,
// on a content layer (bannerView) turned to suit the host, the frame picture, the news picture
// (picture news) or the news text (text news), the hide button and an optional second button
// that opens the news link. It swallows every touch while shown. Laid out in the host's
// portrait points as a phone (320 x 480) or, with the controller's useIpad, a tablet
// (768 x 1024); drawn by the engine (see HostViewPlacement). NewsHandler creates, refreshes,
// shows and hides it. Main thread only.
#pragma once

#include "engine/core/KxLayerColor.h"
#include "engine/graphics/KxSprite.h"
#include "engine/labels/KxLabelTTF.h"
#include "OverlayHostView.h"
#include "platform/KxValue.h"

class NewsView : public OverlayNode {
public:
    static constexpr const char* kFontName = "Helvetica";
    static constexpr float kTextLines = 8;

    ~NewsView() override;

    // The panel for a result dictionary, or null when there is none.
    static KxRef<NewsView> viewWithDict(const KxValue& dict, bool useLandscape, bool displayTop);
    bool initWithDict(const KxValue& dict, bool useLandscape, bool displayTop);

    // Shows the controller's current picture view, if any, at the picture's place.
    void refreshImage();
    // Sets the text to the dictionary's "msg" and shows the label.
    void refreshTextWithDict(const KxValue& dict);
    // A second button for "optionalButton" with "optButtonType" "FREE" or "PAID", the hide
    // button beside it; without "optionalButton" the hide button alone in the middle.
    void refreshButtonsWithDict(const KxValue& dict);
    // Takes away the second button and the label.
    void clearGraphicsAndText();
    // Turns the content layer for the host: landscape π/2 (3π/2 upside down), portrait 0 (π).
    void repositionFrame();
    // Opens the result's "url", when it is one.
    void launchLinkedURL();

    // Touch phases at GL points. Only a touch that ends acts, on the hide button, the picture
    // (picture news) or the second button.
    void touchesBegan(KxPoint glPoint);
    void touchesMoved(KxPoint glPoint);
    void touchesCancelled(KxPoint glPoint);
    void touchesEnded(KxPoint glPoint);
    // Every touch, wherever it lands.
    bool claimsTouch(KxPoint glPoint) override;
    void touch(platform::TouchPhase phase, KxPoint glPoint) override;

    void cleanup() override;

    // Not retained: the picture view belongs to NewsHandler.
    KxSprite* mainGraphic() const { return mainGraphic_; }
    void setMainGraphic(KxSprite* graphic) { mainGraphic_ = graphic; }
    KxPoint centerOfScreen() const { return centerOfScreen_; }
    void setCenterOfScreen(KxPoint center) { centerOfScreen_ = center; }

    KxSprite* buttonDownload() const { return buttonDownload_.get(); }
    KxSprite* buttonCancel() const { return buttonCancel_.get(); }
    KxNode* bannerView() const { return bannerView_.get(); }
    KxLabelTTF* textLabel() const { return textLabel_.get(); }
    // The centre of a view of the content layer, in the layer's layout points (y downwards).
    KxPoint layoutCenter(KxNode* view) const;
    // A GL point in the content layer's layout points.
    KxPoint layoutPoint(KxPoint glPoint) const;

private:
    void setGeometry(bool tablet);
    void makeLabel(const KxValue& dict);
    // The second button of a result that asks for one, else null.
    KxRef<KxSprite> makeSecondButton(const KxValue& dict) const;
    void addToContent(KxNode* view);
    void controllerHides();

    KxSprite* mainGraphic_ = nullptr;
    KxRef<KxSprite> buttonDownload_;
    KxRef<KxSprite> buttonCancel_;
    KxRef<KxNode> bannerView_;
    KxRef<KxLayerColor> backdrop_;
    KxRef<KxLabelTTF> textLabel_;
    KxRect mainFrame_;
    KxRect textFrame_;
    KxPoint theCenter_;
    KxPoint buttonCenter_;
    KxPoint centerOfScreen_;
    KxPoint leftButtonSpot_;
    KxPoint rightButtonSpot_;
    float buttonHeight_ = 0;
    float leftButtonWidth_ = 0;
    float rightButtonWidth_ = 0;
    float imageHeight_ = 0;
    float dWidth_ = 0;
    float dHeight_ = 0;
    float dWidthHalf_ = 0;
    float dHeightHalf_ = 0;
    float textSize_ = 0;
    float textLines_ = 0;
    bool useLandscape_ = true;
    bool tablet_ = false;
};
