// Pelloru2Layer: the cross-promotion screen's layer: a full-screen picture of another game
// of the maker, a button that opens that game's store page and a Back button that pops the
// screen off the director's stack. Its pictures are the same in both themes. Main thread only.
#pragma once

#include "engine/core/KxLayer.h"
#include "game/widgets/ButtonContainer.h"

class Pelloru2Layer : public KxLayer {
public:
    // The other game's page in the application store.
    static constexpr const char* kStoreURL = "https://apps.example.com/app/pelloru-2/id4040001002";

    static KxRef<Pelloru2Layer> node();
    ~Pelloru2Layer() override;

    void onEnter() override;

    void kxTouchesBegan(const platform::TouchSet& touches, const platform::Event& event) override;
    void kxTouchesMoved(const platform::TouchSet& touches, const platform::Event& event) override;
    void kxTouchesEnded(const platform::TouchSet& touches, const platform::Event& event) override;

    // Back: the menu below runs again.
    void eventBack();
    // Opens the store page.
    void toBuyFull();

    ButtonContainer* myContainer() const { return myContainer_.get(); }

private:
    void init();

    KxRef<ButtonContainer> myContainer_;
};
