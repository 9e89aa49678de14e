// Debian's feh driven through its shipped profile: on a first start the profile's own assignments step
// through the images both ways and zoom, the pace a script gives the cap reaches the program, and the
// function without a first-start axis goes to the first and the last image once the script assigns it.

#include "tests/realprograms/RealProgramTest.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using realtest::XWindow;

constexpr auto appearLimit = 20s;
constexpr auto changeLimit = 10s;
constexpr int images = 5;

// A small picture of one colour in the plain binary format every image library reads.
void writeImage(const std::filesystem::path& file, int shade)
{
    std::ofstream image(file, std::ios::binary);
    image << "P6\n64 48\n255\n";
    for (int pixel = 0; pixel < 64 * 48; ++pixel)
        image << static_cast<char>(shade) << static_cast<char>(255 - shade) << static_cast<char>(shade / 2);
}

class ImageViewerTest : public realtest::RealProgramTest {
protected:
    void SetUp() override
    {
        RealProgramTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        std::vector<std::string> arguments = {"feh", "--title", "feh %u/%l %z", "--geometry", "320x240"};
        for (int image = 1; image <= images; ++image) {
            const auto file = imageFolder / ("image" + std::to_string(image) + ".ppm");
            writeImage(file, image * 40);
            arguments.push_back(file.string());
        }
        viewer = realtest::ChildProcess::start(arguments, server->display());
        ASSERT_TRUE(viewer) << "feh did not start";
        ASSERT_TRUE(
            observer->waitUntil([this] { return (viewerWindow = observer->findByClass("feh")) != 0; }, appearLimit))
            << "feh did not show its window";
        ASSERT_TRUE(showsImage(1));
    }

    void TearDown() override
    {
        viewer.reset();
        RealProgramTest::TearDown();
    }

    // feh's title names the image it shows and its zoom: "feh 2/5 1.25".
    bool showsImage(int image)
    {
        const std::string wanted = "feh " + std::to_string(image) + "/" + std::to_string(images) + " ";
        return observer->waitUntil([&] { return observer->title(viewerWindow).starts_with(wanted); }, changeLimit);
    }

    double zoom()
    {
        const std::string title = observer->title(viewerWindow);
        return std::atof(title.c_str() + title.rfind(' ') + 1);
    }

    TemporaryDirectory imageFolder;
    std::unique_ptr<realtest::ChildProcess> viewer;
    XWindow viewerWindow = 0;
};

TEST_F(ImageViewerTest, TheProfilesOwnAssignmentsStepThroughTheImagesBothWaysWithNoKeyLeftHeld)
{
    // B steps through the images on a first start, reversed as paging is: the cap tilted forward (B
    // below 0) is the next image. Twelve events, the function's rate, make one step; the paced run makes
    // four, spaced as a device spaces its events.
    struct Step {
        const char* script;
        int imageAfter;
    };
    const std::vector<Step> steps = {
        {"cap 0 0 0 0 -450 0 x12", 2},
        {"cap 0 0 0 0 450 0 x12", 1},
        {"cap 0 0 0 0 -450 0 x48 every 20", 5},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.script);
        runFirstStart(std::string("front window feh\n") + step.script + "\n");
        EXPECT_TRUE(showsImage(step.imageAfter)) << observer->title(viewerWindow);
        EXPECT_FALSE(observer->anyKeyDown());
    }
}

TEST_F(ImageViewerTest, YZoomsInAndOutOnAFirstStart)
{
    const double before = zoom();
    runFirstStart("front window feh\ncap 0 450 0 0 0 0 x12\n");
    EXPECT_TRUE(observer->waitUntil([&] { return zoom() > before; }, changeLimit)) << observer->title(viewerWindow);
    const double zoomedIn = zoom();
    runFirstStart("front window feh\ncap 0 -450 0 0 0 0 x12\n");
    EXPECT_TRUE(observer->waitUntil([&] { return zoom() < zoomedIn; }, changeLimit)) << observer->title(viewerWindow);
    EXPECT_FALSE(observer->anyKeyDown());
}

TEST_F(ImageViewerTest, FirstAndLastImageGoWhereTheirNameSaysOnceAssigned)
{
    const std::string assigned = "app \"Image Viewer (feh)\"\nfunction A 5\nfront window feh\n";
    runFirstStart(assigned + "cap 0 0 0 450 0 0 x19\n");
    EXPECT_TRUE(showsImage(images)) << observer->title(viewerWindow);
    runFirstStart(assigned + "cap 0 0 0 -450 0 0 x19\n");
    EXPECT_TRUE(showsImage(1)) << observer->title(viewerWindow);
    EXPECT_FALSE(observer->anyKeyDown());
}

}  // namespace
