/*
 * Binds a control object once: one that already holds a window handle is skipped, whichever way
 * the data goes.
 */
#include "platform/framework/CDataExchange.h"

#include "platform/framework/CWnd.h"

void DDX_Control(CDataExchange* exchange, int controlId, CWnd& control)
{
    if (exchange && !control.m_hWnd)
        control.SubclassDlgItem(static_cast<UINT>(controlId), exchange->m_pDlgWnd);
}
