/*
 * Checks how addresses are sorted by their text alone, with no request made. One table runs each
 * address through both isWeb and isLocalFile, so a row also shows that a form accepted by one is
 * refused by the other; the second test narrows web addresses to those that count as secure.
 */
#include "engine/platform/WebAddress.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

TEST(WebAddress, OneCheckForEveryAddressFromOutside) {
    struct Row {
        std::string url;
        bool web, localFile;
    };
    const Row rows[] = {
        {"https://example.com/mods", true, false},
        {"http://example.com", true, false},
        {"HTTPS://Example.COM/a?b=c#d", true, false},
        {"https://www.youtube.com/watch?v=x&t=1", true, false},
        {"http://127.0.0.1:8080/model.zip", true, false},
        {"http://[::1]:8080/x", true, false},
        {"https://user@example.com/", true, false},
        {"https://", false, false},
        {"https:///path", false, false},
        {"http://?q", false, false},
        {"http://:80/", false, false},
        {"http://user@/", false, false},
        {"http://[::1/x", false, false},
        {"https://a b", false, false},
        {"https://a\nb", false, false},
        {"https://a\tb", false, false},
        {std::string("https://a\0b", 11), false, false},
        {"https://a\x7f", false, false},
        {"https://a\\b.com", false, false},
        {"-https://x", false, false},
        {" https://x", false, false},
        {"", false, false},
        {"ftp://x", false, false},
        {"gopher://example.org/", false, false},
        {"javascript:alert(1)", false, false},
        {"mailto:a@b", false, false},
        {"http:example.com", false, false},
        {"file:///etc/passwd", false, true},
        {"FILE:///home/a/song.mp3", false, true},
        {"file:///a b.mp3", false, true},
        {"file://relative/x", false, false},
        {"file://", false, false},
        {"file:///a\nb", false, false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(WebAddress::isWeb(row.url), row.web) << row.url;
        EXPECT_EQ(WebAddress::isLocalFile(row.url), row.localFile) << row.url;
    }
}

TEST(WebAddress, SecureMeansHttpsOrPlainHttpToThisMachine) {
    const std::pair<std::string, bool> rows[] = {
        {"https://skins.example.com/abc.png", true}, {"HTTPS://Example.com/", true},
        {"http://127.0.0.1:8080/a", true},           {"http://127.8.9.1/a", true},
        {"http://localhost:99/a", true},             {"http://LOCALHOST/a", true},
        {"http://[::1]:8080/x", true},               {"http://example.com/a.png", false},
        {"http://127.example.com/a", false},         {"http://localhost.example.com/", false},
        {"http://user@127.0.0.1.evil/", false},      {"file:///etc/passwd", false},
        {"https://a b", false},
    };
    for (const auto& [url, secure] : rows) EXPECT_EQ(WebAddress::isSecureWeb(url), secure) << url;
}
