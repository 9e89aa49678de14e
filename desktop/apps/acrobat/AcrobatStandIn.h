#pragma once
// "acrobat": the PDF reader. Its view is that of the document window on top ("Afx:400000:8" inside the
// first child of "MDIClient"), which stays within the document as a real reader does; the main window
// steps its zoom on the reader's two zoom commands.
// Variant "no-document": the MDI client holds no document window.

#include "desktop/apps/ViewStandIn.h"

namespace desktop {

class AcrobatStandIn : public ViewStandIn {
public:
    static constexpr UINT zoomInCommand = 6052;
    static constexpr UINT zoomOutCommand = 6053;

    AcrobatStandIn(const std::string& variant, Trace& trace);

    // The view of the document below the one on top, which keys must not reach; null without documents.
    HWND hiddenDocumentView() const { return hiddenDocumentView_; }
    int zoomPercent() const;
    // "zoom 100%" and the view's position.
    std::string describeState() const override;

protected:
    void onCommand(HWND window, WPARAM command) override;

private:
    HWND hiddenDocumentView_ = nullptr;
    std::size_t zoomStep;
};

}
