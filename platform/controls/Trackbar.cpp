// "msctls_trackbar32": a horizontal slider over a range of integer positions. Positions are always
// clamped into the range, also when the range changes.
//
// What the parent hears depends on who moved the thumb. Keys move it by a line or a page and send
// WM_HSCROLL (TB_LINEUP ... TB_BOTTOM), then TB_ENDTRACK when the key goes up. A drag with the mouse
// sends TB_THUMBTRACK while moving; releasing the button sends TB_THUMBPOSITION, TB_ENDTRACK and then
// WM_NOTIFY with NM_RELEASEDCAPTURE. TBM_SETPOS and the range messages notify nobody.
//
// A key at the end of the range, where the thumb cannot move, still sends its code and TB_ENDTRACK:
// the parent hears every key the user pressed, so one that counts presses (or beeps at the end) can,
// and a parent that reads the position sees it unchanged. The dialogs listen to the release only.

#include "platform/controls/Trackbar.h"

#include "platform/controls/ControlClasses.h"
#include "platform/controls/ControlPainting.h"
#include "platform/controls/ControlState.h"
#include "platform/controls/Controls.h"
#include "platform/controls/PaintScope.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/gdi/WindowPainting.h"
#include "platform/input/Keyboard.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace platform::controls {
namespace {

constexpr int thumbWidth = 11;
constexpr int thumbHeight = 21;
// Works out as 11 / 2 + 3 = 8. With its centre at the channel's left end, the thumb covers x 3 to
// 13 and stays inside the client area.
constexpr int channelMargin = thumbWidth / 2 + 3;

struct TrackbarState : ControlState {
    LONG minimum = 0;
    LONG maximum = 100;
    LONG position = 0;
    LONG lineSize = 1;
    LONG pageSize = 0;  // 0: a fifth of the range
    LONG ticFrequency = 1;
    bool dragging = false;
};

// Has to be asked before stateOf is used on a window from outside: in another class the same slot
// may hold something else, and the cast would misread it.
bool isTrackbar(HWND window)
{
    char className[32] = {};
    GetClassNameA(window, className, sizeof className);
    return std::strcmp(className, TRACKBAR_CLASSA) == 0;
}

// When the range is upside down the minimum wins, as it does for the thumb's place.
LONG clamped(const TrackbarState& state, long long position)
{
    // The wide parameter lets callers pass a sum beyond the LONG range and have it clamped instead
    // of wrapped. With minimum 10 and maximum 5, position 7 becomes 5 and then 10.
    return static_cast<LONG>(std::max<long long>(state.minimum, std::min<long long>(position, state.maximum)));
}

// The page in effect. The default range 0 to 100 gives 20; a range of 3 would give 0 and is raised
// to 1, so that a page key still moves the thumb.
LONG pageSize(const TrackbarState& state)
{
    if (state.pageSize > 0)
        return state.pageSize;
    return static_cast<LONG>(std::max<long long>(1, (static_cast<long long>(state.maximum) - state.minimum) / 5));
}

struct Channel {
    int left;
    int right;
};

// The x range the thumb's centre can take. In a window too narrow for both margins, right is held
// at left: 10 pixels give 8 and 8, a width of zero and never a negative one.
Channel channelOf(HWND trackbar)
{
    RECT client{};
    GetClientRect(trackbar, &client);
    return {client.left + channelMargin, std::max(client.left + channelMargin, client.right - channelMargin)};
}

int thumbXFor(HWND trackbar, const TrackbarState& state, LONG position)
{
    const Channel channel = channelOf(trackbar);
    const long long span = static_cast<long long>(state.maximum) - state.minimum;
    // An empty or inverted range puts the thumb at the left end and avoids a division by zero.
    if (span <= 0)
        return channel.left;
    const long long offset =
        (static_cast<long long>(clamped(state, position)) - state.minimum) * (channel.right - channel.left);
    // Adding half the span rounds to the nearest pixel. In a client 216 wide the channel runs from
    // 8 to 208; position 25 of 0 to 100 gives (5000 + 50) / 100 = 50, so x is 58.
    return channel.left + static_cast<int>((offset + span / 2) / span);
}

// The inverse of thumbXFor. In the same 216-pixel client, x 58 gives (5000 + 100) / 200 = 25. An x
// beyond either end counts as that end, so a drag may leave the window.
LONG positionAtX(HWND trackbar, const TrackbarState& state, int x)
{
    const Channel channel = channelOf(trackbar);
    const int width = channel.right - channel.left;
    if (width <= 0)
        return state.minimum;
    const long long offset = static_cast<long long>(std::clamp(x, channel.left, channel.right) - channel.left) *
                             (static_cast<long long>(state.maximum) - state.minimum);
    return clamped(state, static_cast<LONG>(state.minimum + (offset + width / 2) / width));
}

void setPosition(HWND trackbar, TrackbarState& state, long long position, bool redraw)
{
    const LONG newPosition = clamped(state, position);
    // An unchanged position saves the repaint. The notification is the caller's business and is
    // sent regardless.
    if (newPosition == state.position)
        return;
    state.position = newPosition;
    if (redraw)
        repaint(trackbar);
}

void setRange(HWND trackbar, TrackbarState& state, LONG minimum, LONG maximum, bool redraw)
{
    state.minimum = minimum;
    state.maximum = maximum;
    // Runs after both limits are set, so the position is judged against the new range: 80 becomes
    // 50 when the range shrinks to 0 to 50.
    state.position = clamped(state, state.position);
    if (redraw)
        repaint(trackbar);
}

// Only the low 16 bits of the position fit in the message, and key moves and TB_ENDTRACK carry 0.
// A parent that needs the full value asks with TBM_GETPOS.
void notifyScroll(HWND trackbar, WORD code, WORD position = 0)
{
    SendMessageA(GetParent(trackbar), WM_HSCROLL, MAKEWPARAM(code, position), reinterpret_cast<LPARAM>(trackbar));
}

void notifyReleasedCapture(HWND trackbar)
{
    // The header can live on the stack because SendMessageA returns only after the parent has
    // handled it.
    NMHDR header{trackbar, static_cast<UINT_PTR>(GetDlgCtrlID(trackbar)), NM_RELEASEDCAPTURE};
    SendMessageA(GetParent(trackbar), WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

// A key that moves the thumb: the new position and the scroll code; false for other keys.
bool keyMove(const TrackbarState& state, WPARAM key, long long& position, WORD& code)
{
    // The position is computed in 64 bits and may lie outside the range; setPosition clamps it.
    switch (key) {
    case VK_LEFT:
    case VK_UP:
        position = static_cast<long long>(state.position) - state.lineSize, code = TB_LINEUP;
        return true;
    case VK_RIGHT:
    case VK_DOWN:
        position = static_cast<long long>(state.position) + state.lineSize, code = TB_LINEDOWN;
        return true;
    case VK_PRIOR:
        position = static_cast<long long>(state.position) - pageSize(state), code = TB_PAGEUP;
        return true;
    case VK_NEXT:
        position = static_cast<long long>(state.position) + pageSize(state), code = TB_PAGEDOWN;
        return true;
    case VK_HOME:
        position = state.minimum, code = TB_TOP;
        return true;
    case VK_END:
        position = state.maximum, code = TB_BOTTOM;
        return true;
    }
    return false;
}

void paint(HWND trackbar, const TrackbarState& state)
{
    const PaintScope paint(trackbar);
    if (!paint)
        return;
    HDC dc = paint.dc();
    const RECT& client = paint.client();
    fillSolidRect(dc, client, GetSysColor(COLOR_BTNFACE));
    const Channel channel = channelOf(trackbar);
    const int middle = (client.top + client.bottom) / 2;
    const RECT groove{channel.left - 2, middle - 2, channel.right + 2, middle + 2};
    fillSolidRect(dc, groove, GetSysColor(COLOR_WINDOW));
    drawSunkenEdge(dc, groove);
    const DWORD style = windowStyle(trackbar);
    const long long ticks =
        state.ticFrequency > 0 ? (static_cast<long long>(state.maximum) - state.minimum) / state.ticFrequency : 0;
    // More ticks than pixels would draw nothing but a bar; a range from outside must not make us loop long.
    if (!(style & TBS_NOTICKS) && state.ticFrequency > 0 && ticks <= channel.right - channel.left) {
        for (long long tick = state.minimum; tick <= state.maximum; tick += state.ticFrequency) {
            const int x = thumbXFor(trackbar, state, static_cast<LONG>(tick));
            fillSolidRect(dc, RECT{x, client.bottom - 4, x + 1, client.bottom - 1}, GetSysColor(COLOR_BTNTEXT));
            if (style & TBS_BOTH)
                fillSolidRect(dc, RECT{x, client.top + 1, x + 1, client.top + 4}, GetSysColor(COLOR_BTNTEXT));
        }
    }
    const int thumbX = thumbXFor(trackbar, state, state.position);
    const int halfHeight = std::min<int>(thumbHeight, client.bottom - client.top) / 2;
    const RECT thumb{thumbX - thumbWidth / 2, middle - halfHeight, thumbX + thumbWidth / 2 + 1, middle + halfHeight};
    fillSolidRect(dc, thumb, GetSysColor(COLOR_BTNFACE));
    drawRaisedEdge(dc, thumb);
}

bool onThumb(HWND trackbar, const TrackbarState& state, int x)
{
    // Matches the painted width, five pixels to each side of the centre. The height of the click
    // is not considered.
    return std::abs(x - thumbXFor(trackbar, state, state.position)) <= thumbWidth / 2;
}

int mouseX(LPARAM lParam)
{
    // The coordinate is signed. During a drag to the left of the window, 0xFFFB means -5; read as
    // 65531 it would throw the thumb to the right end.
    return static_cast<short>(LOWORD(lParam));
}

LRESULT handleTrackbar(HWND trackbar, TrackbarState& state, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        paint(trackbar, state);
        return 0;
    case TBM_GETPOS:
        return state.position;
    case TBM_GETRANGEMIN:
        return state.minimum;
    case TBM_GETRANGEMAX:
        return state.maximum;
    case TBM_SETPOS:
        setPosition(trackbar, state, static_cast<LONG>(lParam), wParam != 0);
        return 0;
    case TBM_SETRANGE:
        setRange(trackbar, state, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)), wParam != 0);
        return 0;
    case TBM_SETRANGEMIN:
        setRange(trackbar, state, static_cast<LONG>(lParam), state.maximum, wParam != 0);
        return 0;
    case TBM_SETRANGEMAX:
        setRange(trackbar, state, state.minimum, static_cast<LONG>(lParam), wParam != 0);
        return 0;
    case TBM_SETTICFREQ:
        state.ticFrequency = static_cast<LONG>(wParam);
        repaint(trackbar);
        return 0;
    case TBM_SETPAGESIZE: {
        const LONG previous = pageSize(state);
        state.pageSize = static_cast<LONG>(lParam);
        return previous;
    }
    case TBM_GETPAGESIZE:
        return pageSize(state);
    case TBM_SETLINESIZE: {
        const LONG previous = state.lineSize;
        state.lineSize = static_cast<LONG>(lParam);
        return previous;
    }
    case TBM_GETLINESIZE:
        return state.lineSize;
    case WM_KEYDOWN: {
        long long position = 0;
        WORD code = 0;
        if (!keyMove(state, wParam, position, code))
            break;
        setPosition(trackbar, state, position, true);
        notifyScroll(trackbar, code);
        return 0;
    }
    case WM_KEYUP: {
        long long position = 0;
        WORD code = 0;
        if (!keyMove(state, wParam, position, code))
            break;
        notifyScroll(trackbar, TB_ENDTRACK);
        return 0;
    }
    case WM_LBUTTONDOWN:
        if (!IsWindowEnabled(trackbar) || !onThumb(trackbar, state, mouseX(lParam)))
            return 0;
        state.dragging = true;
        SetFocus(trackbar);
        return 0;
    case WM_MOUSEMOVE:
        if (state.dragging) {
            setPosition(trackbar, state, positionAtX(trackbar, state, mouseX(lParam)), true);
            notifyScroll(trackbar, TB_THUMBTRACK, static_cast<WORD>(state.position));
        }
        return 0;
    case WM_LBUTTONUP:
        if (!state.dragging)
            return 0;
        state.dragging = false;
        setPosition(trackbar, state, positionAtX(trackbar, state, mouseX(lParam)), true);
        notifyScroll(trackbar, TB_THUMBPOSITION, static_cast<WORD>(state.position));
        notifyScroll(trackbar, TB_ENDTRACK);
        notifyReleasedCapture(trackbar);
        return 0;
    case WM_ENABLE:
        repaint(trackbar);
        return 0;
    }
    return DefWindowProcA(trackbar, message, wParam, lParam);
}

}  // namespace

int trackbarThumbX(HWND trackbar, LONG position)
{
    if (!isTrackbar(trackbar))
        return -1;
    const TrackbarState* state = stateOf<TrackbarState>(trackbar);
    // The state is also missing before WM_NCCREATE and after WM_NCDESTROY.
    return state ? thumbXFor(trackbar, *state, position) : -1;
}

void registerTrackbarClass()
{
    registerControlClass(TRACKBAR_CLASSA, controlProcedure<TrackbarState, handleTrackbar>);
}

}  // namespace platform::controls
