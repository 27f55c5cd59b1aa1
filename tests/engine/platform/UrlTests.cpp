/*
 * Checks which addresses may leave the program and what reaches the system when one does. The
 * first cases run lists of literals through Url::IsAllowed, which must give a reason for each
 * refusal and none for an accepted address. The opener cases swap the process-wide command for
 * mkdir, so a launched address shows up as a directory whose name proves what the child process
 * received. The child must be waited for before looking. The opener command and the app schemes
 * both outlive a test, so guard objects put them back.
 */
#include <doctest/doctest.h>

#include <filesystem>
#include <string>

#include "PlatformFixture.h"
#include "engine/core/Log.h"
#include "engine/platform/ExternalOpener.h"
#include "engine/platform/Url.h"

using namespace engine;
using namespace std::string_literals;
namespace fs = std::filesystem;

TEST_CASE("addresses of the allowed schemes, in plain ASCII, may be opened") {
    for (const char* url : {
             "https://example.com",
             "http://example.com/path/page.html?x=1&y=2#top",
             "HTTPS://Example.com/",
             "https://user@example.com:8443/a%2Fb+c,d=e",
             "https://[::1]:8080/",
             "mailto:support@example.com",
             "mailto:support@example.com?subject=Hello%20there&body=I%20like%20it",
             "market://details?id=com.stiltrunner.game",
         }) {
        CAPTURE(url);
        std::string why;
        CHECK(Url::IsAllowed(url, &why));
        CHECK(why.empty());
    }
}

TEST_CASE("addresses that could change what gets run, or that are not ours to open, are refused") {
    const std::string refused[] = {
        "",
        "; rm -rf ~",
        "$(reboot)",
        "`id`",
        "https://example.com/`id`",
        "https://example.com/$(reboot)",
        "https://example.com/a;rm",
        "https://example.com/'quoted'",
        "https://example.com/*",
        "https://example.com/a|b",
        "https://example.com/a\\b",
        "https://example.com/\"",
        "https://example.com/<script>",
        "https://example.com/{x}",
        "https://example.com/a b",
        "https://example.com/\nrm -rf ~",
        "https://example.com/\r\nX-Injected: 1",
        "https://example.com/\tx",
        "https://example.com/\x7f",
        "https://example.com/\0;reboot"s,
        "https://ex\xC3\xA4mple.com",
        "https://example.com/%",
        "https://example.com/%4",
        "https://example.com/%zz",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "JavaScript:alert%281%29",
        "data:text/html,x",
        "ftp://example.com",
        "intent://scan#Intent",
        "https://",
        "https:example.com",
        "https:///path",
        "market:details?id=x",
        "mailto:",
        "mailto:?subject=x",
        "//example.com",
        "example.com",
        ":foo",
        "-https://example.com",
        "https://example.com/" + std::string(Url::MaxLength, 'a'),
    };
    for (const std::string& url : refused) {
        CAPTURE(url);
        // A new string for each address, so a reason left by the previous refusal cannot satisfy
        // the check below.
        std::string why;
        CHECK_FALSE(Url::IsAllowed(url, &why));
        CHECK_FALSE(why.empty());
    }
}

TEST_CASE("escaping a component keeps only unreserved bytes, so designer text fits into an address") {
    CHECK(Url::EscapeComponent("Stilt Runner: 5 stars; $x & 'y' (z)") ==
          "Stilt%20Runner%3A%205%20stars%3B%20%24x%20%26%20%27y%27%20%28z%29");
    CHECK(Url::EscapeComponent("a-b.c_d~e") == "a-b.c_d~e");
    // Escaping works on bytes: the two UTF-8 bytes of one letter give two escapes, with upper-case
    // hex digits.
    CHECK(Url::EscapeComponent("\xC3\xA9\n") == "%C3%A9%0A");
    // The & before body stays raw because it separates two fields, while the one inside the
    // subject becomes %26. The newline and the backticks, which IsAllowed refuses raw, become %0A
    // and %60.
    std::string mail = "mailto:support@example.com?subject=" + Url::EscapeComponent("Feedback & ideas") +
                       "&body=" + Url::EscapeComponent("Line one\nLine `two`");
    CHECK(Url::IsAllowed(mail));
}

namespace {

// Swaps the system opener for a command that records its last argument as a directory path.
struct RecordingOpener {
    platformtest::TempFolder folder;
    // The address lands after "--", so mkdir takes it as a name even if it starts with a dash.
    // With -p its slashes become nested directories inside the folder.
    RecordingOpener() {
        ExternalOpener::SetCommand({"env", "-C", folder.path.string(), "mkdir", "-p", "--"});
    }
    // Members are destroyed after this body, so waiting here lets running children finish before
    // the folder goes away.
    ~RecordingOpener() {
        ExternalOpener::WaitForAll();
        ExternalOpener::SetCommand({"xdg-open"});
    }
    std::size_t Entries() const {
        // Counts the top level alone: a whole nested address adds one entry.
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(folder.path), fs::directory_iterator()));
    }
};

} // namespace

TEST_CASE("the opener gets the address as one argument, untouched by any shell") {
    RecordingOpener opener;
    REQUIRE(ExternalOpener::Open("https://example.com/a?b=1&c=2#frag"));
    // The directory exists only once the child has finished, so the checks below need this wait.
    ExternalOpener::WaitForAll();
    CHECK(ExternalOpener::RunningCount() == 0);
    // "&" would have split the command in a shell and "#" would have cut it off.
    CHECK(fs::is_directory(opener.folder.path / "https:" / "example.com" / "a?b=1&c=2#frag"));
    CHECK(opener.Entries() == 1);
}

TEST_CASE("a refused address starts nothing, and a missing opener is reported") {
    RecordingOpener opener;
    LogCapture log;
    for (const char* url : {"https://example.com/a b", "$(reboot)", "file:///etc/passwd"}) {
        CAPTURE(url);
        CHECK_FALSE(ExternalOpener::Open(url));
    }
    // Read before WaitForAll, which would bring the count to zero by itself. A child quick enough
    // to have ended already would still be caught by its directory.
    CHECK(ExternalOpener::RunningCount() == 0);
    ExternalOpener::WaitForAll();
    CHECK(opener.Entries() == 0);
    CHECK(log.Contains(LogLevel::Warning, "[ExternalOpener] refused to open an address"));

    ExternalOpener::SetCommand({"stilt-no-such-opener"});
    CHECK_FALSE(ExternalOpener::Open("https://example.com"));
    CHECK(log.Contains(LogLevel::Warning, "[ExternalOpener] cannot start stilt-no-such-opener"));
    // An empty command leaves nothing to run, so Open must return false even for a good address.
    ExternalOpener::SetCommand({});
    CHECK_FALSE(ExternalOpener::Open("https://example.com"));
}

TEST_CASE("an app's own scheme is allowed only once named, exactly, and under the same character rules") {
    // The scheme list is static state. Clearing it in a destructor covers an early exit too, so
    // later tests do not inherit these schemes.
    struct Restore {
        ~Restore() { Url::AllowAppSchemes({}); }
    } restore;
    CHECK_FALSE(Url::IsAllowed("fb://page/1"));
    Url::AllowAppSchemes({"fb", "instagram"});
    for (const char* url : {"fb://page/1", "FB://page/1", "instagram://user?username=stilt"}) {
        CAPTURE(url);
        CHECK(Url::IsAllowed(url));
    }
    // "fbx" and "f" show that neither a longer nor a shorter name matches "fb"; "fb:" has nothing
    // after the colon, and the next two break the character rules despite the named scheme.
    for (const char* url :
         {"fbx://page/1", "f://page", "fb:", "fb://page/$(reboot)", "fb://page 1", "twitter://user"}) {
        CAPTURE(url);
        CHECK_FALSE(Url::IsAllowed(url));
    }
    CHECK(Url::SchemeOf("fb://page/1") == "fb");
    CHECK(Url::SchemeOf("no scheme").empty());
    // The call replaces the list and does not add to it, so an empty one withdraws "fb" again.
    Url::AllowAppSchemes({});
    CHECK_FALSE(Url::IsAllowed("fb://page/1"));
}
