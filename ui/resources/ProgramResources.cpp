#include "ui/resources/ProgramResources.h"

void registerProgramResources()
{
    platform::registerResources(GetModuleHandleA(nullptr), embeddedProgramFiles());
}
