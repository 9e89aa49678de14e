// The profile setting that makes LibreOffice accept Orbidesk: made where there is no profile yet, added
// to a profile LibreOffice wrote without touching its other lines, kept when made again, taken back
// alone, and a connection setting that is not ours is never replaced or removed.

#include "handlers/libreoffice/ConnectionSetting.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

namespace {

namespace fs = std::filesystem;
using namespace libreoffice;

// Stops short of the closing oor:items tag, so a test can add items of its own before it appends
// that tag.
const std::string header =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n";
// An item that has nothing to do with the connection; it has to come through switching on and off
// byte for byte.
const std::string someSetting = "<item oor:path=\"/org.openoffice.Office.Common/Misc\"><prop oor:name=\"FirstRun\" "
                                "oor:op=\"fuse\"><value>false</value></prop></item>\n";

// Each test gets a temporary folder of its own as the user installation. The profile file is
// missing until write() is called, which is how the first test gets a profile never used.
class ConnectionSettingTest : public ::testing::Test {
protected:
    fs::path file() const { return folder / "user" / "registrymodifications.xcu"; }
    // Makes the "user" folder first, because a stream does not create folders. The stream is a
    // temporary, so the text is flushed and the file closed before the next statement reads it. An
    // existing file is replaced whole.
    void write(const std::string& text) const
    {
        fs::create_directories(file().parent_path());
        std::ofstream(file(), std::ios::binary) << text;
    }

    TemporaryDirectory folder;
};

TEST_F(ConnectionSettingTest, AProfileNeverUsedGetsTheSettingAndSaysWhichPipe)
{
    EXPECT_FALSE(configuredPipe(folder.path()));
    const SetupResult result = enableAutomation(folder.path(), 1234);
    ASSERT_TRUE(result.ok) << result.message;
    const auto pipe = configuredPipe(folder.path());
    ASSERT_TRUE(pipe);
    // The whole name has to match: the user number passed in, then 16 lower-case hexadecimal
    // digits.
    EXPECT_TRUE(std::regex_match(*pipe, std::regex("orbidesk-1234-[0-9a-f]{16}"))) << *pipe;
    EXPECT_NE(result.message.find(*pipe), std::string::npos);
    // The user number appears twice in the socket's path: once from the argument, and once more
    // inside the pipe's name.
    EXPECT_EQ(pipeSocket(*pipe, 1234), fs::path("/tmp/OSL_PIPE_1234_" + *pipe));

    // The same user number with a second folder, so a digit part worked out from the number alone
    // would give the same name and fail below.
    TemporaryDirectory another;
    ASSERT_TRUE(enableAutomation(another.path(), 1234).ok);
    EXPECT_NE(configuredPipe(another.path()), pipe) << "the name is not to be guessed from the user alone";
}

TEST_F(ConnectionSettingTest, OnAndOffChangeOurLineAloneAndOnAgainKeepsThePipe)
{
    const std::string before = header + someSetting + "</oor:items>\n";
    write(before);
    ASSERT_TRUE(enableAutomation(folder.path(), 7).ok);
    const auto pipe = configuredPipe(folder.path());
    ASSERT_TRUE(pipe);
    const std::string on = readBytes(file());
    // Together with the check of the ending, this places the added line after the existing items
    // and before the closing tag.
    EXPECT_TRUE(on.starts_with(header + someSetting));
    EXPECT_TRUE(on.ends_with("</oor:items>\n"));

    const SetupResult again = enableAutomation(folder.path(), 7);
    EXPECT_TRUE(again.ok);
    EXPECT_EQ(configuredPipe(folder.path()), pipe);
    // Enabling again must not write a second line or draw a new name.
    EXPECT_EQ(readBytes(file()), on);

    ASSERT_TRUE(disableAutomation(folder.path()).ok);
    EXPECT_EQ(readBytes(file()), before);
    EXPECT_FALSE(configuredPipe(folder.path()));
    EXPECT_TRUE(disableAutomation(folder.path()).ok) << "off twice is no error";
}

TEST_F(ConnectionSettingTest, ASettingThatIsNotOursOrAFileThatIsNotAProfileIsLeftAsItIs)
{
    // The very property that enabling would set, but with a socket as its value instead of a pipe.
    const std::string foreign =
        header + "<item oor:path=\"/org.openoffice.Setup/Office\"><prop oor:name=\"ooSetupConnectionURL\" "
                 "oor:op=\"fuse\"><value>socket,host=localhost,port=2002;urp;</value></prop></item>\n"
                 "</oor:items>\n";
    const std::string notAProfile = "<html>nothing of LibreOffice</html>\n";
    for (const std::string& text : {foreign, notAProfile}) {
        write(text);
        const SetupResult on = enableAutomation(folder.path(), 7);
        EXPECT_FALSE(on.ok);
        EXPECT_FALSE(on.message.empty());
        // Switching off succeeds here because nothing of ours is present; the byte comparison
        // shows that it removed nothing either.
        EXPECT_TRUE(disableAutomation(folder.path()).ok);
        EXPECT_EQ(readBytes(file()), text);
        EXPECT_FALSE(configuredPipe(folder.path()));
    }
}

TEST_F(ConnectionSettingTest, TheUserInstallationIsTakenAsAFolderOrAsLibreOfficesUrl)
{
    EXPECT_EQ(userInstallationFromText("file:///home/u/lo"), fs::path("/home/u/lo"));
    EXPECT_EQ(userInstallationFromText("/home/u/lo"), fs::path("/home/u/lo"));
    EXPECT_EQ(defaultUserInstallation("/home/u/.config"), fs::path("/home/u/.config/libreoffice/4"));
}

}  // namespace
