// External links: only https:// addresses named in the settings are opened;
// everything else is refused with a message. xdg-open gets the address as one
// argument, with no shell in between.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/core/Game.h"
#include "platform/services/Links.h"
#include "support/TestGame.h"

using namespace rs;
using rs::test::TestGame;

namespace {

// Records each address instead of starting a program, and reports success, so a refusal seen by a
// test comes from the checks made before the opener.
struct FakeOpener : LinkOpener {
    // Borrowed from the test, because the opener itself is given away; the vector must outlive
    // every open() call.
    std::vector<std::string>* opened;
    explicit FakeOpener(std::vector<std::string>* o) : opened(o) {}
    bool open(const std::string& url, std::string&) override {
        opened->push_back(url);
        return true;
    }
};

std::string assetsWith(const std::string& root, const std::string& settings) {
    const std::string dir = root + "/assets";
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the settings are complete on
    // disk before a game is built on the folder.
    std::ofstream(dir + "/settings.json") << settings;
    return dir;
}

TEST(Links, TheGamesOwnLinksOpen) {
    TestGame tg;
    std::vector<std::string> opened;
    links(tg.game()).setOpener(std::make_unique<FakeOpener>(&opened));
    for (const char* name : {"review", "moregames", "privacy"}) EXPECT_TRUE(links(tg.game()).open(name)) << name;
    ASSERT_EQ(opened.size(), 3u);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    for (const std::string& url : opened) EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
    EXPECT_TRUE(tg->log().errors().empty());
}

TEST(Links, AnythingButAListedHttpsAddressIsRefused) {
    // Serves only to lend its temporary folder; the game under test is built further down, once
    // the settings exist.
    TestGame probe;
    const std::string assets = assetsWith(probe.tempDir(), R"({"links":{
        "ok":"https://example.org/a",
        "plain":"http://example.org/a",
        "file":"file:///etc/passwd",
        "option":"--help",
        "spaced":"https://example.org/a b",
        "quoted":"https://example.org/'$(touch x)'",
        "nohost":"https:///etc/passwd",
        "control":"https://example.org/\u001b[2J"}})");
    TestGame tg({}, assets);
    std::vector<std::string> opened;
    links(tg.game()).setOpener(std::make_unique<FakeOpener>(&opened));
    // Seven names are listed with an unacceptable address, and two, "unlisted" and the empty one,
    // are not listed, which gives the nine errors counted below.
    for (const char* name : {"plain", "file", "option", "spaced", "quoted", "nohost", "control", "unlisted", ""})
        EXPECT_FALSE(links(tg.game()).open(name)) << name;
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(tg->log().errors().size(), 9u);
    // Errors keep the order of the loop, so index 0 belongs to "plain" and index 7 to "unlisted".
    EXPECT_NE(tg->log().errors()[0].find("link \"plain\" refused: only plain https://"), std::string::npos);
    EXPECT_NE(tg->log().errors()[7].find("not listed under \"links\""), std::string::npos);
    for (const std::string& e : tg->log().errors()) EXPECT_EQ(e.find('\x1b'), std::string::npos) << "no control characters in messages";
    // The same game still opens a good link, so the refusals were due to the addresses and not to
    // the setup.
    EXPECT_TRUE(links(tg.game()).open("ok"));
}

TEST(Links, XdgOpenGetsTheAddressAsOneArgumentWithoutAShell) {
    // A stand-in xdg-open on PATH writes down the arguments it was given.
    TestGame tg;
    const std::string bin = tg.tempDir() + "/bin", out = tg.tempDir() + "/args";
    std::filesystem::create_directories(bin);
    {
        std::ofstream script(bin + "/xdg-open");
        // Prints one argument per line, so a split address would show as several lines. The output
        // is renamed into place at the end, so the test cannot read a half-written file.
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > " << out << ".tmp && mv " << out << ".tmp " << out << "\n";
    }
    // Without the execute permission the script could not be started through PATH.
    std::filesystem::permissions(bin + "/xdg-open", std::filesystem::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string saved = oldPath ? oldPath : "";
    ::setenv("PATH", (bin + ":" + saved).c_str(), 1);
    // A shell would end the command at the semicolon and run touch, creating the file whose
    // absence is checked last.
    const std::string url = "https://example.org/a;touch " + tg.tempDir() + "/pwned&b=$(id)";
    std::string error;
    const bool ok = XdgOpener().open(url, error);
    ::setenv("PATH", saved.c_str(), 1);
    ASSERT_TRUE(ok) << error;
    std::string got;
    // The script may still be running when open() returns, so this polls for about two seconds at
    // least; on a timeout the comparison below fails on empty text.
    for (int i = 0; i < 2000 && !std::filesystem::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::ifstream in(out);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ(ss.str(), url + "\n");
    EXPECT_FALSE(std::filesystem::exists(tg.tempDir() + "/pwned"));
}

TEST(Links, AMissingXdgOpenIsAClearError) {
    const char* oldPath = std::getenv("PATH");
    const std::string saved = oldPath ? oldPath : "";
    ::setenv("PATH", "/nonexistent", 1);
    std::string error;
    // PATH is restored straight after this call, before any expectation is checked.
    const bool ok = XdgOpener().open("https://example.org/", error);
    ::setenv("PATH", saved.c_str(), 1);
    EXPECT_FALSE(ok);
    EXPECT_NE(error.find("xdg-utils"), std::string::npos) << error;
}

}  // namespace
