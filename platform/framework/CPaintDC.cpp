/*
 * Ties one BeginPaint/EndPaint pair to an object's lifetime, for the handle taken at construction.
 */
#include "platform/framework/CPaintDC.h"

CPaintDC::CPaintDC(CWnd* window) : window_(window ? window->m_hWnd : nullptr)
{
    Attach(::BeginPaint(window_, &m_ps));
}

CPaintDC::~CPaintDC()
{
    if (m_hDC)
        ::EndPaint(window_, &m_ps);
    Detach();
}
