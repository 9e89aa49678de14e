#pragma once
// A disabled button that shows a bitmap from the program's resources, with one key colour of the
// bitmap replaced by the button-face colour so that the picture's background blends into the dialog.
// The owner sets the key colour, the bitmap and the extent, then calls prepareImage once; painting is
// then one block copy of the prepared image. A bitmap that does not load leaves the picture empty.

#include "platform/framework/CButton.h"

#include <cstdint>

class CPictureButton : public CButton {
public:
    CPictureButton();
    ~CPictureButton() override;

    void setKeyColour(COLORREF colour);
    void setBitmap(WORD id);
    void setExtent(std::uint32_t width, std::uint32_t height);
    // Builds the image; a picture prepared before is released first.
    void prepareImage();
    bool isPrepared() const { return memoryDC != nullptr; }

    // The paint handler draws everything; the owner-draw request has nothing to add.
    void DrawItem(LPDRAWITEMSTRUCT item) override;

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void paint();
    void releaseImage();

    HDC memoryDC = nullptr;
    HBITMAP imageBitmap = nullptr;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    COLORREF keyColour = 0;
    WORD bitmapId = 0;
    // The button face at preparation time: what replaced the key colour, and what the part of the
    // extent beyond the bitmap shows.
    COLORREF faceColour = 0;
    std::uint32_t imageWidth = 0;
    std::uint32_t imageHeight = 0;
};
