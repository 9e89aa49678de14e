/*
 * Fills a function record's fixed-size texts and frees the references held in it, giving each one
 * back before deleting it.
 */
#include "core/AppFunction.h"

#include "core/FixedText.h"

void AppFunction::setName(const char* newName)
{
    core::copyFixedText(name, newName);
}

void AppFunction::setText(const char* newText)
{
    core::copyFixedText(text, newText);
}

void AppFunction::releaseReferences()
{
    for (HeldReference* reference : automationRefs) {
        if (reference == nullptr)
            continue;
        reference->release();
        delete reference;
    }
    automationRefs.clear();
}
