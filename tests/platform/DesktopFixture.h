/*
 * Gives each test a reset desktop and a window class whose procedure logs messages into a
 * Recorder. The recorder's address travels through CreateWindowExA to WM_NCCREATE, where the
 * procedure stores it in the window, and later messages look it up there. Windows made without a
 * recorder use the same procedure but log nothing. The window does not own its recorder, which
 * must stay alive while messages can still reach it.
 */
#pragma once
// A fresh desktop per test, and windows that record every message they receive.

#include "platform/window/Messages.h"
#include "platform/window/Window.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

// Everything a recording window receives, in order. `react` may answer a message instead of
// DefWindowProcA.
struct Recorder {
    // Time and point are left zero. A pointer in lParam is kept as it came and may be dead once
    // the message has been handled.
    std::vector<MSG> received;
    // Returning nullopt lets the message go on to DefWindowProcA; a value becomes the result.
    std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)> react;

    std::vector<UINT> messageIds() const
    {
        std::vector<UINT> ids;
        for (const MSG& msg : received)
            ids.push_back(msg.message);
        return ids;
    }
    std::vector<MSG> only(UINT message) const
    {
        std::vector<MSG> matching;
        for (const MSG& msg : received)
            if (msg.message == message)
                matching.push_back(msg);
        return matching;
    }
};

// The recorder rides in lpCreateParams and is kept in GWLP_USERDATA.
inline LRESULT CALLBACK recordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Stored before the lookup below, so WM_NCCREATE itself is recorded. A message arriving
    // earlier finds no recorder and goes to the default procedure.
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    if (auto* recorder = reinterpret_cast<Recorder*>(GetWindowLongPtrA(window, GWLP_USERDATA))) {
        // Logged before react runs, so answered messages are recorded too, and messages sent from
        // inside react come after this one.
        recorder->received.push_back(MSG{window, message, wParam, lParam, 0, {}});
        if (recorder->react)
            if (const auto answer = recorder->react(window, message, wParam, lParam))
                return *answer;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

class DesktopTest : public ::testing::Test {
protected:
    static constexpr const char* testClass = "TestWindow";

    // A derived fixture with its own SetUp must call this first, or testClass is not registered
    // for its windows.
    void SetUp() override
    {
        platform::resetDesktop();
        registerClass(testClass);
    }
    void TearDown() override { platform::resetDesktop(); }

    static ATOM registerClass(const char* name, int extraBytes = 0)
    {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = recordingProcedure;
        windowClass.lpszClassName = name;
        windowClass.cbWndExtra = extraBytes;
        return RegisterClassA(&windowClass);
    }

    static HWND topLevel(const char* title, Recorder* recorder = nullptr, const char* className = testClass,
                         DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE, HWND owner = nullptr)
    {
        return CreateWindowExA(0, className, title, style, 10, 20, 300, 200, owner, nullptr, GetModuleHandleA(nullptr),
                               recorder);
    }

    // For a child window the menu parameter carries the control id. It is widened to pointer size
    // before the cast.
    static HWND child(HWND parent, int id, const char* className = testClass, const char* title = "",
                      Recorder* recorder = nullptr)
    {
        return CreateWindowExA(0, className, title, WS_CHILD | WS_VISIBLE, 5, 6, 50, 20, parent,
                               reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), GetModuleHandleA(nullptr),
                               recorder);
    }
};
