/*
 * Turns each call into one trackbar message sent to the bound window, so range, position and step
 * sizes live in the control and nothing is cached here.
 */
#include "platform/framework/CSliderCtrl.h"

// MAKELPARAM packs both ends into 16-bit halves. Bounds that need more bits go through SetRangeMin
// and SetRangeMax, which pass the whole value.
void CSliderCtrl::SetRange(int minimum, int maximum, BOOL redraw)
{
    ::SendMessageA(m_hWnd, TBM_SETRANGE, static_cast<WPARAM>(redraw), MAKELPARAM(minimum, maximum));
}

void CSliderCtrl::SetRangeMin(int minimum, BOOL redraw)
{
    ::SendMessageA(m_hWnd, TBM_SETRANGEMIN, static_cast<WPARAM>(redraw), minimum);
}

void CSliderCtrl::SetRangeMax(int maximum, BOOL redraw)
{
    ::SendMessageA(m_hWnd, TBM_SETRANGEMAX, static_cast<WPARAM>(redraw), maximum);
}

int CSliderCtrl::GetRangeMin() const
{
    return static_cast<int>(::SendMessageA(m_hWnd, TBM_GETRANGEMIN, 0, 0));
}

int CSliderCtrl::GetRangeMax() const
{
    return static_cast<int>(::SendMessageA(m_hWnd, TBM_GETRANGEMAX, 0, 0));
}

void CSliderCtrl::SetPos(int position)
{
    // Like the framework's own, this always redraws.
    ::SendMessageA(m_hWnd, TBM_SETPOS, TRUE, position);
}

int CSliderCtrl::GetPos() const
{
    return static_cast<int>(::SendMessageA(m_hWnd, TBM_GETPOS, 0, 0));
}

void CSliderCtrl::SetTicFreq(int frequency)
{
    ::SendMessageA(m_hWnd, TBM_SETTICFREQ, static_cast<WPARAM>(frequency), 0);
}

// By the trackbar's message contract the result is the previous page size; SetLineSize answers
// likewise for the line size.
int CSliderCtrl::SetPageSize(int size)
{
    return static_cast<int>(::SendMessageA(m_hWnd, TBM_SETPAGESIZE, 0, size));
}

int CSliderCtrl::SetLineSize(int size)
{
    return static_cast<int>(::SendMessageA(m_hWnd, TBM_SETLINESIZE, 0, size));
}
