# Document viewers: MuPDF, Zathura, Evince, Okular and qpdfview. Each takes the desktop's usual viewer
# keys unless a "for" section below gives it its own.
orbidesk-profile 1
application Document Viewers
class MuPDF Zathura org.pwmt.zathura Evince org.gnome.Evince okular qpdfview

function Line Up/Down
    threshold 80
    rate 4
    first-start Z
    keys Down / Up

function Page Up/Down
    threshold 200
    rate 12
    # Reversed as the factory settings reverse paging: the cap tilted forward is the next page.
    first-start B reversed
    keys Page_Down / Page_Up

function Left/Right
    threshold 120
    rate 5
    first-start X
    keys Right / Left

function Zoom In/Out
    threshold 200
    rate 12
    first-start Y
    keys Ctrl+equal / Ctrl+minus

function First/Last Page
    threshold 400
    rate 19
    keys Ctrl+End / Ctrl+Home

# Vi-like keys, as its manual lists them; "+" is Shift with the "=" key.
for MuPDF
    Line Up/Down: j / k
    Left/Right: l / h
    Zoom In/Out: Shift+equal / minus
    First/Last Page: Shift+g / g

# Also vi-like: Shift with J and K pages, "g g" is the first page.
for Zathura org.pwmt.zathura
    Line Up/Down: j / k
    Page Up/Down: Shift+j / Shift+k
    Left/Right: l / h
    Zoom In/Out: Shift+equal / minus
    First/Last Page: Shift+g / g g

# Its accelerators for the next and previous page are Ctrl with Page Down and Up.
for Evince org.gnome.Evince
    Page Up/Down: Ctrl+Page_Down / Ctrl+Page_Up

# Zoom in is Ctrl with "+", so Shift goes down too.
for qpdfview
    Zoom In/Out: Ctrl+Shift+equal / Ctrl+minus
