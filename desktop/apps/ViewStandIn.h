#pragma once
// A stand-in application with one document view whose visible position the arrow and page keys move.
// The derived stand-in names the view once its windows exist.

#include "desktop/apps/StandInApp.h"
#include "desktop/apps/ViewPosition.h"

namespace desktop {

class ViewStandIn : public StandInApp {
public:
    using StandInApp::StandInApp;

    // Null when the variant shows no document.
    HWND view() const { return view_; }
    const ViewPosition& position() const { return position_; }
    // The view's position, or "no document" when the variant shows none.
    std::string describeState() const override;

protected:
    // Without an extent the view moves without end.
    void setView(HWND view, std::optional<DocumentExtent> extent = std::nullopt)
    {
        view_ = view;
        position_.extent = extent;
    }
    void onKeyDown(HWND window, UINT virtualKey) override;

private:
    HWND view_ = nullptr;
    ViewPosition position_;
};

}
