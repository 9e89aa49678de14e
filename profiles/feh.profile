# feh, the image viewer: its own keys as its manual lists them.
orbidesk-profile 1
application Image Viewer (feh)
class feh

function Next/Previous Image
    threshold 200
    rate 12
    # Tilting the cap forward (B below 0) shows the next image, as paging does elsewhere.
    first-start B reversed
    keys Right / Left

function Zoom In/Out
    threshold 200
    rate 12
    first-start Y
    keys Up / Down

function Scroll Left/Right
    threshold 120
    rate 5
    first-start X
    keys Ctrl+Right / Ctrl+Left

function Scroll Up/Down
    threshold 80
    rate 4
    first-start Z
    keys Ctrl+Down / Ctrl+Up

function First/Last Image
    threshold 400
    rate 19
    keys End / Home
