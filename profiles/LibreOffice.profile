# LibreOffice Calc, Writer and Impress take the page keys and the arrows alike; only the step to the
# next sheet (Calc) or slide (Impress) differs, and a text has neither. While LibreOffice's automation
# is reachable (orbidesk --setup-libreoffice), the LibreOffice Calc, Writer and Impress handlers take
# these windows and zoom and scroll without keys; these keys act whenever it is not.
orbidesk-profile 1
application LibreOffice
class libreoffice-calc libreoffice-writer libreoffice-impress

function Page Up/Down
    threshold 200
    rate 12
    first-start B reversed
    keys Page_Down / Page_Up

function Arrow Up/Down
    threshold 80
    rate 4
    first-start Z
    keys Down / Up

function Arrow Left/Right
    threshold 120
    rate 5
    first-start X
    keys Right / Left

function Next/Previous Sheet or Slide
    threshold 300
    rate 19
    first-start A
    keys none

for libreoffice-calc
    Next/Previous Sheet or Slide: Ctrl+Page_Down / Ctrl+Page_Up

# In the slide view the page keys go from slide to slide.
for libreoffice-impress
    Next/Previous Sheet or Slide: Page_Down / Page_Up
