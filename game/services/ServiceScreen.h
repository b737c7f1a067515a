// ServiceScreen: how the service stand-ins show their own screens (Game Center's achievement
// screen, the social-gaming dashboard): a title and one line per row, up until the player
// closes it. Without a presenter the screen is printed and closes on the main run loop's next
// turn; tests (and a richer front end) install a presenter and call `closed` themselves.
#pragma once

#include <functional>
#include <string>
#include <vector>

using ServiceScreenPresenter =
    std::function<void(const std::string& title, const std::vector<std::string>& lines, std::function<void()> closed)>;

void presentServiceScreen(const ServiceScreenPresenter& presenter, const std::string& title,
                          const std::vector<std::string>& lines, std::function<void()> closed);
