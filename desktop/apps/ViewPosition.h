#pragma once
// The visible position of a stand-in's document view, moved by the keys the view receives: the arrow
// keys by a line or a column, Page Up and Page Down by a page. Positions count from where the view
// opened, so they may go below 0.

#include <string>

#include "platform/Types.h"

namespace desktop {

struct ViewPosition {
    int line = 0;
    int column = 0;
    int page = 0;

    // Moves for the arrow and page keys; false (and no move) for any other key.
    bool applyKey(UINT virtualKey);
    // "page 2 line 12 column 0".
    std::string describe() const;
};

}
