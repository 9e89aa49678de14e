#pragma once
// What the user does with a combo box, for the user-input API.

#include "platform/Types.h"

#include <optional>
#include <string>

namespace platform::controls {

// The user picks entry `index` from the drop-down list: the entry becomes the selection and the parent
// receives CBN_SELCHANGE. False (and nothing happens) when the window is not a combo box, is disabled
// or hidden, or has no such entry.
bool userPicksComboEntry(HWND comboBox, int index);

// The text of entry `index` of the list, however long; nothing when the list has no such entry.
std::optional<std::string> comboEntryText(HWND comboBox, int index);

}  // namespace platform::controls
