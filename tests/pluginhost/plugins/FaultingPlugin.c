/*
 * A plug-in whose functions fault the way broken native code does, for the tests of the dispatch's fault
 * guard: "Null Dereference" (SIGSEGV), "Divide By Zero" (SIGFPE), "Bus Error" (SIGBUS, reading a mapped
 * file past its end) and a healthy "Count" that only counts its calls. Every window is its application.
 */

#define _GNU_SOURCE
#include <stdio.h>
#include <string.h>
#include <sys/mman.h>

#include "pluginhost/PluginContract.h"

/* Volatile so that the compiler can neither see the null pointer or the zero nor drop the accesses. */
static int32_t* volatile nowhere = NULL;
static volatile int32_t zero = 0;
static int countedCalls;

static int32_t dereferenceNull(int32_t value)
{
    return *nowhere + value;
}

static int32_t divideByZero(int32_t value)
{
    return value / zero;
}

/* A page mapped over an empty file: reading it is a bus error. Made once, so repeated faults do not
 * leave a file and a mapping behind each time. */
static int32_t busError(int32_t value)
{
    static volatile int32_t* beyondTheEnd;
    if (beyondTheEnd == NULL) {
        FILE* empty = tmpfile();
        if (empty == NULL)
            return 0;
        void* page = mmap(NULL, 4096, PROT_READ, MAP_SHARED, fileno(empty), 0);
        if (page == MAP_FAILED)
            return 0;
        beyondTheEnd = page;
    }
    return *beyondTheEnd + value;
}

static int32_t count(int32_t value)
{
    (void)value;
    ++countedCalls;
    return 1;
}

/* Threshold 0 and rate 1: every call acts, whatever the axis value. */
static const PluginFunctionDesc functions[] = {
    {dereferenceNull, "Null Dereference", "", 0, 1},
    {divideByZero, "Divide By Zero", "", 0, 1},
    {busError, "Bus Error", "", 0, 1},
    {count, "Count", "", 0, 1},
};
#define FUNCTION_COUNT ((int)(sizeof functions / sizeof functions[0]))

ORBIDESK_PLUGIN_EXPORT void getApplicationName(char* buffer, int size)
{
    snprintf(buffer, (size_t)size, "%s", "Faulting Application");
}

ORBIDESK_PLUGIN_EXPORT int getNrofFunctions(void)
{
    return FUNCTION_COUNT;
}

ORBIDESK_PLUGIN_EXPORT void getFunctions(PluginFunctionDesc* destination, int count)
{
    if (destination != NULL && count >= FUNCTION_COUNT)
        memcpy(destination, functions, sizeof functions);
}

ORBIDESK_PLUGIN_EXPORT void initialize(void) {}

ORBIDESK_PLUGIN_EXPORT bool match(HWND window)
{
    return window != NULL;
}

/* What the tests look at. */
ORBIDESK_PLUGIN_EXPORT int testCountedCalls(void)
{
    return countedCalls;
}
