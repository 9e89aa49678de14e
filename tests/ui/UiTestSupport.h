#pragma once
// A fresh desktop with the program's resources for each test, a top-level window to own dialogs, and
// helpers to read what the desktop shows.

#include "platform/framework/CWnd.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/WindowPainting.h"
#include "platform/resources/Resources.h"
#include "platform/window/Invalidation.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"
#include "ui/resources/ProgramResources.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

class UiTest : public ::testing::Test {
protected:
    static constexpr const char* ownerClass = "UiTestOwner";

    void SetUp() override
    {
        platform::resetDesktop();
        registerProgramResources();
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.lpszClassName = ownerClass;
        RegisterClassA(&windowClass);
        ownerWindow = CreateWindowExA(0, ownerClass, "Owner", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 800, 600, nullptr,
                                      nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_TRUE(owner.Attach(ownerWindow));
    }

    void TearDown() override
    {
        owner.Detach();
        platform::resetDesktop();
    }

    // What the window shows at (x, y) of its client area once every pending paint is done.
    static COLORREF shownPixel(HWND window, int x, int y)
    {
        platform::pumpMessages();
        HDC dc = GetDC(window);
        const COLORREF colour = GetPixel(dc, x, y);
        ReleaseDC(window, dc);
        return colour;
    }

    static std::string textOf(HWND window)
    {
        char buffer[256] = {};
        GetWindowTextA(window, buffer, sizeof buffer);
        return buffer;
    }

    HWND ownerWindow = nullptr;
    CWnd owner;
};

// A 24-bit BMP file, `width` x `height`, every pixel `background` but the listed ones.
struct PixelAt {
    int x;
    int y;
    COLORREF colour;
};

inline std::vector<std::uint8_t> bmpFile(int width, int height, COLORREF background,
                                         std::initializer_list<PixelAt> pixels)
{
    const int rowBytes = (width * 3 + 3) & ~3;
    const std::uint32_t imageBytes = static_cast<std::uint32_t>(rowBytes * height);
    std::vector<std::uint8_t> file(54 + imageBytes, 0);
    auto put16 = [&](std::size_t at, std::uint32_t value) {
        file[at] = value & 0xFF;
        file[at + 1] = (value >> 8) & 0xFF;
    };
    auto put32 = [&](std::size_t at, std::uint32_t value) {
        put16(at, value & 0xFFFF);
        put16(at + 2, value >> 16);
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, static_cast<std::uint32_t>(file.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    put32(22, static_cast<std::uint32_t>(height));
    put16(26, 1);
    put16(28, 24);
    put32(34, imageBytes);
    auto set = [&](int x, int y, COLORREF colour) {
        // Rows are stored bottom-up, each pixel as blue, green, red.
        const std::size_t at = 54 + static_cast<std::size_t>((height - 1 - y) * rowBytes + x * 3);
        file[at] = GetBValue(colour);
        file[at + 1] = GetGValue(colour);
        file[at + 2] = GetRValue(colour);
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            set(x, y, background);
    for (const PixelAt& pixel : pixels)
        set(pixel.x, pixel.y, pixel.colour);
    return file;
}
