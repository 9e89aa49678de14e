// LibreOffice: moves through a spreadsheet in Calc, a text in Writer and a presentation in Impress with
// the page keys and the arrows, and to the next or previous sheet (Calc) or slide (Impress).

#include "platform/input/Keyboard.h"
#include "plugins/common/PluginDefinition.h"
#include "plugins/common/ProgramFamily.h"

namespace {

using plugin::control;
using plugin::key;
using plugin::KeySequence;
using plugin::pressEntry;

// All three take the page keys and the arrows alike; only the step to the next sheet or slide differs.
struct OfficeKeys {
    KeySequence pageDown = key(VK_NEXT), pageUp = key(VK_PRIOR);
    KeySequence down = key(VK_DOWN), up = key(VK_UP);
    KeySequence right = key(VK_RIGHT), left = key(VK_LEFT);
    KeySequence nextPart, previousPart;  // the next sheet or slide: a text has none
};

constexpr OfficeKeys calcKeys{.nextPart = control(VK_NEXT), .previousPart = control(VK_PRIOR)};
constexpr OfficeKeys writerKeys{};
// In the slide view the page keys go from slide to slide.
constexpr OfficeKeys impressKeys{.nextPart = key(VK_NEXT), .previousPart = key(VK_PRIOR)};

constexpr plugin::Program<OfficeKeys> programs[] = {
    {"libreoffice-calc", &calcKeys},
    {"libreoffice-writer", &writerKeys},
    {"libreoffice-impress", &impressKeys},
};
constexpr plugin::ProgramFamily<OfficeKeys> office{programs};

using Keys = OfficeKeys;
constexpr PluginFunctionDesc functions[] = {
    {pressEntry<office, &Keys::pageDown, &Keys::pageUp>, "Page Up/Down", "", 200, 12},
    {pressEntry<office, &Keys::down, &Keys::up>, "Arrow Up/Down", "", 80, 4},
    {pressEntry<office, &Keys::right, &Keys::left>, "Arrow Left/Right", "", 120, 5},
    {pressEntry<office, &Keys::nextPart, &Keys::previousPart>, "Next/Previous Sheet or Slide", "", 300, 19},
};

const plugin::PluginDefinition libreOffice{
    "LibreOffice", functions, plugin::classRule([](std::string_view className) { return office.serves(className); })};

}

ORBIDESK_PLUGIN_EXPORTS(libreOffice)
