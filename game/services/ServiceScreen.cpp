#include "ServiceScreen.h"

#include <memory>

#include "platform/AlertView.h"
#include "platform/KxNeverDestroyed.h"

namespace {

// Calls `closed` when the screen's button is touched. Closers stay until the next screen is
// presented, so that none ends while its alert is still calling it.
class ScreenCloser : public platform::AlertViewDelegate {
public:
    explicit ScreenCloser(std::function<void()> closed) : closed_(std::move(closed)) {}
    void alertView(platform::AlertView*, int) override
    {
        if (std::function<void()> closed = std::exchange(closed_, nullptr))
            closed();
    }
    bool done() const { return !closed_; }

private:
    std::function<void()> closed_;
};

std::vector<std::unique_ptr<ScreenCloser>>& closers()
{
    static KxNeverDestroyed<std::vector<std::unique_ptr<ScreenCloser>>> open;
    return open.get();
}

} // namespace

void presentServiceScreen(const ServiceScreenPresenter& presenter, const std::string& title,
                          const std::vector<std::string>& lines, std::function<void()> closed)
{
    if (presenter) {
        presenter(title, lines, std::move(closed));
        return;
    }
    std::erase_if(closers(), [](const std::unique_ptr<ScreenCloser>& closer) { return closer->done(); });
    std::string message;
    for (const std::string& line : lines)
        message += (message.empty() ? "" : "\n") + line;
    closers().push_back(std::make_unique<ScreenCloser>(std::move(closed)));
    platform::AlertView::alertWithTitle(title, message, closers().back().get(), "Done")->show();
}
