#pragma once
// External links. Only the names listed under "links" in assets/settings.json
// can be opened, and only when their address is https://; anything else is
// refused with a message. The desktop opens them with xdg-open, started
// directly (no shell), so an address can never become a command.

#include <memory>
#include <string>

#include "platform/core/System.h"

namespace rs {

class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    // False with a reason when the address could not be handed on.
    virtual bool open(const std::string& url, std::string& error) = 0;
};

// Runs `xdg-open URL` in its own process, detached, without a shell.
class XdgOpener final : public LinkOpener {
public:
    bool open(const std::string& url, std::string& error) override;
};

class Links final : public System {
public:
    explicit Links(Game& game);
    // Opens the link of that name; false (with a logged message) when refused or failed.
    bool open(const std::string& name);
    void setOpener(std::unique_ptr<LinkOpener> opener) { opener_ = std::move(opener); }
    // Whether an address is one this service would hand on (https, printable, no spaces).
    static bool acceptable(const std::string& url);

private:
    Game& game_;
    std::unique_ptr<LinkOpener> opener_;
};

Links& links(Game& game);

}  // namespace rs
