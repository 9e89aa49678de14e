# Web browsers: Chromium and Firefox take the very same keys. Ctrl with "=" zooms in without Shift; Ctrl
# with Page Down and Up changes tabs whatever the tab order settings say.
orbidesk-profile 1
application Web Browsers
class Chromium Chromium-browser firefox firefox-esr

function Page Up/Down
    threshold 200
    rate 12
    first-start B reversed
    keys Page_Down / Page_Up

function Line Up/Down
    threshold 80
    rate 4
    first-start Z
    keys Down / Up

function Left/Right
    threshold 120
    rate 5
    first-start X
    keys Right / Left

function History Back/Forward
    threshold 300
    rate 19
    first-start A
    keys Alt+Right / Alt+Left

function Zoom In/Out
    threshold 200
    rate 12
    first-start Y
    keys Ctrl+equal / Ctrl+minus

function Next/Previous Tab
    threshold 300
    rate 19
    first-start C
    keys Ctrl+Page_Down / Ctrl+Page_Up
