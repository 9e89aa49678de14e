# PCManFM, the file manager: the keys its menus show (Go: Parent Folder Alt+Up, Previous and Next Folder
# Alt+Left and Alt+Right; View: Zoom In and Out Ctrl with the keypad's + and -), the tabs' Ctrl with Page
# Down and Up, and the folder view's own arrows and Return.
orbidesk-profile 1
application File Manager (PCManFM)
class pcmanfm

function Open/Parent Folder
    threshold 300
    rate 19
    # Tilting the cap forward (B below 0) opens the selected item, tilting it back goes up a folder.
    first-start B reversed
    keys Return / Alt+Up

function Selection Up/Down
    threshold 80
    rate 4
    first-start Z
    keys Down / Up

function Selection Left/Right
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
    keys Ctrl+KP_Add / Ctrl+KP_Subtract

function Next/Previous Tab
    threshold 300
    rate 19
    first-start C
    keys Ctrl+Page_Down / Ctrl+Page_Up
