#pragma once

// The exit popup a level adds to itself on an exit request: a backdrop over
// the whole frame, a panel, and three picture buttons. The tick goes to the
// level select, the cross goes back to the level where it stopped, the tiles
// open the more-apps page.

#include <memory>

#include "engine/button.h"
#include "engine/scene.h"

class Exit_PopUp_Ad_View : public engine::Layer {
public:
    static std::unique_ptr<Exit_PopUp_Ad_View> create();

    bool init();

    engine::Button& yesButton() { return *yes_; }
    engine::Button& noButton() { return *no_; }
    engine::Button& moreButton() { return *more_; }
    engine::Button& backdrop() { return *backdrop_; }
    engine::Button& panel() { return *panel_; }

    // Where the popup's parts go once No has closed it.
    static constexpr engine::Vec2 kParked{10000, 10000};

private:
    void onYes();
    void onNo();
    void onMore();

    engine::Button* backdrop_ = nullptr;
    engine::Button* panel_ = nullptr;
    engine::Button* yes_ = nullptr;
    engine::Button* no_ = nullptr;
    engine::Button* more_ = nullptr;
    engine::Vec2 touchPoint_;
};
