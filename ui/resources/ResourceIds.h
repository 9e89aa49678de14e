#pragma once
// Ids of the program's resources and of the controls in its dialogs.

// Dialog templates and the menu.
#define IDD_MAIN_DIALOG 102
#define IDD_AXIS_OPTIONS 141
#define IDD_ABOUTBOX 146
#define IDR_MAIN_MENU 130

// Pictures and the icon.
#define IDR_MAINFRAME 128
#define IDB_AXES 164
#define IDB_MAKER_LOGO 166

// Main dialog (template 102): the application list, the picture, and per axis (X, Y, Z, A, B, C) the
// label, function list, rate slider, percentage box and options button.
#define IDC_APPLICATION_LIST 1002
#define IDC_PICTURE 1047
#define IDC_LABEL_X 1040
#define IDC_LABEL_Y 1041
#define IDC_LABEL_Z 1042
#define IDC_LABEL_A 1043
#define IDC_LABEL_B 1044
#define IDC_LABEL_C 1045
#define IDC_FUNCTIONS_X 1004
#define IDC_FUNCTIONS_Y 1005
#define IDC_FUNCTIONS_Z 1003
#define IDC_FUNCTIONS_A 1007
#define IDC_FUNCTIONS_B 1008
#define IDC_FUNCTIONS_C 1006
#define IDC_RATE_X 1013
#define IDC_RATE_Y 1014
#define IDC_RATE_Z 1015
#define IDC_RATE_A 1016
#define IDC_RATE_B 1017
#define IDC_RATE_C 1018
#define IDC_PERCENT_X 1020
#define IDC_PERCENT_Y 1024
#define IDC_PERCENT_Z 1026
#define IDC_PERCENT_A 1023
#define IDC_PERCENT_B 1025
#define IDC_PERCENT_C 1027
#define IDC_OPTIONS_X 1022
#define IDC_OPTIONS_Y 1028
#define IDC_OPTIONS_Z 1029
#define IDC_OPTIONS_A 1030
#define IDC_OPTIONS_B 1031
#define IDC_OPTIONS_C 1032

// Axis options dialog (template 141).
#define IDC_SWAP_SIGN 1035
#define IDC_THRESHOLD_SLIDER 1036
#define IDC_THRESHOLD_TEXT 1037

// About box (template 146). Its Ok button shares its id with the C axis label of the main dialog.
#define IDC_ABOUT_PICTURE 1050
#define IDC_ABOUT_OK 1045

// Commands of menu 130.
#define ID_FILE_EXIT 32774
#define ID_ABOUT 32776
#define ID_FILE_LOAD_SETTING 32777
#define ID_FILE_SAVE_SETTING 32778
#define ID_FILE_SAVE_AS_SETTING 32779
#define ID_CREATE_APPLICATION_DEFAULTS 32782
#define ID_PLUGINS_GET_MORE 32784
#define ID_HELP 57670
