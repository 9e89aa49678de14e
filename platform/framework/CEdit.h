/*
 * Adds a read-only switch to the general window wrapper.
 */
#pragma once
// An "Edit" control.

#include "platform/controls/Controls.h"
#include "platform/framework/CWnd.h"

class CEdit : public CWnd {
public:
    BOOL SetReadOnly(BOOL readOnly = TRUE);
};
