# Thunderbird: letters move through the message list, Space and Shift+Space scroll the message shown
# below it.
orbidesk-profile 1
application Thunderbird
class thunderbird thunderbird-default thunderbird-esr

function Next/Previous Message
    threshold 150
    rate 12
    first-start Z
    keys f / b

function Next/Previous Unread
    threshold 250
    rate 15
    first-start X
    keys n / p

# One action: the same keys whichever way the cap moves.
function Reply
    threshold 400
    rate 19
    keys Ctrl+r

function Move in Message
    threshold 150
    rate 10
    first-start B reversed
    keys Space / Shift+Space
