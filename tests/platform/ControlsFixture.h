#pragma once
// A parent window that records what its controls tell it, with the control classes registered.

#include "DesktopFixture.h"

#include "platform/controls/Controls.h"

#include <vector>

class ControlsTest : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        InitCommonControls();
        // WM_NOTIFY points at a header that lives only during the call: keep what it says.
        parentRecorder.react = [this](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
            if (message == WM_NOTIFY)
                notifications.push_back(*reinterpret_cast<const NMHDR*>(lParam));
            return std::nullopt;
        };
        parent = topLevel("Parent", &parentRecorder);
    }

    HWND control(const char* className, DWORD style, int id, const char* text = "", int width = 150, int height = 24)
    {
        return CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | style, 10, 10, width, height, parent,
                               reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), GetModuleHandleA(nullptr),
                               nullptr);
    }

    // WM_COMMAND notifications the parent received: (control id, code) pairs.
    std::vector<std::pair<int, int>> commands() const
    {
        std::vector<std::pair<int, int>> received;
        for (const MSG& msg : parentRecorder.only(WM_COMMAND))
            received.emplace_back(LOWORD(msg.wParam), HIWORD(msg.wParam));
        return received;
    }

    // WM_HSCROLL codes the parent received.
    std::vector<int> scrollCodes() const
    {
        std::vector<int> codes;
        for (const MSG& msg : parentRecorder.only(WM_HSCROLL))
            codes.push_back(LOWORD(msg.wParam));
        return codes;
    }

    Recorder parentRecorder;
    std::vector<NMHDR> notifications;
    HWND parent = nullptr;
};
