#pragma once
// Per-thread COM initialisation: the first CoInitialize on a thread gives S_OK, every further one
// S_FALSE while the thread is initialised; each call must be balanced by CoUninitialize.

#include "platform/com/Hresult.h"

extern "C" {
HRESULT CoInitialize(LPVOID reserved);
void CoUninitialize();
}

namespace platform {
// How many CoInitialize calls on this thread are not yet balanced; 0 when COM is not initialised.
int comInitializationDepth();
}
