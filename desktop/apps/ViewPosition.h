#pragma once
// The visible position of a stand-in's document view, moved by the keys the view receives: the arrow
// keys by a line or a column, Page Up and Page Down by a page. Positions count from where the view
// opened, so they may go below 0, unless the document's extent is known: then they stay within it, as
// a real viewer stops at the first and the last page.

#include <optional>
#include <string>

#include "platform/Types.h"

namespace desktop {

// The furthest a view of a document reaches, counted like the positions: the first line, column and
// page are 0.
struct DocumentExtent {
    int lastLine = 0;
    int lastColumn = 0;
    int lastPage = 0;
};

struct ViewPosition {
    int line = 0;
    int column = 0;
    int page = 0;
    std::optional<DocumentExtent> extent;

    // Moves for the arrow and page keys, within the extent when there is one; false (and no move) for
    // any other key.
    bool applyKey(UINT virtualKey);
    // "page 2 line 12 column 0".
    std::string describe() const;

private:
    bool move(UINT virtualKey);
};

}
