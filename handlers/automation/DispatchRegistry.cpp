/*
 * Keeps a list of distinct pointers, each standing for one owned reference; enter and adopt add to
 * it, release and releaseAll give the references back.
 */
#include "handlers/automation/DispatchRegistry.h"

#include <algorithm>

void DispatchRegistry::enter(IDispatch* dispatch)
{
    if (dispatch == nullptr || holds(dispatch))
        return;
    entries.push_back(dispatch);
}

void DispatchRegistry::adopt(IDispatch* dispatch)
{
    if (dispatch == nullptr)
        return;
    if (holds(dispatch)) {
        // Dropping the surplus keeps one reference per entry, which the single Release in release
        // relies on.
        dispatch->Release();
        return;
    }
    entries.push_back(dispatch);
}

bool DispatchRegistry::release(IDispatch* dispatch)
{
    const auto found = std::find(entries.begin(), entries.end(), dispatch);
    if (dispatch == nullptr || found == entries.end())
        return false;
    // Erased before the Release, so code that the Release sets off no longer finds the entry.
    entries.erase(found);
    dispatch->Release();
    return true;
}

void DispatchRegistry::releaseAll()
{
    // Taken out first: whatever a Release sets off must not find a list half released.
    std::vector<IDispatch*> released;
    released.swap(entries);
    for (IDispatch* dispatch : released)
        dispatch->Release();
}

bool DispatchRegistry::holds(IDispatch* dispatch) const
{
    return std::find(entries.begin(), entries.end(), dispatch) != entries.end();
}
