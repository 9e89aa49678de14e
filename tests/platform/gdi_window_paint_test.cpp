// Drawing on windows: children paint into their top-level window's surface at their offset, paints
// validate, and a window renders to PNG as a person would see it.

#include <filesystem>
#include <string>

#include "DesktopFixture.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/gdi/WindowPainting.h"
#include "platform/window/Invalidation.h"
#include "tests/platform/PngImage.h"
#include "tests/support/TemporaryDirectory.h"

namespace {

constexpr COLORREF blue = RGB(0, 0, 255);
constexpr COLORREF red = RGB(255, 0, 0);

// Paints its whole client area in one colour, as an owner-drawn control does.
struct SolidPainter {
    Recorder recorder;
    COLORREF colour;
    int paints = 0;

    // The handler captures this, so the painter must stay where it is and outlive the windows that
    // report to its recorder. It answers WM_PAINT itself and returns nullopt for other messages.
    // BeginPaint is what clears the update area; without it the window would keep asking to be
    // painted.
    explicit SolidPainter(COLORREF fill) : colour(fill)
    {
        recorder.react = [this](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message != WM_PAINT)
                return std::nullopt;
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            RECT client{};
            GetClientRect(window, &client);
            platform::fillSolidRect(dc, client, colour);
            EndPaint(window, &paint);
            ++paints;
            return 0;
        };
    }
};

class WindowPainting : public DesktopTest {
protected:
    // Each call overwrites the same file in the test's own folder. If rendering or reading fails,
    // a default image comes back, so callers check the size before they look at pixels.
    PngImage render(HWND window)
    {
        const auto path = folder_ / "window.png";
        PngImage image;
        if (!platform::renderWindowToPng(window, path.c_str()) || !readPng(path, image))
            return PngImage{};
        return image;
    }

    TemporaryDirectory folder_;
};

// The child fixture window is 50 x 20 at (5, 6) of a 300 x 200 top-level window.
TEST_F(WindowPainting, RenderingDeliversPendingPaintsAndShowsChildrenOverTheirParent)
{
    SolidPainter parentPainter(blue);
    SolidPainter childPainter(red);
    HWND window = topLevel("Picture", &parentPainter.recorder);
    HWND control = child(window, 1047, testClass, "", &childPainter.recorder);

    const PngImage whole = render(window);
    ASSERT_EQ(whole.width, 300);
    ASSERT_EQ(whole.height, 200);
    // Each window got exactly one paint, delivered by the rendering itself, as the test runs no
    // message loop.
    EXPECT_EQ(parentPainter.paints, 1);
    EXPECT_EQ(childPainter.paints, 1);
    EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE));
    EXPECT_FALSE(GetUpdateRect(control, nullptr, FALSE));
    // The child covers columns 5 to 54 (5 + 50 - 1) and rows 6 to 25 (6 + 20 - 1), so these points
    // lie just inside and just outside two opposite corners.
    EXPECT_EQ(whole.pixel(4, 6), blue);
    EXPECT_EQ(whole.pixel(5, 6), red);
    EXPECT_EQ(whole.pixel(54, 25), red);
    EXPECT_EQ(whole.pixel(55, 25), blue);
    EXPECT_EQ(whole.pixel(299, 199), blue);

    // The parent paints again alone: its DC leaves the visible child's pixels as they are.
    InvalidateRect(window, nullptr, TRUE);
    const PngImage again = render(window);
    EXPECT_EQ(parentPainter.paints, 2);
    EXPECT_EQ(childPainter.paints, 1);
    EXPECT_EQ(again.pixel(10, 10), red);

    // Rendering a child gives a picture of its own size, with its top left corner at (0, 0).
    const PngImage part = render(control);
    ASSERT_EQ(part.width, 50);
    ASSERT_EQ(part.height, 20);
    EXPECT_EQ(part.pixel(0, 0), red);
}

TEST_F(WindowPainting, ChildDrawsAtItsOffsetAndOnlyInsideItsRectangle)
{
    HWND window = topLevel("Picture");
    HWND control = child(window, 1);
    HDC whole = GetDC(window);
    platform::fillSolidRect(whole, RECT{0, 0, 300, 200}, blue);

    HDC part = GetDC(control);
    // Far larger than the child on every side, so only clipping can keep the red inside it.
    const RECT everything{-100, -100, 1000, 1000};
    HBRUSH brush = CreateSolidBrush(red);
    EXPECT_NE(FillRect(part, &everything, brush), 0);
    // Drawn after the fill, so it stays on top of the red. The child's (0, 0) is (5, 6) in the
    // top-level window, where it is read back below.
    EXPECT_EQ(SetPixel(part, 0, 0, RGB(1, 2, 3)), RGB(1, 2, 3));
    // The child is 50 wide, so columns 50 and -1 are the first ones outside and cannot be read
    // through its DC.
    EXPECT_EQ(GetPixel(part, 50, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(part, -1, 0), CLR_INVALID);

    // Through the top-level window's DC the child's area is a hole: read it back by hiding the child.
    ShowWindow(control, SW_HIDE);
    // A DC's visible area is settled when it is taken, so a new one is needed after hiding the
    // child. No paint runs in between, so the surface still holds what the child drew.
    HDC uncovered = GetDC(window);
    EXPECT_EQ(GetPixel(uncovered, 5, 6), RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(uncovered, 54, 25), red);
    EXPECT_EQ(GetPixel(uncovered, 55, 25), blue);
    EXPECT_EQ(GetPixel(uncovered, 4, 6), blue);
    EXPECT_EQ(GetPixel(whole, 5, 6), CLR_INVALID) << "a DC taken while the child showed keeps its hole";

    DeleteObject(brush);
    ReleaseDC(control, part);
    ReleaseDC(window, whole);
    ReleaseDC(window, uncovered);
}

TEST_F(WindowPainting, BeginPaintValidatesAndReportsTheUpdateArea)
{
    HWND window = topLevel("Picture");
    // A new window has its whole client area waiting for paint. Clearing that first leaves the
    // dirty rectangle as the only update area, so rcPaint can be compared with it.
    ValidateRect(window, nullptr);
    const RECT dirty{10, 10, 20, 30};
    InvalidateRect(window, &dirty, TRUE);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(paint.hdc, dc);
    EXPECT_EQ(paint.rcPaint.left, 10);
    EXPECT_EQ(paint.rcPaint.bottom, 30);
    // Already empty between BeginPaint and EndPaint: the first of the two validates.
    EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE));
    EXPECT_TRUE(EndPaint(window, &paint));
    EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID) << "the paint DC is gone after EndPaint";
}

TEST_F(WindowPainting, NewSurfacesShowTheButtonFace)
{
    HWND window = topLevel("Picture");
    HDC dc = GetDC(window);
    // Nothing has painted yet, so this is the colour the surface starts with.
    EXPECT_EQ(GetPixel(dc, 150, 100), GetSysColor(COLOR_BTNFACE));
    ReleaseDC(window, dc);
}

TEST_F(WindowPainting, WindowsThatAreGoneGiveNothing)
{
    HWND window = topLevel("Picture");
    DestroyWindow(window);
    PAINTSTRUCT paint;
    // A destroyed window's handle gives neither a DC nor a picture file, whereas a null window
    // stands for the screen and does give a DC.
    EXPECT_EQ(GetDC(window), nullptr);
    EXPECT_EQ(BeginPaint(window, &paint), nullptr);
    EXPECT_FALSE(platform::renderWindowToPng(window, (folder_ / "gone.png").c_str()));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "gone.png"));
    HDC screen = GetDC(nullptr);
    EXPECT_NE(screen, nullptr);
    ReleaseDC(nullptr, screen);
}

TEST_F(WindowPainting, AWindowThatInvalidatesItselfOnEveryPaintDoesNotHoldRendering)
{
    Recorder restless;
    // Every paint leaves a new one pending, so a renderer that delivered paints until none were
    // left would never return. Getting a picture of the full width shows that it stops.
    restless.react = [](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_PAINT)
            return std::nullopt;
        PAINTSTRUCT paint;
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        InvalidateRect(window, nullptr, FALSE);
        return 0;
    };
    HWND window = topLevel("Restless", &restless);
    EXPECT_EQ(render(window).width, 300);
}

}  // namespace
