#include "ui/resources/DialogResources.h"

#include "platform/controls/Controls.h"
#include "platform/dialog/Dialog.h"
#include "platform/menu/Menu.h"
#include "ui/resources/ResourceIds.h"

#include <array>

namespace {

using platform::DialogItemTemplate;
using platform::DialogTemplate;
using platform::MenuTemplate;
using platform::MenuTemplateItem;

constexpr const char* dialogFont = "MS Sans Serif";
constexpr WORD dialogFontSize = 8;

// The style sets below are shared by the templates, so changing one alters each control that uses
// it.
constexpr DWORD text = WS_VISIBLE | SS_LEFT;
constexpr DWORD etchedFrame = WS_VISIBLE | SS_ETCHEDFRAME;
constexpr DWORD pushButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
// Disabled, so a click does nothing and the tab order skips it; owner-drawn, so its look comes
// from drawing code and not from the system.
constexpr DWORD axisLabel = WS_VISIBLE | WS_DISABLED | BS_OWNERDRAW;
constexpr DWORD dropDownList = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN;
// Read-only still lets the user select and copy the text, but only the program can change it.
constexpr DWORD percentageBox = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_READONLY | ES_AUTOHSCROLL;
constexpr DWORD slider = WS_VISIBLE | WS_TABSTOP | TBS_HORZ | TBS_BOTH | TBS_NOTICKS;

// One axis's caption, control ids and places. Each box is left, top, width and height in dialog
// units, which scale with the dialog's font, so they are not pixels.
struct AxisLayout {
    const char* label;
    int labelId, functionsId, optionsId, percentId, rateId;
    short labelBox[4], functionsBox[4], optionsBox[4], percentBox[4], rateBox[4];
};

// Rows run X, Y, Z, A, B, C. A function list's height includes its dropped part: the 70 in the X
// row is the open list, not the closed field. The columns are not quite regular (the Z label sits
// at 119, X and Y at 120), so the boxes are stored and not computed.
constexpr std::array<AxisLayout, 6> axisLayouts{{
    {"X Axis",
     IDC_LABEL_X,
     IDC_FUNCTIONS_X,
     IDC_OPTIONS_X,
     IDC_PERCENT_X,
     IDC_RATE_X,
     {47, 120, 50, 14},
     {15, 137, 106, 70},
     {125, 137, 14, 12},
     {15, 152, 26, 14},
     {43, 152, 81, 15}},
    {"Y Axis",
     IDC_LABEL_Y,
     IDC_FUNCTIONS_Y,
     IDC_OPTIONS_Y,
     IDC_PERCENT_Y,
     IDC_RATE_Y,
     {194, 120, 50, 14},
     {166, 137, 106, 67},
     {276, 137, 14, 12},
     {166, 154, 26, 14},
     {195, 154, 81, 15}},
    {"Z Axis",
     IDC_LABEL_Z,
     IDC_FUNCTIONS_Z,
     IDC_OPTIONS_Z,
     IDC_PERCENT_Z,
     IDC_RATE_Z,
     {343, 119, 50, 14},
     {304, 137, 108, 65},
     {416, 137, 14, 12},
     {305, 153, 26, 14},
     {331, 152, 81, 15}},
    {"A Axis",
     IDC_LABEL_A,
     IDC_FUNCTIONS_A,
     IDC_OPTIONS_A,
     IDC_PERCENT_A,
     IDC_RATE_A,
     {47, 177, 50, 14},
     {15, 194, 106, 66},
     {125, 194, 14, 12},
     {15, 213, 26, 14},
     {43, 213, 81, 15}},
    {"B Axis",
     IDC_LABEL_B,
     IDC_FUNCTIONS_B,
     IDC_OPTIONS_B,
     IDC_PERCENT_B,
     IDC_RATE_B,
     {194, 177, 50, 14},
     {166, 194, 106, 66},
     {276, 194, 14, 12},
     {166, 213, 26, 14},
     {195, 213, 81, 15}},
    {"C Axis",
     IDC_LABEL_C,
     IDC_FUNCTIONS_C,
     IDC_OPTIONS_C,
     IDC_PERCENT_C,
     IDC_RATE_C,
     {343, 175, 50, 14},
     {304, 192, 106, 66},
     {416, 192, 14, 12},
     {305, 213, 26, 14},
     {331, 213, 81, 15}},
}};

// Spreads a table box over the template's last four fields, in the order left, top, width, height.
DialogItemTemplate item(const char* className, const char* caption, int id, DWORD style, const short (&box)[4])
{
    return {className, caption, id, style, 0, box[0], box[1], box[2], box[3]};
}

DialogTemplate mainDialog()
{
    DialogTemplate dialog{"Vantorix Office",
                          WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME | DS_CENTER |
                              DS_SETFONT,
                          WS_EX_APPWINDOW,
                          0,
                          0,
                          446,
                          266,
                          dialogFont,
                          dialogFontSize,
                          {}};
    auto& items = dialog.items;
    items.push_back({WC_STATICA, "", IDC_STATIC, etchedFrame | WS_DISABLED, 0, 11, 6, 136, 84});
    items.push_back({WC_STATICA, "Application Settings", IDC_STATIC, text, 0, 41, 15, 63, 8});
    items.push_back({WC_STATICA, "Prefered Application", IDC_STATIC, text, 0, 16, 40, 64, 8});
    items.push_back({WC_COMBOBOXA, "", IDC_APPLICATION_LIST, dropDownList, 0, 16, 51, 128, 78});
    const char* const instructions[] = {"To customize the functions of your 3D Controller",
                                        "for the selected application,", "simply click the pull-down menus under each",
                                        "of the six inputs (X,Z,Y,A,B and C axes)",
                                        "and select from the available functions."};
    const short instructionTops[] = {26, 34, 41, 49, 57};
    for (int line = 0; line < 5; ++line)
        items.push_back({WC_STATICA, instructions[line], IDC_STATIC, text, 0, static_cast<short>(line == 0 ? 156 : 157),
                         instructionTops[line], 165, 8});
    items.push_back({WC_BUTTONA, "", IDC_PICTURE, WS_VISIBLE | WS_DISABLED | BS_OWNERDRAW, 0, 325, 2, 85, 85});
    items.push_back({WC_STATICA, "Specific Functions on Cap Motion for Selected Application", IDC_STATIC, text, 0, 131,
                     98, 184, 8});
    for (const short left : {short{11}, short{159}, short{300}})
        items.push_back({WC_STATICA, "", IDC_STATIC, etchedFrame, 0, left, 112, 136, 127});
    for (const AxisLayout& axis : axisLayouts) {
        items.push_back(item(WC_BUTTONA, axis.label, axis.labelId, axisLabel, axis.labelBox));
        items.push_back(item(WC_COMBOBOXA, "", axis.functionsId, dropDownList, axis.functionsBox));
        items.push_back(item(WC_BUTTONA, ">", axis.optionsId, pushButton, axis.optionsBox));
        items.push_back(item(WC_EDITA, "", axis.percentId, percentageBox, axis.percentBox));
        items.push_back(item(TRACKBAR_CLASSA, "", axis.rateId, slider, axis.rateBox));
    }
    return dialog;
}

// Without DS_CENTER the zeros count, placing the dialog at its owner's client corner. OK is the
// default button, so Enter presses it, and there is no Cancel button: the caption's close box is
// the visible way out without OK. The check box toggles itself when clicked.
DialogTemplate axisOptionsDialog()
{
    return {
        "Additional Options",
        WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
        0,
        0,
        0,
        186,
        95,
        dialogFont,
        dialogFontSize,
        {
            {WC_STATICA, "Cap movement absorption ", IDC_STATIC, text, 0, 58, 14, 85, 8},
            {WC_EDITA, "", IDC_THRESHOLD_TEXT, percentageBox, 0, 27, 27, 40, 14},
            {TRACKBAR_CLASSA, "", IDC_THRESHOLD_SLIDER, slider, 0, 73, 27, 100, 15},
            {WC_BUTTONA, "Swap axis sign", IDC_SWAP_SIGN, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 68, 53, 63, 10},
            {WC_BUTTONA, "OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 21, 69, 158, 14},
        }};
}

// Version and build are plain text here, so a new release has to change them by hand. The Ok
// button is an ordinary push button with an id of its own, not the dialog's default button.
DialogTemplate aboutBox()
{
    return {"About Vantorix Office",
            WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | DS_SETFONT,
            0,
            0,
            0,
            215,
            125,
            dialogFont,
            dialogFontSize,
            {
                {WC_BUTTONA, "", IDC_ABOUT_PICTURE, pushButton | WS_DISABLED, 0, 53, 6, 128, 39},
                {WC_STATICA, "Version:", IDC_STATIC, text, 0, 62, 53, 26, 8},
                {WC_STATICA, "1.0.0", IDC_STATIC, text, 0, 92, 53, 17, 8},
                {WC_STATICA, "Build:", IDC_STATIC, text, 0, 120, 53, 18, 8},
                {WC_STATICA, "12", IDC_STATIC, text, 0, 144, 54, 9, 8},
                {WC_STATICA, "For support please contact your Vantorix dealer.", IDC_STATIC, text, 0, 15, 67, 183, 8},
                {WC_STATICA, "Copyright (C) Vantorix. All rights reserved.", IDC_STATIC, text, 0, 15, 81, 184, 8},
                {WC_STATICA, "Made for the Tumblecap controller.", IDC_STATIC, text, 0, 41, 95, 149, 8},
                {WC_BUTTONA, "Ok", IDC_ABOUT_OK, pushButton, 0, 68, 109, 87, 14},
            }};
}

// Entries that open a submenu carry id 0, because they send no command; About and Help sit on the
// bar as commands themselves. The ampersand makes H the keyboard letter of Help.
MenuTemplate mainMenu()
{
    const MenuTemplateItem separator{"", 0, MF_SEPARATOR, {}};
    return {{
        {"File",
         0,
         MF_POPUP,
         {{"Load Setting", ID_FILE_LOAD_SETTING, MF_STRING, {}},
          separator,
          {"Save Setting", ID_FILE_SAVE_SETTING, MF_STRING, {}},
          {"Save as Setting", ID_FILE_SAVE_AS_SETTING, MF_STRING, {}},
          separator,
          {"Exit", ID_FILE_EXIT, MF_STRING, {}}}},
        {"Setting Generator",
         0,
         MF_POPUP,
         {{"Create Application Default Settings", ID_CREATE_APPLICATION_DEFAULTS, MF_STRING, {}}}},
        {"Plugins", 0, MF_POPUP, {{"Get More!", ID_PLUGINS_GET_MORE, MF_STRING, {}}}},
        {"About", ID_ABOUT, MF_STRING, {}},
        {"&Help", ID_HELP, MF_STRING | MF_HELP, {}},
    }};
}

}  // namespace

// The span stays valid until the program ends, and later calls return the same four entries
// without building anything again.
std::span<const platform::ResourceEntry> dialogAndMenuResources()
{
    static const DialogTemplate main = mainDialog();
    static const DialogTemplate axisOptions = axisOptionsDialog();
    static const DialogTemplate about = aboutBox();
    static const MenuTemplate menu = mainMenu();
    // Each entry points at a structure, and its size is that of the structure alone, without the
    // items it holds elsewhere. Whoever looks an entry up must therefore read it as a
    // DialogTemplate or MenuTemplate, not as packed resource bytes.
    static const std::array<platform::ResourceEntry, 4> entries{{
        {RT_DIALOG, MAKEINTRESOURCEA(IDD_MAIN_DIALOG), &main, sizeof main},
        {RT_DIALOG, MAKEINTRESOURCEA(IDD_AXIS_OPTIONS), &axisOptions, sizeof axisOptions},
        {RT_DIALOG, MAKEINTRESOURCEA(IDD_ABOUTBOX), &about, sizeof about},
        {RT_MENU, MAKEINTRESOURCEA(IDR_MAIN_MENU), &menu, sizeof menu},
    }};
    return entries;
}
