#pragma once
// The browser as the launcher reaches it, replaced for a test: an xdg-open of the test's own, first on
// PATH, that writes the address it is asked to open into a file; and the page's first step with such an
// address, trading its token for a session key.

#include "tests/support/FileBytes.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>

class TestBrowser {
public:
    explicit TestBrowser(const std::filesystem::path& folder) : openedFile(folder / "opened-address")
    {
        const std::filesystem::path bin = folder / "browser-bin";
        std::filesystem::create_directories(bin);
        writeBytes(bin / "xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > '" + openedFile.string() + "'\n");
        std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
        searchPath = bin.string() + ":" + std::getenv("PATH");
    }

    // The PATH under which the launcher finds this xdg-open.
    const std::string& path() const { return searchPath; }
    // The address last opened; empty before any.
    std::string opened() const { return readBytes(openedFile); }

    // The session key the page gets for the address's token; none when the server refuses it.
    static std::optional<std::string> trade(const std::string& address)
    {
        std::smatch parts;
        if (!std::regex_match(address, parts, std::regex(R"(http://127\.0\.0\.1:(\d+)/#token=([0-9a-f]{64}))")))
            return std::nullopt;
        const int port = std::stoi(parts[1]);
        httplib::Client client("127.0.0.1", port);
        const std::string origin = "http://127.0.0.1:" + std::to_string(port);
        const auto reply = client.Post("/api/session", {{"Origin", origin}},
                                       nlohmann::json{{"token", parts[2].str()}}.dump(), "application/json");
        if (!reply || reply->status != 200)
            return std::nullopt;
        return nlohmann::json::parse(reply->body)["session"].get<std::string>();
    }

private:
    std::filesystem::path openedFile;
    std::string searchPath;
};
