// ServiceScreen: how the service stand-ins show their own screens (Game Center's achievement
// screen, the social-gaming dashboard and approval question): a title and one line per row, up
// until the player closes it. Without a presenter the screen is an alert view with the rows as
// its message and one button, "Done"; tests install a presenter and call `closed` themselves.
#pragma once

#include <functional>
#include <string>
#include <vector>

using ServiceScreenPresenter =
    std::function<void(const std::string& title, const std::vector<std::string>& lines, std::function<void()> closed)>;

void presentServiceScreen(const ServiceScreenPresenter& presenter, const std::string& title,
                          const std::vector<std::string>& lines, std::function<void()> closed);
