#include "ServiceScreen.h"

#include "platform/KxLog.h"
#include "platform/RunLoop.h"

void presentServiceScreen(const ServiceScreenPresenter& presenter, const std::string& title,
                          const std::vector<std::string>& lines, std::function<void()> closed)
{
    if (presenter) {
        presenter(title, lines, std::move(closed));
        return;
    }
    KXLOG("%s", title.c_str());
    for (const std::string& line : lines)
        KXLOG("\t%s", line.c_str());
    platform::RunLoop::mainRunLoop().post(std::move(closed));
}
