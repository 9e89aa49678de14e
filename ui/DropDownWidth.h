#pragma once
// Function and application names are longer than the lists the dialog template gives them ("Browse
// through Document (Word)"); the list shows each one whole when it drops down.

class CComboBox;

// Makes the dropped list of `list` wide enough for its longest entry, written in the list's font, next to
// the list's scroll bar. Does nothing for a list without a window.
void widenDropDownToEntries(CComboBox& list);
