#pragma once
// One run of a window's DoDataExchange: which way the data goes, and the window whose controls take part.

#include "platform/Types.h"

class CWnd;

class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}

    CWnd* m_pDlgWnd;
    BOOL m_bSaveAndValidate;
};

// Binds `control` to the dialog's control `controlId` the first time it runs (later runs find it bound).
// A missing control leaves `control` unbound.
void DDX_Control(CDataExchange* exchange, int controlId, CWnd& control);
